#pragma once
#include <vector>

#include "infantry/TargetList.h"
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Physics.h"
#include "platform/Resources.h"

class OfficerAT;
class SoldierCTRL;
class SoldierMotor;

// The brain on an officer's body, in place of a rifleman's: every 2 to 4 s it puts him to rest when
// the player is far, marches him on his side's objective, calls the cavalry when a flag bearer is
// with him and many enemies are in sight, or sends him to the crew post he holds; from the enemies
// his sensor (OfficerDetect) collected it chooses a target and fights with the pistol, the sabre or,
// at a gun, the rammer. It moves nothing itself: it sets the body's state and goals.
class OfficerAI : public Component {
public:
    Ref<SoldierMotor> FromSoldierMotor;
    Ref<OfficerAT> RefOfficerAT;               // an anti-tank officer's kit
    Ref<SoldierCTRL> FromSoldierCTRL;          // the body's distance switch; without one the main timer never starts
    bool Soviet = false;                       // side 2: enemy tag "SoldierS", bullets on layer 18 (else 17)
    bool CommandedByPlayer = false;            // his bullets and blade reward the player
    int FixedFrameCount = 0;                   // physics steps since the sensor was last pulsed
    ObjectRef SoldierDetect;                   // the sensor object (carries OfficerDetect)
    float DisableRange = 0.f, DisableRangeVisible = 0.f;   // metres: rest distance unseen / seen
    Vector3 Waypoint{0.f};                     // the goal of states 3 and 4
    bool Defender = false;                     // never marches on the planner's objective
    ObjectRef TargetMain;
    TargetList Targets;                        // enemies seen (shared with his formation while in one)
    std::vector<ObjectRef> TargetsToRemove;    // work list of one analysis pass
    float TargetDistance = 1000.f * 1000.f;    // squared distance of the choice so far
    float DistanceToObjectiveSqr = 0.f;
    int FramesBeforeTargetDetect = 150;        // sensor period in physics steps; 300 at the guns
    TemplateRef MusketProjectilePrefab;        // the pistol bullet
    ObjectRef MusketProjectile;                // the bullet fired last
    ObjectRef SaberDmgCol;                     // the sabre's hit trigger
    ObjectRef RammerToolDmgCol;                // the rammer's, an artillery officer's only
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side
    bool StrongholdNear = false;               // set by the strongpoint he stands in
    ObjectRef Stronghold;
    Vector3 RetreatPostion{0.f};               // where he last stood outside an advance
    RaycastHit RaycastTargetHit;               // the last line-of-sight hit; its pointers hold for that step only
    bool LineOfSight = false;
    ObjectRef DisplayText, DisplayStateText;
    ObjectRef CannonCrewPos;                   // the crew post he holds at a piece, none when none

    void OnEnable() override;
    void OnPhysicsStep() override;             // the sensor pulse

    void StartMainTimer();
    Routine MainTimer();

    void DisableByPlayerRange();
    void DisableSoldierImplement();
    void StrategicObjectiveCheck();
    void CavalryCallCheck();
    void CavalryCallStop();
    void ArtilleristOperate();
    void MoveToFormtion(Object* Formation);

    void TargetAnalysis();
    void RaycastTargetLineOfSight();
    void AttackTarget();
    void StopAttack();
    void SaberAttack();
    void StopSaberAttack();
    void ArtilleristAttack();
    void StopArtilleristAttack();
    void FirePistol();
    void PistolSmokeParticleOff();
    void PistolFireParticleOff();
    void PistolSmokeCloudParticleOff();

    // A person or rider still alive, or the player wherever he is: what an officer fights and counts.
    static bool LivingTarget(const Object* target);

    static void Describe(TypeInfo<OfficerAI>& t);

private:
    bool AtTheGuns() const;                    // an artillerist or artillery officer
    void PistolOut(bool out);                  // an artillery officer draws or holsters his pistol
    void Cry(bool atThePlayer);

    float distance = 0.f;                      // squared distance of the entry under test
    bool defenderDrawn = false;                // Defender is drawn once per officer
};
