#pragma once
#include "platform/Component.h"

// A soldier's tree-cutting progress. Choosing and felling trees is the squad subsystem's.
class SoldierCutTrees : public Component {
public:
    float AxeTime = 0.f;                       // seconds of chopping
    bool TreeSelected = false;

    static void Describe(TypeInfo<SoldierCutTrees>& t);
};
