#pragma once
#include "platform/Component.h"

// The boot camp: how many target dummies the player has hit on each range (his projectiles count
// every dummy they strike, wherever he stands), and the two sides' camp objects and range markers,
// which it hides at scene start. It keeps no progress beyond the counts and grants nothing.
class BootCampManager : public Component {
public:
    static BootCampManager* Instance;

    int ShootingRangeTargetsHit = 0;
    int ArtilleryRangeTargetsHit = 0;          // dummies struck by his guns' projectiles
    ObjectRef BootCampUSA, BootCampCSA;        // the Soviet and the Finnish side's camps
    ObjectRef UnionShootingRangeMarker, UnionArtilleryRangeMarker;
    ObjectRef CSAShootingRangeMarker, CSAArtilleryRangeMarker;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void CheckBootCampProgress();              // empty: the ranges keep no progress beyond the count
    void ShootingRangeDone();                  // empty, as above
    void ArtilleryRangeDone();                 // empty, as above
    void DisableShootingRange();
    void DisableArtilleryRange();

    static void Describe(TypeInfo<BootCampManager>& t);
};
