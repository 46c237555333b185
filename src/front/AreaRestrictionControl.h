#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

// An out-of-bounds zone, a trigger volume: either its inside is forbidden, or (the battlefield) its
// outside. A player who goes where he may not is warned and, if he is still there 10 s later,
// killed: by a shell from above on the ground, by a flak burst that downs his aircraft in the air.
class AreaRestrictionControl : public Component {
public:
    bool RestrictInside = false;               // false: the volume is the battlefield
    bool RestrictAirspace = false;             // leaving it while flying counts too
    bool PlayerinRestrictedArea = false;
    bool NotFirstTimeEntering = false;         // he has come back at least once
    ObjectRef AirplaneBomb;                    // the shell made last
    TemplateRef AirplaneBombPrefab;            // a shell with a CannonProjectile

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void PlayerEnterRestrictedArea();
    void PlayerLeaveRestrictedArea();
    void CheckIfPlayerFailedToReturn();
    void EnemyArtilleryShellSpawn();
    void EnemyFlakShellSpawn();
    void ExplodeFlakShell();
    void EnsurePlayerDied();

    static void Describe(TypeInfo<AreaRestrictionControl>& t);

private:
    bool wentOut_ = false;                     // his last event here was a way out, flying or not
};
