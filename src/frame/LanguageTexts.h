#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

// Message variants of the battle's events, one list per event and side (FIN and RUS name the side
// the message is about); callers draw one at random. The lists are scene data.
class LanguageTexts : public Component {
public:
    static LanguageTexts* Instance;

    std::vector<std::string> SoldierWoundedFIN, SoldierWoundedRUS;
    std::vector<std::string> SoldierKilledFIN, SoldierKilledRUS;
    std::vector<std::string> HighRankOfficerKilledFIN, HighRankOfficerKilledRUS;
    std::vector<std::string> VehicleHitFIN;
    std::vector<std::string> VehicleDestroyedFIN, VehicleDestroyedRUS;
    std::vector<std::string> AirplaneHit;
    std::vector<std::string> FighterDestroyedFIN, FighterDestroyedRUS;
    std::vector<std::string> BomberDestroyedFIN, BomberDestroyedRUS;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<LanguageTexts>& t);
};
