#pragma once
#include <vector>

#include "platform/Component.h"

class ArmyNavi;

// Tourism's totals: the tourists who came and those killed (a dying tourist adds one), the rating
// the tourism ministry gives, what tourists have spent, and the counts of hotels, resorts and
// attractions the ministry's panel shows. Tourist people, convoys, hotels and flights are the
// nation economy's.
class TouristManager : public Component {
public:
    static TouristManager* Instance;

    int TouristVisitedTotal = 0;
    int TouristKilledTotal = 0;
    float TouristRating = 1.f;                 // 1..10
    float TouristIncomeTotal = 0.f;            // millions
    int Hotels = 0, Resorts = 0, Attractions = 0;
    std::vector<Ref<ArmyNavi>> TouristConvoysSpawned;     // a convoy leaves it when it leaves play
    int TouristConvoysDestroyedTotal = 0;                 // lost to rebel raids
    int TouristConvoysReturnedTotal = 0;                  // back at the capital airport

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<TouristManager>& t);
};
