#pragma once
#include <vector>

#include "infantry/TargetList.h"
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Physics.h"
#include "platform/Resources.h"

class MusketProjectile;
class SoldierAT;
class SoldierCTRL;
class SoldierMotor;
class SphereCollider;

// The brain of every walking soldier, civilian, police officer and rebel with a SoldierMotor body
// (officers and riders have brains of their own): side, targets, the choice of target and weapon,
// grenade and rocket stock, the goal point, the march on its side's objective, the walk to a gun
// crew post, joining and leaving a formation, a campfire when cold, a civilian turning rebel, and
// putting its person to sleep when the player is far (waking is the distance switch's, SoldierCTRL). It never
// moves the body: it switches the body's Opmode through its setters and writes Waypoint. Its
// sensor (SoldierDetect) fills Targets while the brain pulses it on.
class SoldierAI : public Component {
public:
    Ref<SoldierMotor> FromSoldierMotor;
    Ref<SoldierAT> RefSoldierAT;               // anti-tank riflemen only
    Ref<SoldierCTRL> FromSoldierCTRL;          // the distance switch; without one the main timer never starts
    bool Soviet = false;                       // side 2 ("SoldierN"): bullet layer 18 and the enemy tags
    bool CommandedByPlayer = false;            // passed on to its bullets
    int FixedFrameCount = 0;                   // physics steps since the last sensor pulse
    ObjectRef SoldierDetect;                   // the sensor object (carries the SoldierDetect component)
    Ref<SphereCollider> SoldierDetectCol;      // the sensor's sphere
    ObjectRef MusicianDetect;
    float DisableRange = 0.f, DisableRangeVisible = 0.f;   // metres
    Vector3 Waypoint{0.f};                     // the goal of states 3, 4 and 6
    bool Defender = false;                     // never marches on the planner's objective
    ObjectRef TargetMain;
    TargetList Targets;                        // enemies seen: people, vehicles, the player
    std::vector<ObjectRef> TargetsToRemove;    // work list of one analysis pass
    std::vector<ObjectRef> TargetDummies;      // practice targets seen
    float MaxTargetDistance = 0.f;             // engagement range, metres
    float TargetDistance = 1000.f;             // after a pass: squared distance of the last choice
    float DistanceToObjectiveSqr = 0.f;
    float MusketReloadTime = 6.f;              // wait of the main timer: 6 the first time, then 3
    int FramesBeforeTargetDetect = 180;        // sensor pulse period in physics steps
    Ref<::MusketProjectile> MusketProjectile;  // the last bullet fired
    TemplateRef HandGrenadeRains, HandGrenadeKetchum;   // faction 1's grenade, everyone else's
    ObjectRef HandGrenade;                     // the last grenade or rocket launched
    int Grenades = 0;
    int PanzerfaustRockets = 0;
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side, others in the nation layer
    bool WarWithQuelmira = false;              // refreshed every main cycle
    bool StrongholdNear = false;
    ObjectRef Stronghold;
    Vector3 RetreatPostion{0.f};
    bool MusicianNear = false;
    Ref<SoldierMotor> PoliceOfficerCriminalTarget;
    RaycastHit RaycastTargetHit;               // the last line-of-sight hit; its pointers hold for that step only
    bool LineOfSight = false;
    float GrenadeRange = 0.f, BayonetRange = 0.f;   // metres, drawn anew by every attack decision
    ObjectRef CannonCrewPos;                   // the gun crew post held
    ObjectRef DisplayText, DisplayStateText;
    ObjectRef Campfire;
    ObjectRef Rebel;                           // the rebel that replaced this civilian
    float UnitCTRLTimerTime = 12.f;            // period of the distance check, seconds
    bool DetectColSet = false;                 // the sensor sphere has been sized

    void OnEnable() override;
    void OnPhysicsStep() override;             // the sensor pulse

    void StartMainTimer();
    Routine MainTimer();
    Routine GrenadeReloadTimer();
    Routine TurnRebelTimer();
    Routine UnitCTRLTimer();

    // Orders: the march on the side's objective, the walk to the gun crew post, a formation, a fire.
    void StrategicObjectiveCheck();
    void ArtilleristOperate();
    void MoveToFormtion(Object* Formation);
    // Leaving his formation where he stands: his own drag and sensor back, his state as it is.
    void LeaveFormation();
    void BuildCampFire();

    // Falling asleep while the player is far.
    void DisableByPlayerRange();
    void DisableSoldierImplement();

    void DayNightChange();
    void CheckWarState();
    void TargetAnalysis();
    void AttackTarget();
    void RaycastTargetLineOfSight();
    void StopAttack();
    void TargetDummyAttack();
    void RemoveTargetDummyTarget();

    // Weapon steps, scheduled by name by the attack decision and by themselves.
    void FireMusket();
    void FireAT();
    void ThrowHandgrenade();
    void PanzerfaustFire();
    void MusketReloaded();
    void ReloadSound();
    void L39ATReloaded();
    void MusketFireParticleOff();
    void MusketSmokeParticleOff();
    void MusketSmokeCloudParticleOff();
    void BayonetCharge();
    void BayonetChargeSoundStd();
    void BayonetChargeWaypointUpdate();
    void StopBayonetCharge();
    // Called by the soldier's animation events.
    void MusketToLeftHand();
    void MusketToRightHand();

    static void Describe(TypeInfo<SoldierAI>& t);

private:
    void StartUp();
    void DrawMaxTargetDistance();
    void ScaleSensor(float factor);
    void BattleCry();
    bool TargetIsDeadOrBodiless() const;
    bool BodyDead() const;                     // delayed weapon calls still run once the brain is off
    void QueueFireMusket();
    void TurnRebel();

    float distance = 0.f;                      // squared distance of the entry under examination
    Vector3 targetvector{0.f};                 // direction of the last line-of-sight ray
    bool defenderDrawn = false;                // Defender is drawn once per person
    int analysisDepth = 0;                     // TargetAnalysis calls under way (a dropped target reruns it)
    bool fireQueuedInPass = false;             // this pass has a shot in two seconds waiting
    float dragOutOfFormation = 0.f;            // his body's drag before a formation took it
};
