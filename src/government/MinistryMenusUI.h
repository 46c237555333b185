#pragma once
#include "platform/Component.h"

// The ministry menu's entries: each shows its ministry's panel and refreshes it. It holds no state.
// Only the foreign-affairs entry is here; the other ministries' panels are the government's.
class MinistryMenusUI : public Component {
public:
    void MinistryOfForeignAffairs();
    void MinistryOfWar();
    void MinistryOfOil();
    void MinistryOfAgriculture();           // also starts the agriculture panel's 1 s refresh

    static void Describe(TypeInfo<MinistryMenusUI>& t);
    static void DescribeWar(TypeInfo<MinistryMenusUI>& t);
};
