#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class GatlingGunAI;

// A machine gun on a mount (kind 3 of the artillery manager): its side, crew places, the player's
// hold on it, its muzzle effects, and its fire: OpenFire starts four bullets a second until
// HoldFire. The laying by the stick, the carriage's towing and its crew's aim are not done here.
class GatlingGunControl : public Component {
public:
    Ref<GatlingGunAI> RefGatlingGunAI;         // also holds the gun's audio source
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side; picks the bullet's layer
    ObjectRef CrewGunner, CrewArtillerist;
    ObjectRef CrewPosArtillerist, CrewPosGunner;
    ObjectRef BarrelObject;                    // bullets leave from it; the player's seat hangs on it
    bool PlayerOperating = false;
    bool PlayerMoving = false;                 // set by the HUD's move button
    TemplateRef ProjectilePrefab;              // the bullet
    ObjectRef Projectile;                      // the bullet fired last
    ObjectRef FireParticles, SmokeParticles;   // muzzle flash and smoke, shown while firing
    ObjectRef Hammer;                          // the firing lever

    void OpenFire();
    void HoldFire();
    Routine FireTimer();
    void FireGatlingGunProjectile();

    static void Describe(TypeInfo<GatlingGunControl>& t);
};
