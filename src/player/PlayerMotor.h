#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Physics.h"

class Animator;
class Camera;
class AudioSource;
class PlayerStats;
class Rigidbody;
class SphereCollider;

// The player soldier's body and the hub through which the rest of the game knows him: where he
// stands and faces and how the two sticks stand (statics, rewritten every frame), and what he is
// doing (plain mode flags that the HUD, weapons and machines set and clear directly). Every frame it
// reads the sticks and walks, turns and aims the body by them; machines that the player operates
// steer themselves from the same statics.
class PlayerMotor : public Component {
public:
    static PlayerMotor* Instance;
    static ObjectRef Player;                   // his object: position, heading, parent of seats
    static Ref<Animator> PlayerAnimator;
    static Vector3 PlayerPos;
    static float PosX, PosY, PosZ;
    static float RotationY;                    // heading, degrees 0..360
    static float h, v;                         // left stick, -1..1
    static float hR, vR;                       // right stick, -1..1

    Ref<PlayerStats> FromPlayerStats;
    int Region = 0;                            // nation-layer map region: 1 south, 2 east, 0 elsewhere
    float Speed = 0.f;                         // m/s
    float SpeedMultiplier = 0.f;               // scales every driving force; the scene gives the normal 1
    Ref<Rigidbody> PlayerRigidbody;
    Ref<Camera> CloudCam;
    float AimModeSpeedWalkFactor = 1.f;
    float AimModeSpeedAimFactor = 1.5f;        // 1.5 only until the aim mode is first switched
    float SkiingTurnSpeedFactor = 1.f;
    float CrouchSpeedWalkFactor = 1.f;
    ObjectRef Head;                            // carries the view camera; its local x angle is the look pitch
    Ref<Animator> HeadAnimator;
    float PlayerTemperatureFactor = 0.95f;     // body warmth 0..1
    ObjectRef OrderMarkerCamera;
    Ref<AudioSource> MusketAudioSource;
    Ref<SphereCollider> CommandDetectCol;
    RaycastHit RayHit, RayHitDown, RayHitMarkTarget;
    int raycastcounter = 0;                    // physics steps since the last slope probe
    float SlopeAngle = 0.f;                    // degrees; 90 on flat ground

    // mode flags
    bool Crouching = false;
    bool Aiming = false;
    bool AimMode = false;
    bool AimCorrecting = false;
    bool UsingCannon = false;
    bool MovingCannon = false;
    bool ReloadingMusket = false;
    bool ReloadingRevolver = false;
    bool Mounted = false;
    bool DrivingTank = false;
    bool DrivingSled = false;
    bool OnSkiis = false;
    bool Flying = false;
    bool InBalloon = false;
    bool Sailing = false;
    bool OnTrain = false;
    bool InBunker = false;
    bool InHouse = false;
    bool L39LahtiCarried = false;
    bool L39LahtiOperating = false;
    bool Seated = false;
    bool LyingDown = false;
    bool Swimming = false;
    bool SkiSoundSet = false;
    bool SwimSoundSet = false;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    Routine MainTimer();

    // Where the save of his side left him; false when it holds no place (he then keeps the start
    // place). The heading is left as it is when the save holds none.
    static bool SavedPlace(Vector3& position, float& heading);

    void AimModeOn();
    void AimModeOff();
    // The head's view camera and the cloud camera look through the same lens.
    void SetFieldOfView(float degrees);
    void RaycastMarkTarget();
    // The right stick's click: while he drives, the vehicle's main gun fires; on foot the rifle
    // fires a shot and the automatic weapon a 1 s burst.
    void RightJoystickClick();
    void SitDown();
    void LieDown();
    void StandUp();

    static void Describe(TypeInfo<PlayerMotor>& t);

private:
    Vector3 lastStood{0.f};                    // where he last had ground under his feet

    void RestoreSavedPlace();
    void SlopeProbe();
    void PutBackIfOffTheGround(bool onGround);
    void TerrainTileUnderPlayer();
    void Keys();
    void Footsteps(float dt);
    void WalkingControl(float dt);
    void AimingControl(float dt);
    void Stance(float headY, float capsuleHeight, bool kinematic);
};
