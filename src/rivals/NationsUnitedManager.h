#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

// Where each neighbour's border deployment lands, indexed by its faction code 3 to 8 (entries 0 to
// 2 unused): the scene must give at least nine, with one at each of 3 to 8, or the load fails.
struct BorderAnchors : std::vector<ObjectRef> {
    using std::vector<ObjectRef>::vector;
    using std::vector<ObjectRef>::operator=;
};

// The Nations United (faction 12): nine peacekeepers on a neighbour's border after every peace
// treaty with it, nine sent now and then where the player killed civilians, and the end of the war
// that killing a peacekeeper starts.
class NationsUnitedManager : public Component {
public:
    static NationsUnitedManager* Instance;

    TemplateRef SoldierMGNationsUnitedT1;      // a peacekeeper (faction 12)
    BorderAnchors BorderDeployPositions;
    Vector3 DeployPositionCivProtect{0.f};
    float TimeSinceLastDeployment = 0.f;       // seconds, counted in 10 s steps
    float TimeSinceWarWithPlayer = 0.f;        // seconds the war has lasted, counted in 10 s steps
    ObjectRef SoldierNU;                       // the last peacekeeper made

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Nine peacekeepers at the border of neighbour `faction` (3 to 8); never refused, but a
    // neighbour whose anchor has gone gets none.
    void DeployPeaceKeepers(int faction);
    // A deployment at the point 30 s from now, unless one was placed within the last 300 s.
    void DeployPeaceKeepersToProtectCivilians(float x, float y, float z);
    void ImplementProtectCivilians();

    // Every 10 s: the time since the last deployment, and the war's end 300 to 310 s after a crime.
    Routine MainTimer();

    static void Describe(TypeInfo<NationsUnitedManager>& t);

private:
    void Deploy(const Vector3& anchor, const char* intel);
};
