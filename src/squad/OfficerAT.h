#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class OfficerAI;

// An anti-tank officer's kit, on a child of the officer: the enemy vehicles his vehicle sensor
// (OfficerVehicleDetectAT) collected, and the nearest of them within 200 m as the one to engage.
// The rifle and its bullet are templates the kit holds; nothing here fires them.
class OfficerAT : public Component {
public:
    Ref<OfficerAI> RefOfficerAI;
    bool AntiTankGunIsReady = false;
    TemplateRef L39ATPrefab;
    ObjectRef L39AT;
    ObjectRef TargetMainVehicle;
    float TargetDistance = 0.f;                // squared distance of the pick so far
    float Distance = 0.f;                      // squared distance of the entry under test
    std::vector<ObjectRef> TargetVehicles;
    std::vector<ObjectRef> TargetVehiclesToRemove;
    TemplateRef L39ProjectilePrefab;
    ObjectRef L39Bullet;

    static constexpr float ReachSqr = 200.f * 200.f;
    static constexpr float NoneSqr = 1000.f * 1000.f;

    // Drops what is gone, wrecked, only a part of a vehicle, or beyond 200 m, and picks the nearest
    // of the rest.
    void TargetAnalysisAT();

    static void Describe(TypeInfo<OfficerAT>& t);
};
