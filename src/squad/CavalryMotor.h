#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class Animator;
class AudioSource;
class CavalryAI;
class FormationMotor;
class HorseControl;
class MeshRenderer;
class Rigidbody;

// A rider's body: it sits on its horse, turns the horse towards the goal of its state and pushes
// it on every physics step. It keeps the war's rider counts of its side, kills the rider and, when
// the horse falls under him, puts a soldier on foot in his place.
class CavalryMotor : public Component {
public:
    Ref<CavalryAI> FromCavalryAI;
    Ref<HorseControl> FromHorseControl;        // the horse he sits on; else the one he is a child of
    Ref<Animator> HumanAnimator;               // "Riding", "Aim", "SaberCharge", "SaberAttack"
    Ref<Rigidbody> HumanRigidBody;             // kinematic while he rides
    int Sector = 0;                            // his campaign sector, from 1
    float DistanceToPlayerSqr = 0.f;           // state 1: to the player, or to the last dry place
    float DistanceToCavalryFlagbearerSqr = 0.f;
    int Opmode = 0;                            // 0 stay, 1 follow the player, 2 attack, 3 advance to the brain's Waypoint
    bool InFormation = false;                  // a formation's member: the squad's follow order leaves him
    bool Dead = false;
    bool InLouisiana = false;                  // region flag: he marches only on objectives of his region
    Ref<FormationMotor> FromFormationMotor;
    bool FlagBearer = false;                   // carries the cavalry flag: never the sabre
    ObjectRef CavalryFlagBearerToFollow;
    TemplateRef InfantryPrefab;                // the soldier on foot who takes a fallen horse's rider's place
    ObjectRef InfantryReplacement;
    bool SaberAttack = false;
    ObjectRef Armature, SoldierMesh;
    Ref<MeshRenderer> SoldierSkinnedMesh;      // seen on screen: the brain's longer range holds
    bool Swimming = false;
    bool Aiming = false;                       // his pistol is raised
    ObjectRef PistolFireSmoke, PistolFireParticles, PistolSmokeCloudParticles;
    ObjectRef Pistol;                          // the muzzle: shots leave along its forward axis
    int framecounter = 0;
    bool ReturningToDryLand = false;
    Vector3 LastDryPosition{0.f};
    Ref<AudioSource> PistolAudioSource, MainAudioSource, FootStepsSource;

    void OnStart() override;
    void OnPhysicsStep() override;

    void Opmode0();
    void Opmode1();
    void Opmode2();
    void Opmode3();
    void UpdateOpmode0();
    void UpdateOpmode1();
    void UpdateOpmode2();
    void UpdateOpmode3();
    // Kicks a stuck horse upwards, unless he sleeps by distance.
    void Jump();

    // Kills the rider once: off the lists, the tally and his formation, "Corpse", off his horse and
    // falling, one more death of his side (and of its cavalry) in the active sector.
    void SoldierDeath();
    // His horse died under him: off the lists, the tally and his formation, one death of his side in
    // the active sector, and a soldier on foot in his place.
    void HorseDeadOfficerSpawn();
    void SpawnInfantry();
    void DestroyDelay();
    void DestroyCorpseIfInvisible();
    void DisablePhysics();

    HorseControl* Horse() const;
    CavalryAI* Brain() const;                  // its wired brain, else its own

    static void Describe(TypeInfo<CavalryMotor>& t);

private:
    bool counted = false;                      // in the war's force counts
    bool listsLeft = false;

    void Push(float k, float dt);
    void HoldAbove(HorseControl& horse);
    void Face(const Vector3& goal, bool level);
    void LeaveLists();
    void CountLoss(bool cavalryDeath);
};
