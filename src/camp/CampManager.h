#pragma once
#include <vector>

#include "platform/Component.h"

// The army camps of each side per sector (scene data) and the camp the player last entered, where
// recruits appear. Entering a camp is the strongpoint sensor's; the camps' economy is the camp's own.
class CampManager : public Component {
public:
    static CampManager* Instance;

    ObjectRef ActiveCamp;                      // none until he enters a camp; never cleared
    std::vector<ObjectRef> ConfederateCampsSector1, ConfederateCampsSector2, ConfederateCampsSector3,
        ConfederateCampsSector4, ConfederateCampsSector5;
    std::vector<ObjectRef> UnionCampsSector1, UnionCampsSector2, UnionCampsSector3, UnionCampsSector4,
        UnionCampsSector5;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<CampManager>& t);
};
