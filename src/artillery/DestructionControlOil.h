#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class OilInfrastructure;

// An oil installation or gas bottle: hit points, destroyed once and for all at 0 (telling its
// facility once), then burning and smoking for a while over its wrecked model. What hits it is
// others'; the facility's own state is the oil industry's.
class DestructionControlOil : public Component {
public:
    Ref<OilInfrastructure> RefOilInfrastructure;   // the facility told of the destruction, if any
    float HP = 100.f;
    bool Destroyed = false;
    std::vector<ObjectRef> OriginalObjects;    // the intact installation's parts
    TemplateRef FireDmgPrefab;                 // the wrecked model
    bool GasBottle = false;                    // only gas bottles take damage from bullets
    ObjectRef SpawnObjectFireDmg;
    bool FireStarted = false;
    float FireDuration = 60.f, SmokeDuration = 120.f;   // seconds
    TemplateRef FirePrefab, SmokePrefab;
    ObjectRef Fire, Smoke;
    ObjectRef ParticleSpawnPosObj;             // where fire and smoke rise; the installation without it
    Vector3 ParticleSpawnPos{0.f};

    // Takes the damage; at 0 hit points or below the installation is destroyed, the first time only.
    void InflictDamageUpdateHP(float damage);
    // The destruction, once: the facility told, fire and smoke, the wrecked model in place.
    void Destruction();
    void FireEnd();
    void SmokeEnd();

    static void Describe(TypeInfo<DestructionControlOil>& t);

private:
    void StartFireAndSmoke();
};
