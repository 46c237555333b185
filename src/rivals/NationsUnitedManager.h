#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

// The Nations United's peacekeepers sent to protect civilians the player kills. Border deployments
// after peace treaties come with the treaties.
class NationsUnitedManager : public Component {
public:
    static NationsUnitedManager* Instance;

    TemplateRef SoldierMGNationsUnitedT1;      // a peacekeeper (faction 12)
    Vector3 DeployPositionCivProtect{0.f};
    float TimeSinceLastDeployment = 0.f;       // seconds, counted in 10 s steps
    ObjectRef SoldierNU;                       // the last peacekeeper made

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // A deployment at the point 30 s from now, unless one was placed within the last 300 s.
    void DeployPeaceKeepersToProtectCivilians(float x, float y, float z);
    void ImplementProtectCivilians();

    Routine MainTimer();

    static void Describe(TypeInfo<NationsUnitedManager>& t);
};
