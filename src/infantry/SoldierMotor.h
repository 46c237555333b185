#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Physics.h"
#include "platform/Resources.h"

class Animator;
class ArmyBarracksControl;
class AudioSource;
class BuildingControl;
class CannonControl;
class FormationMotor;
class Gun42PounderControl;
class MeshRenderer;
class OfficerAI;
class Rigidbody;
class SoldierAI;
class SoldierCutTrees;
class SoldierRoadNavi;

// The body of every walking person: role flags, identity, the Opmode state machine that steers it
// with forces every physics step, and its death. Brains, squad orders, officers and strongpoints
// only choose a state and a goal; this body walks there. It also registers the person with the
// nation layer's managers at start and settles those accounts at death.
class SoldierMotor : public Component {
public:
    // --- identity (drawn at start; the name, stamps and arrest come with the passport check) ------
    std::string ID;                            // four digits, then 69 - Age
    std::string Name;
    bool Female = false;
    int Age = 0;
    int Height = 0;                            // cm
    int Weight = 0;                            // kg
    std::string Address;                       // a city's name
    std::string Occupation;                    // a man keeps a template value
    std::string VisaStamps;
    TextureRef Passphoto;
    int Region = 0;                            // nation-layer region of the start position: 0, 1, 2
    int BeardFactor = 0;                       // 1 or more: bearded
    std::vector<int> ForeignFactionVisaStamps; // faction codes 3..8, in the order drawn

    // --- roles --------------------------------------------------------------------------------
    bool Civilian = false;
    bool CivilianInMilitia = false;            // drawn at start
    bool Police = false;
    bool Rebel = false;
    bool ShopKeeper = false;
    int ShopNrInBuilding = 0;
    bool Tourist = false;
    bool NightActiveCivilian = false;          // drawn at start
    bool Officer = false;                      // an officer brain drives it, not a soldier brain
    bool HighRankOfficer = false;
    bool Artillerist = false, ArtilleryOfficer = false, ArtillerySoldier = false;
    bool Sharpshooter = false, Vexo = false;
    bool SMG_Infantry = false, MG_Infantry = false, AT_Infantry = false, AT_PanzerfaustInfantry = false,
         Ski_Infantry = false;
    bool FlagBearer = false, Musician = false, BanjoType = false;
    bool Sailor = false, Doctor = false;
    bool OperatingMG = false;                  // mans a vehicle's machine gun
    bool OnTruck = false, OnTrain = false;     // parented to the vehicle
    bool CanNotWork = false;                   // left out of the tree-cutting order
    bool DesertTraffic = false;
    bool InLouisiana = false;

    // --- links --------------------------------------------------------------------------------
    Ref<SoldierAI> FromSoldierAI;              // none for an officer
    Ref<OfficerAI> FromOfficerAI;              // none for a soldier
    Ref<FormationMotor> FromFormationMotor;
    Ref<ArmyBarracksControl> RefArmyBarracksControl;
    Ref<BuildingControl> HomeBuilding;
    Ref<SoldierCutTrees> RefSoldierCutTrees;
    Ref<SoldierRoadNavi> RefSoldierRoadNavi;
    ObjectRef commandingOfficer;
    ObjectRef CommandObjective;                // an officer's objective: the goal of state 3 while set
    ObjectRef TouchSoldierDetect;              // the touch collider (shown only near the player)
    Ref<Animator> HumanAnimator;
    Ref<Rigidbody> HumanRigidBody;
    Ref<AudioSource> MainAudioSource;          // voice and music
    Ref<AudioSource> MusketAudioSource;
    Ref<AudioSource> FootStepsSource;

    // --- motion and state ---------------------------------------------------------------------
    int Opmode = 0;                            // 0 stay, 1 follow/defence post, 2 fire, 3 advance, 4 gun crew, 5 hold, 6 cut a tree, 10 flee
    int OpmodeBeforePanic = 0;
    float Morale = 0.f;                        // 0..100; the template gives the start value
    float TemperatureFactor = 0.f;             // 1 warm, below 0.2 cold
    float Speed = 0.f;                         // measured, m/s
    float SpeedMinPct = 40.f, SpeedMax = 100.f;   // range of the idle walking speed value
    float SpeedCurrent = 0.f;
    float SpeedMultiplier = 0.f;               // scales every steering force; the template gives 1
    float MoveActivity = 0.3f;
    float RotationSpeed = 0.f, RotationSpeedFactor = 1.f;
    float MotorTimerSeconds = 3.f;             // upper bound of the idle timer's wait
    Vector3 RelativePos{0.f};                  // from the body to its goal, level
    float RelativePosMagnitudeSqr = 0.f;
    float SlopeAngle = 0.f, SlopeFactor = 0.f;
    RaycastHit RayHitDown;
    int raycastcounter = 0, framecounter = 0;  // physics steps since the last probe / goal update
    bool ReturningToDryLand = false;
    Vector3 LastDryPosition{0.f};
    Vector3 RallyPoint{0.f};
    bool InFormation = false;                  // the formation moves the body
    bool Defending = false;
    Vector3 DefendPosition{0.f};
    bool Dead = false;
    bool NearPlayer = false;                   // within 20 m of the player
    bool InBunker = false, InPrison = false, RoadNaviOn = false;
    int Sector = 0;                            // set by its spawner
    float TimeSpawned = 0.f;                   // game seconds
    bool TalkingToHuman = false;
    ObjectRef FlagBearerNear;
    bool NightDetection = false;
    float RoadNaviModeFrequency = 0.f;         // scales the chance of a walk along the roads

    // --- arms and appearance ------------------------------------------------------------------
    ObjectRef Musket, Bayonet, BayonetDmgCol, MusketFireSmoke, MusketFireParticles, MusketSmokeCloudParticles;
    ObjectRef Pistol, BeltPistol, Saber, BeltSaber;
    ObjectRef SkiPoleHandL, SkiPoleHandR, SkiPolesOnBack, Parachute;
    ObjectRef LeftHand, RightHand, BloodSplatterParticles, Armature, SoldierMesh;
    Ref<MeshRenderer> SoldierLOD1MeshRend;
    bool Aiming = false, MusketLoaded = false, BayonetCharge = false, SaberAttack = false;

    // Read by nothing in the game; templates may set them.
    bool Alert = false, InUnderground = false, CivilianRebel = false;
    float BaseSpeedFactor = 1.f;
    Ref<CannonControl> RefCannonControl;
    Ref<Gun42PounderControl> RefGun42PounderControl;

    // --- lifecycle ----------------------------------------------------------------------------
    void OnEnable() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    Routine IdleSpeedTimer();
    Routine ColdTimer();
    // The cold step of the cold timer: the weather cools the person, a freezing soldier near the
    // player may build a campfire. Only a campfire warms him again.
    void FreezeEffect();

    void SetRegion();
    void RoadNaviMode();

    // --- state setters ------------------------------------------------------------------------
    void Opmode0();
    void Opmode1();
    void Opmode2();
    void Opmode3();
    void Opmode4();
    void Opmode6();
    void Opmode10();

    // Goal updates: RelativePos towards the goal and a turn about the vertical axis to face it.
    void UpdateOpmode0();
    void UpdateOpmode1();
    void UpdateOpmode3();
    void UpdateOpmode3Officer();
    void UpdateOpmode4();
    void UpdateOpmode4Officer();
    void UpdateOpmode6();
    void UpdateOpmode10();
    void UpdateOpmode10Officer();

    void StopAiming();
    void Jump();
    void ManDefenses();

    // --- identity and arrest -------------------------------------------------------------------
    void GetName();
    void GetFemaleNameDelayed();
    void SetVisaStamps();
    std::string RandomVisaStamp();             // appends the faction drawn, returns its code
    // A tap on a home-nation person: the name over his head for 10 s and the passport check; a
    // second tap while the name shows withdraws both.
    void SoldierTouched();
    void DisplayTextOff();
    // Arrested by the police: prison, release 600 s later, and the suspicions his stamps and looks
    // raise. One the prison cannot take is not arrested.
    void SentToPrison();
    void ReleaseFromPrison();
    void ArrestedRebelLoyalist();
    void ArrestedOnSuspicionOfForeignLoyalty();
    void ArrestedOnSeriousSuspicionOfForeignLoyalty();

    // --- death --------------------------------------------------------------------------------
    // Turns the living person into a corpse, once; callers test Dead (or the living tag) first.
    void SoldierDeath();
    // Takes the person off every list, tally and counter it joined in life (its side's deployment
    // rolls, barracks, police, rebels, the neighbour's tally, the squad's lists, the strongpoint,
    // the formation) and off the civilians at work; loyalty, population and death counts are the
    // death's and stay. For one who leaves the game alive, as a civilian turning rebel. The death
    // runs the same removals but for the civilians at work: the buildings count a corpse down
    // when they put it away. Once only.
    void LeaveAllLists();
    void DestroyDelay();
    void DisablePhysics();
    void DestroyCorpseIfInvisible();
    void DeathCheckIfFallen();

    static void Describe(TypeInfo<SoldierMotor>& t);

private:
    // The parts of either brain that steering reads: a soldier's or, with Officer set, an officer's.
    struct Brain {
        Object* TargetMain = nullptr;
        const Vector3* Waypoint = nullptr;
        const Vector3* RetreatPostion = nullptr;
    };
    Brain ReadBrain() const;
    void IdleTick();
    void IdlePanic(const Vector3& p);
    void IdleBehaviour();
    void IdleAim(Animator* animator);
    void IdleVoices();
    void MarchMusic(AudioSource& voice);
    void FollowVoices(AudioSource& voice);
    void ColdTick();
    void ColdMark();
    void GoalUpdate(const Vector3& goal);
    bool CountGoalUpdate(int every);
    void Push(float k, int n, float dt, float direction = 1.f);
    void GoToStay();
    // A defender within 2 m of his post takes it (state 5, no turn); false while he is farther off.
    bool TakePostIfThere();
    void GroundProbe();
    void Footsteps(float dt);
    void StateAction(float dt);
    void AlignWeapons();
    void StartUpBookkeeping(int faction);
    void SettleAccounts();
    void LeaveLists();
    void FreeCrewPlace();
    void LeaveStrongpoint(const ObjectRef& stronghold, bool unionSide);
    void PoliceArrest();

    bool ListsLeft = false;
};
