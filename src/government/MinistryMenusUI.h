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
    void MinistryOfWar();
    void MinistryOfOil();
    void MinistryOfAgriculture();           // also starts the agriculture panel's 1 s refresh

    static void Describe(TypeInfo<MinistryMenusUI>& t);
    static void DescribeWar(TypeInfo<MinistryMenusUI>& t);
};
