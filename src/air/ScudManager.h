#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class ScudControl;

// The scene's ballistic-missile launchers: the one the panel and the distant strike command, the
// targeting on the map, and what a missile that comes down off the battlefield destroys among the
// rebels' and the neighbours' strategic targets.
class ScudManager : public Component {
public:
    static ScudManager* Instance;

    Ref<ScudControl> ActiveScudControl;        // the launcher commanded; kept when the player leaves it
    std::vector<ObjectRef> ScudLaunchers;      // every launcher, in the order they joined
    TemplateRef ScudMissile, ScudMissileGreenCloud, ScudMissileEnergyCloud;   // warheads 0, 2, 3
    bool ScudMapTargettingOn = false;          // the map's next tap gives the target
    bool DistantScudReloading = false;         // set by every launch; the distant strike waits
    bool AnythingHitOnLastStrike = false;

    void OnCreate() override;
    void OnDestroy() override;

    // The first launcher of the list still standing (never the last listed of two or more);
    // "No Launchers" when none stands.
    void FindNearestScudLauncher();
    void SetScudTarget();
    void FireScud();
    void ChangeMissileType();
    void SimulateAndLogDamage(Vector3 impactpos);

    static void Describe(TypeInfo<ScudManager>& t);
};
