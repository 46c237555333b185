#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Physics.h"
#include "platform/Resources.h"

class CavalryCTRL;
class CavalryMotor;
class HorseControl;
class SphereCollider;

// A rider's brain: on a timer of 2 to 4 s it puts him to sleep when the player is far, marches him
// on his side's objective or with the cavalry flag bearer, picks the nearest enemy its sensor saw,
// looks for him and charges, strikes with the sabre or fires the pistol. It moves him only through
// his body's state and goals.
class CavalryAI : public Component {
public:
    Ref<CavalryMotor> FromCavalryMotor;
    Ref<CavalryCTRL> FromCavalryCTRL;
    Ref<HorseControl> FromHorseControl;
    bool CommandedByPlayer = false;            // kills by his sabre reward the player
    ObjectRef SoldierDetect;                   // the sensor's object
    Ref<SphereCollider> SoldierDetectCol;
    float DisableRange = 0.f, DisableRangeVisible = 0.f;   // asleep beyond these, unseen and seen
    Vector3 Waypoint{0.f};                     // the goal of state 3
    ObjectRef TargetMain;
    std::vector<ObjectRef> Targets;            // what the sensor saw
    std::vector<ObjectRef> TargetsToRemove;
    float TargetDistance = 1000.f;             // squared, once a target is chosen
    Vector3 targetvector{0.f};
    float distance = 0.f;                      // squared
    float DistanceToObjectiveSqr = 0.f;
    TemplateRef MusketProjectilePrefab;        // the pistol bullet
    ObjectRef MusketProjectile;                // the bullet last fired
    ObjectRef SaberDmgCol;                     // on only during a blow
    int Faction = 1;                           // 1 Finnish side; any other acts as side 2
    bool StrongholdNear = false;
    ObjectRef Stronghold;                      // the strongpoint whose tally holds him
    RaycastHit RaycastTargetHit;
    bool LineOfSight = false;
    ObjectRef DisplayText, DisplayStateText;

    void OnStart() override;

    Routine MainTimer();
    void DisableByPlayerRange();
    void DisableSoldierImplement();
    void StrategicObjectiveCheck();
    void FollowCavalryFlagbearer();
    void TargetAnalysis();
    void RaycastTargetLineOfSight();
    void AttackTarget();
    void StopAttack();
    void AimPistol();
    void StopAiming();
    void SaberAttack();
    void StopSaberAttack();
    void FirePistol();
    void PistolSmokeParticleOff();
    void PistolFireParticleOff();
    void PistolSmokeCloudParticleOff();

    static void Describe(TypeInfo<CavalryAI>& t);
};
