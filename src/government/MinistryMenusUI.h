#pragma once
#include "platform/Component.h"

// The HUD's ministry menu: each entry shows its ministry's panel, refreshes it and counts the press
// for the help tips. It holds no state.
class MinistryMenusUI : public Component {
public:
    void NationalBank();
    void MinistryOfState();
    void MinistryOfJustice();
    void MinistryOfTourism();
    void MinistryOfForeignAffairs();

    static void Describe(TypeInfo<MinistryMenusUI>& t);
};
