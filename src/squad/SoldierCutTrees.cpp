#include "squad/SoldierCutTrees.h"

#include "platform/Describe.h"

void SoldierCutTrees::Describe(TypeInfo<SoldierCutTrees>& t) {
    t.Field("AxeTime", &SoldierCutTrees::AxeTime).Field("TreeSelected", &SoldierCutTrees::TreeSelected);
}

REGISTER_COMPONENT(SoldierCutTrees);
