#pragma once
#include "platform/Component.h"

// The ministry menu's entries: each shows its ministry's panel and refreshes it. It holds no state.
// Only the foreign-affairs entry is here; the other ministries' panels are the government's.
class MinistryMenusUI : public Component {
public:
    void MinistryOfForeignAffairs();

    static void Describe(TypeInfo<MinistryMenusUI>& t);
};
