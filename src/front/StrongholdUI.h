#pragma once
#include "platform/Component.h"

class Text;

// The fort panel's information block: the active stronghold's name and, every half second while
// the panel is shown, its garrison or tank count. The fort panel's orders are the strongpoint's.
class StrongholdUI : public Component {
public:
    Ref<Text> StrongholdName;
    Ref<Text> SoldierStationed;

    void OnEnable() override;
    void OnDisable() override;

    Routine UpdateBarracksTimer();
    // The infantry barracks' garrison, else the armour base's tanks; with neither the text stays.
    void UpdateBarracksUI();

    static void Describe(TypeInfo<StrongholdUI>& t);
};
