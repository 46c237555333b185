/*
 * Reads the sticks and keys each frame, publishes them with the player's position and heading in
 * statics, and moves him by WalkingControl or AimingControl, as the mode flags decide. Walking
 * pushes the rigid body with forces, while turning and looking set angles on the body and Head
 * directly. The physics step supplies the slope that scales the push and the last firm place to
 * put him back on. A routine follows the terrain tile and map region once a second. A saved place
 * must be restored at creation, before OnStart takes his position as the first firm place.
 */
#include "player/PlayerMotor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "air/AirplaneUI.h"
#include "artillery/ArtilleryManager.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/SoundClips.h"
#include "frame/SoundManager.h"
#include "persistence/LoadManager.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Terrain.h"
#include "platform/Time.h"
#include "platform/WaterSurface.h"
#include "player/PlayerStats.h"
#include "player/MusketToolControl.h"
#include "player/PlayerTools.h"
#include "player/SuomiKP31UI.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankManager.h"
#include "world/TerrainModManager.h"

PlayerMotor* PlayerMotor::Instance = nullptr;
ObjectRef PlayerMotor::Player;
Ref<Animator> PlayerMotor::PlayerAnimator;
Vector3 PlayerMotor::PlayerPos{0.f};
float PlayerMotor::PosX = 0.f, PlayerMotor::PosY = 0.f, PlayerMotor::PosZ = 0.f;
float PlayerMotor::RotationY = 0.f;
float PlayerMotor::h = 0.f, PlayerMotor::v = 0.f;
float PlayerMotor::hR = 0.f, PlayerMotor::vR = 0.f;

namespace {

// The probe works on every sixth physics step, so SlopeAngle and lastStood can be up to five steps
// old.
constexpr int SlopeProbeSteps = 6;
constexpr float WadingDepth = 0.5f;     // metres of water he may stand in: deeper, he is put back

// Without PlayerTools the answer is 0, which matches none of the tool numbers tested in this code.
int ActiveTool() { return PlayerTools::Instance ? PlayerTools::Instance->ActiveTool : 0; }
bool Winter() { return GameManager::Instance && GameManager::Instance->Winter; }

float AngleBetween(const Vector3& a, const Vector3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    // A vector without length has no direction; 90 is what the walking code takes as level ground.
    if (la <= 0.f || lb <= 0.f) return 90.f;
    // Rounding can carry the quotient just past 1 or -1, where acos gives NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)));
}

// The footsteps must sound on: a paused source carries on where it stopped.
void StartIfSilent(AudioSource& source) {
    if (source.IsPlaying()) return;
    if (source.IsPaused()) source.UnPause();
    else source.Play();
}

} // namespace

void PlayerMotor::OnCreate() {
    Instance = this;
    // At creation, so the saved place holds before any start step reads it.
    if (LoadManager::Instance && LoadManager::Instance->LoadingGame) RestoreSavedPlace();
}

void PlayerMotor::OnStart() {
    // The name must match the one under which Describe registers the routine.
    StartRoutine("MainTimer");
    Player = &GetObject();
    lastStood = GetTransform().Position();
    // WalkingControl divides by SlopeAngle, so it must not keep its initial 0. 90 means level
    // ground until the first probe.
    SlopeAngle = 90.f;
    PlayerTemperatureFactor = 0.95f;
    PlayerAnimator = GetComponent<Animator>();
}

void PlayerMotor::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying an old one does not unhook
    // its successor.
    if (Instance == this) Instance = nullptr;
}

// Both outputs are left untouched when this returns false. The keys start with the letter of the
// side: "UPlayerPosX" with UnionFaction set or without a GameManager, otherwise "CPlayerPosX".
bool PlayerMotor::SavedPlace(Vector3& position, float& heading) {
    const bool soviet = !GameManager::Instance || GameManager::Instance->UnionFaction;
    const std::string side = soviet ? "U" : "C";
    // A missing key is no place at all: read as 0 it would put him under the ground at the origin.
    // Without its heading the place keeps the heading he has.
    for (const char* key : {"PlayerPosX", "PlayerPosY", "PlayerPosZ"})
        if (!Prefs::HasKey(side + key)) return false;
    position = {Prefs::GetFloat(side + "PlayerPosX"), Prefs::GetFloat(side + "PlayerPosY"),
                Prefs::GetFloat(side + "PlayerPosZ")};
    heading = Prefs::GetFloat(side + "PlayerRotY", heading);
    return true;
}

void PlayerMotor::RestoreSavedPlace() {
    Vector3 position;
    float heading = GetTransform().EulerAngles().y;
    if (!SavedPlace(position, heading)) return;
    Transform& t = GetTransform();
    t.SetPosition(position);
    // Only the heading is restored; pitch and roll become 0, so he stands upright.
    t.SetEulerAngles({0.f, heading, 0.f});
}

Routine PlayerMotor::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        // Looking through the binoculars keeps the tile he looked from.
        if (ActiveTool() != 5) TerrainTileUnderPlayer();
        const Vector3 p = GetTransform().Position();
        // The z test comes first: at x = 3000, z = -6000 the region is 1, not 2.
        Region = p.z < -5000.f ? 1 : p.x > 2000.f ? 2 : 0;
    }
}

void PlayerMotor::TerrainTileUnderPlayer() {
    const Transform& t = GetTransform();
    // The ray starts half a metre up and is 2 m long, so it reaches 1.5 m below his origin. When
    // it finds no terrain, as on a bridge or in the air, TerrainMain keeps the last tile.
    if (!Physics::Raycast(t.Position() + t.Up() * 0.5f, -t.Up(), RayHit, 2.f)) return;
    if (!RayHit.HitObject || RayHit.HitObject->Tag != "Terrain") return;
    auto* under = RayHit.HitObject->GetComponent<Terrain>();
    TerrainModManager* terrains = TerrainModManager::Instance;
    if (under && terrains && terrains->TerrainMain.Get() != under) terrains->TerrainMain = under;
}

void PlayerMotor::OnPhysicsStep() { SlopeProbe(); }

void PlayerMotor::SlopeProbe() {
    if (++raycastcounter < SlopeProbeSteps) return;
    raycastcounter = 0;
    const Transform& t = GetTransform();
    // The slope is measured against the direction behind him, so it depends on the way he faces:
    // the same hillside is uphill one way and downhill the other.
    const Vector3 back = -(Player ? Player->GetTransform().Forward() : t.Forward());
    const bool onGround = Physics::Raycast(t.Position(), {0.f, -1.f, 0.f}, RayHitDown, 1.5f);
    // On level ground the normal is at right angles to his back, which gives 90. Facing up a 20
    // degree slope the normal leans towards him and gives 70; facing down it gives 110.
    SlopeAngle = onGround ? AngleBetween(RayHitDown.Normal, back) : 90.f;
    PutBackIfOffTheGround(onGround);
}

// With nothing at all under him he has left the ground (off its edge, or through it) and would
// fall for ever: he is put back where he last stood. So too where the scene has a sea and he is in
// deep water (off a quay, down a beach): as every person of the battlefield, he is back on the last
// ground he stood on out of it, and never walks the sea floor. A seat in a machine holds him up on its
// own. onGround: the slope probe's short ray already found ground under his feet.
void PlayerMotor::PutBackIfOffTheGround(bool onGround) {
    Rigidbody* body = PlayerRigidbody.Get();
    Transform& t = GetTransform();
    // A kinematic body (seated or lying) or one with a parent is held in place by something else,
    // and a teleport would tear him out of it.
    if (!body || body->IsKinematic || t.Parent()) return;
    // Tested before onGround, because the sea floor is ground too and would otherwise become
    // lastStood. With the water level at 10 he is put back once he is below 9.5.
    if (WaterSurface::Instance && t.Position().y < WaterSurface::Level() - WadingDepth) {
        body->Teleport(lastStood, t.Rotation());
        body->SetVelocity(Vector3(0.f));
        return;
    }
    if (onGround) {
        lastStood = t.Position();
        return;
    }
    // From the hips, as his feet may sink a little into the ground.
    RaycastHit under;
    if (Physics::Raycast(t.Position() + Vector3(0.f, 0.5f, 0.f), {0.f, -1.f, 0.f}, under)) {
        // Measured from half a metre up, so ground within 1.5 m of his origin counts as stood on.
        // With ground further down he is falling or jumping: he is left to land, and lastStood
        // stays where it was.
        if (under.Distance <= 2.f) lastStood = t.Position();
        return;
    }
    body->Teleport(lastStood, t.Rotation());
    // Without this he would keep the speed of his fall at the new place.
    body->SetVelocity(Vector3(0.f));
}

// Sets only the two factors: walking force to three quarters, turning and looking to half. The
// AimMode flag that OnFrame tests is not touched here.
void PlayerMotor::AimModeOn() {
    AimModeSpeedWalkFactor = 0.75f;
    AimModeSpeedAimFactor = 0.5f;
}

void PlayerMotor::AimModeOff() {
    AimModeSpeedWalkFactor = 1.f;
    AimModeSpeedAimFactor = 1.f;
}

void PlayerMotor::RaycastMarkTarget() {
    if (!Head) return;
    const Transform& head = Head->GetTransform();
    // With nothing hit within 500 m the earlier mark stays as it was.
    if (!Physics::Raycast(head.Position(), head.Forward(), RayHitMarkTarget, 500.f)) return;
    if (ArtilleryManager* artillery = ArtilleryManager::Instance) {
        artillery->PlayerMarkPos = RayHitMarkTarget.Point;
        artillery->PlayerMarkPosActive = true;
    }
}

// The one place where head height, capsule and physics change together. A kinematic body does not
// answer to forces, so walking pushes have no effect until StandUp makes it dynamic again.
void PlayerMotor::Stance(float headY, float capsuleHeight, bool kinematic) {
    if (Head) Head->GetTransform().SetLocalPosition({0.f, headY, 0.f});
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->Height = capsuleHeight;
    if (PlayerRigidbody) PlayerRigidbody->IsKinematic = kinematic;
}

void PlayerMotor::SitDown() {
    Stance(-0.8f, 1.f, true);
    Seated = true;
}

void PlayerMotor::LieDown() {
    Stance(-0.8f, 1.f, true);
    LyingDown = true;
    // Tips the body a quarter turn about its x axis and keeps the heading, which StandUp reads
    // back when it sets him upright.
    GetTransform().SetEulerAngles({-90.f, GetTransform().EulerAngles().y, 0.f});
}

void PlayerMotor::SetFieldOfView(float degrees) {
    if (Camera* eye = Head ? Head->GetComponentInChildren<Camera>(true) : nullptr) eye->FieldOfView = degrees;
    if (CloudCam) CloudCam->FieldOfView = degrees;
}

void PlayerMotor::RightJoystickClick() {
    if (DrivingTank) {
        TankManager* tanks = TankManager::Instance;
        if (TankControl* tank = tanks && tanks->ActiveTank ? tanks->ActiveTank->GetComponentInParent<TankControl>() : nullptr)
            tank->FireShot();
        // Returns even when no tank was found, so a hand weapon does not fire while he drives. The
        // same holds for flying below.
        return;
    }
    if (Flying) {
        // A burst from the aircraft he flies, as its fire button gives.
        if (AirplaneUI::Instance) AirplaneUI::Instance->MachineGunFireButtonDownClick();
        return;
    }
    switch (ActiveTool()) {
    case 4:
        if (MusketToolControl::Instance) MusketToolControl::Instance->FireMusket();
        break;
    case 8:
    case 10:
        if (SuomiKP31UI::Instance) SuomiKP31UI::Instance->FireBurst();
        break;
    default: break;
    }
}

// Undoes both SitDown and LieDown. Only a lying man has his angles reset; a seated one keeps those
// he has.
void PlayerMotor::StandUp() {
    Stance(0.f, 1.8f, false);
    if (LyingDown) {
        GetTransform().SetEulerAngles({0.f, GetTransform().EulerAngles().y, 0.f});
        LyingDown = false;
    }
    Seated = false;
}

// --- every frame --------------------------------------------------------------------------------

void PlayerMotor::OnFrame() {
    const float dt = Time::DeltaTime();
    // The sticks are read before anything else, so the key handling and both controls work with
    // this frame's values.
    h = Input::GetAxis("Horizontal");
    hR = Input::GetAxis("HorizontalR");
    v = Input::GetAxis("Vertical");
    vR = Input::GetAxis("VerticalR");

    Keys();

    const Transform& t = GetTransform();
    PlayerPos = t.Position();
    PosX = PlayerPos.x;
    PosY = PlayerPos.y;
    PosZ = PlayerPos.z;
    RotationY = t.EulerAngles().y;

    // While he swims, Speed is not overwritten here and keeps the value it was last given.
    if (!Swimming && PlayerRigidbody) Speed = PlayerRigidbody->Speed();
    // A dead player's position and stick statics stay current, but his head animation, footsteps
    // and movement stop here.
    if (FromPlayerStats && FromPlayerStats->PlayerIsDead) return;

    if (HeadAnimator) {
        HeadAnimator->SetFloat("WalkSpeed", v);
        if (v == 0.f) HeadAnimator->SetBool("Walk", false);
        else if (!HeadAnimator->GetBool("Walk")) HeadAnimator->SetBool("Walk", true);
    }

    Footsteps(dt);

    const int tool = ActiveTool();
    // Tool 8 and AimMode lead to WalkingControl whatever the other flags say. Without them an
    // aiming man who is not mounted gets AimingControl, and a man lying down without aiming gets
    // neither.
    if ((!Mounted && !LyingDown && !Flying && !Aiming) || tool == 8 || AimMode) WalkingControl(dt);
    else if (Aiming && !Mounted) AimingControl(dt);
}

void PlayerMotor::Keys() {
    if (Flying && AirplaneUI::Instance) {
        if (Input::GetKeyDown("r")) AirplaneUI::Instance->RocketFireButtonClick();
        if (Input::GetKeyDown("b")) AirplaneUI::Instance->BombReleaseButtonClick();
    }
    GameMainUI* hud = GameMainUI::Instance;
    if (!hud) return;
    // The rifle panel goes first: while it is active the revolver keys are not read.
    if (hud->MusketUI && hud->MusketUI->ActiveSelf()) {
        // The rifle panel: "space" does nothing here.
        if (Input::GetKeyDown("r")) hud->MusketReloadButtonClick();
    } else if (hud->OfficerUI && hud->OfficerUI->ActiveSelf()) {
        if (Input::GetKeyDown("space")) hud->RevolverButtonDown();
        if (Input::GetKeyUp("space")) hud->RevolverButtonUp();
        if (Input::GetKeyDown("r")) hud->RevolverReloadButtonClick();
    }
}

// One audio source serves steps, skis, motorcycle and swimming, so pitch, volume and clip are set
// here by mode. OnSkiis outside winter means the motorcycle.
void PlayerMotor::Footsteps(float dt) {
    AudioSource* source = SoundManager::Instance ? SoundManager::Instance->FootStepsSource.Get() : nullptr;
    if (!source) return;
    const bool motorcycle = OnSkiis && !Winter();

    if (Swimming) source->Pitch = std::clamp(std::fabs(v), 0.5f, 1.f);
    else if (OnSkiis) source->Pitch = motorcycle ? v * 0.25f + 0.5f + Speed * 0.05f : Speed * 0.05f + 0.5f;
    else source->Pitch = Speed * 0.25f + 0.4f;

    if (!Swimming && !Mounted) {
        // Runs once on leaving the water. With Loop off the clip runs out, and StartIfSilent below
        // starts it again for as long as he moves.
        if (SwimSoundSet) {
            source->Loop = false;
            SwimSoundSet = false;
        }
        source->Volume = motorcycle ? Speed * 0.012f + 0.25f : Speed * 0.015f + 0.03f;
    }

    if (Speed < 0.1f && std::fabs(h) < 0.1f) {
        if (source->IsPlaying()) {
            source->Volume -= dt;
            if (source->Volume < 0.01f && !Swimming) source->Pause();
        }
    } else if (Speed < 0.1f) {
        // Turning on the spot.
        if (!motorcycle) source->Pitch = std::fabs(h);
        StartIfSilent(*source);
    } else {
        StartIfSilent(*source);
    }

    // The return comes before SkiSoundSet is touched, so a change of mode that happens while he is
    // mounted is still seen later and the clip is swapped then.
    if (Mounted || GetTransform().Position().y < -1.5f || !SoundClips::Instance) return;
    const SoundClips& clips = *SoundClips::Instance;
    // Playback is started again only if the source was sounding, so a swap at rest stays silent.
    const auto load = [source](const ClipRef& clip) {
        const bool playing = source->IsPlaying();
        source->Clip = clip;
        if (playing) source->Play();
    };
    // SkiSoundSet records which clip is loaded, so the swap happens once at each change and not on
    // every frame, which would keep restarting the sound.
    if (OnSkiis && !SkiSoundSet) {
        SkiSoundSet = true;
        load(Winter() ? clips.Skiing : clips.BMWR75_Idle);
    } else if (!OnSkiis && SkiSoundSet) {
        SkiSoundSet = false;
        load(clips.FootStepsGrassMarchLowMix);
    }
}

void PlayerMotor::WalkingControl(float dt) {
    if (h == 0.f && v == 0.f && hR == 0.f && vR == 0.f) return;
    Transform& t = GetTransform();
    Rigidbody* body = PlayerRigidbody.Get();

    // At a gun or a manned anti-tank rifle the right stick lays the weapon, not his body.
    if (!Sailing && !UsingCannon && !L39LahtiOperating) {
        const Vector3 angles = t.EulerAngles();
        float yaw = angles.y, roll = angles.z;
        // Degrees to turn this frame at full stick: with both factors at 1 that is 100 degrees a
        // second, and in aim mode 50.
        const float f = SkiingTurnSpeedFactor * AimModeSpeedAimFactor * dt * 100.f;
        // A sideways push, not given on skis. It is much stronger at low speed to get him moving:
        // in the legacy mode 74000 up to 2.5 m/s against 17000 above.
        const auto strafe = [&](float k) {
            if (body && !OnSkiis) body->AddForce(t.Right() * (h * dt * SpeedMultiplier * k));
        };
        const bool legacy = GameManager::Instance && GameManager::Instance->JoystickMode == 1;
        if (legacy) {
            // The left stick turns until the right stick is moved sideways; then it strafes.
            const bool rightTurns = std::fabs(hR) > 0.001f;
            if (rightTurns) strafe(Speed > 2.5f ? 17000.f : 18500.f * 4.f);
            const float turn = rightTurns ? hR : h;
            yaw += turn * f;
            roll = OnSkiis ? turn * Speed * -0.5f : 0.f;
        } else {
            strafe(Speed > 1.5f ? 17000.f * 1.12f : 18500.f * 4.f * 1.8f);
            if (OnSkiis) {
                yaw += hR * f * 1.5f;
                // He leans into the turn: full stick at 10 m/s gives a roll of 5 degrees.
                roll = hR * Speed * -0.5f;
            } else {
                const float deflection = std::fabs(hR);
                // The turn rate rises in steps with the stick, fine near the centre and quick at
                // the edge. With the factors at 1, 0.5 gives 50 degrees a second, 0.6 gives 75 and
                // full stick 275.
                const float band = deflection > 0.9f ? 2.75f : deflection > 0.75f ? 1.75f : deflection > 0.5f ? 1.25f : 1.f;
                yaw += hR * f * band;
                roll = 0.f;
            }
        }
        // The body's pitch is set to 0 each time, so looking up and down is left to Head alone.
        t.SetEulerAngles({0.f, yaw, roll});
        if (Head) {
            Transform& head = Head->GetTransform();
            head.SetLocalEulerAngles({head.LocalEulerAngles().x - 100.f * AimModeSpeedAimFactor * vR * dt, 0.f, 0.f});
        }
    }

    if (AimCorrecting) {
        const Vector3 angles = t.EulerAngles();
        const float pitch = angles.x;
        const float yaw = angles.y + SkiingTurnSpeedFactor * h * dt * 75.f;
        const auto nudgeHead = [this](float degrees) {
            if (!Head) return;
            Transform& head = Head->GetTransform();
            const Vector3 a = head.LocalEulerAngles();
            head.SetLocalEulerAngles({a.x + degrees, a.y, a.z});
        };
        // Angles run from 0 to 360, so a pitch of -20 reads as 340 and falls in the second band. A
        // pitch in neither band ends the correction.
        if (pitch > 1.f && pitch < 100.f) {
            t.SetEulerAngles({0.f, yaw, 0.f});
            nudgeHead(-1.f);
        } else if (pitch > 260.f && pitch < 359.f) {
            t.SetEulerAngles({0.f, yaw, angles.z});
            nudgeHead(1.f);
        } else {
            AimCorrecting = false;
        }
    }

    // From here on it is about moving along: a man seated, in a balloon or sailing can still turn
    // and look, but is not pushed.
    if (Seated || InBalloon || Sailing || !body) return;

    // At a SlopeAngle of 70 (uphill) s90 is 1.29 and a90 is 0.78; at 110 (downhill) they are 0.82
    // and 1.22. On foot the push is multiplied by s90 to make up for the climb, on skis by a90 so
    // that the hill brakes or carries him.
    const float s90 = 90.f / SlopeAngle;       // above 1 uphill
    const float a90 = SlopeAngle / 90.f;       // above 1 downhill
    const float walk = AimModeSpeedWalkFactor * CrouchSpeedWalkFactor;
    float factor = 0.f;
    bool onFootAhead = false;
    if (OnSkiis) {
        // The limits of 30 m/s ahead and 14 m/s back only stop the push; a slope may still carry
        // him faster.
        if (v > 0.f) factor = Speed < 30.f ? a90 * a90 * 30000.f : 0.f;
        else factor = Speed < 14.f ? a90 * 13000.f : 0.f;
    } else if (Swimming) {
        const bool airforce = GameManager::Instance && GameManager::Instance->ArmyBranchType == 4;
        factor = v > 0.f ? s90 * 10000.f * (airforce ? 1.25f : 1.f) : 8000.f;
    } else if (v <= 0.f) {
        factor = s90 * 22000.f * walk;
    } else if (MovingCannon) {
        factor = s90 * 17750.f;
    } else if (ReloadingMusket) {
        factor = s90 * 22000.f * walk;
    } else {
        // A standing soldier gets twice the push to get going.
        factor = s90 * 26000.f * walk * (Speed <= 2.f ? 2.f : 1.f);
        onFootAhead = true;
    }
    // A negative v turns the push backwards, and a centred stick gives none whatever the factor.
    if (factor != 0.f) body->AddForce(t.Forward() * (v * dt * SpeedMultiplier * factor));
    // Pushing but stuck against something: a hop over it.
    if (onFootAhead && v > 0.85f && Speed < 0.01f) body->AddForce(t.Up() * Random::Range(10000.f, 12500.f));
}

void PlayerMotor::AimingControl(float dt) {
    // Without a GameManager the sensitivity is 0, and the aim does not move.
    const float s = GameManager::Instance ? static_cast<float>(GameManager::Instance->SensitivityAim) : 0.f;
    Transform& t = GetTransform();
    const Vector3 angles = t.EulerAngles();
    const float pitch = angles.x, yaw = angles.y;
    const auto pitchHead = [&](float rate) {
        if (!Head) return;
        Transform& head = Head->GetTransform();
        head.SetLocalEulerAngles({head.LocalEulerAngles().x - rate * s * v * dt, 0.f, 0.f});
    };
    // The free range is 45 degrees either side of level, which in 0 to 360 angles means below 45
    // or above 315.
    if (pitch < 45.f || pitch > 315.f) {
        if (ActiveTool() == 7) {
            // The scope: slower, and the body stays level.
            pitchHead(1.5f);
            t.SetEulerAngles({0.f, yaw + 1.2f * s * h * dt, 0.f});
        } else {
            pitchHead(2.5f);
            // Here body and head both take the pitch, at the same rate, while the turn is a little
            // slower.
            t.SetEulerAngles({pitch - 2.5f * s * v * dt, yaw + 1.9f * s * h * dt, angles.z});
        }
    } else if ((pitch > 180.f && pitch <= 315.f && v > 0.f) || (pitch >= 45.f && pitch <= 180.f && v < 0.f)) {
        // Past the limit only a move back towards level is taken.
        pitchHead(2.5f);
        t.SetEulerAngles({0.f, yaw + 1.9f * s * h * dt, 0.f});
    }
}

// SpeedMultiplier starts at 0 in the class, so it needs a value through its registered field or no
// walking force acts. Speed, SlopeAngle and the two sound flags are not registered and start from
// their defaults.
void PlayerMotor::Describe(TypeInfo<PlayerMotor>& t) {
    t.Field("FromPlayerStats", &PlayerMotor::FromPlayerStats)
        .Field("Region", &PlayerMotor::Region)
        .Field("SpeedMultiplier", &PlayerMotor::SpeedMultiplier)
        .Field("PlayerRigidbody", &PlayerMotor::PlayerRigidbody)
        .Field("CloudCam", &PlayerMotor::CloudCam)
        .Field("AimModeSpeedWalkFactor", &PlayerMotor::AimModeSpeedWalkFactor)
        .Field("AimModeSpeedAimFactor", &PlayerMotor::AimModeSpeedAimFactor)
        .Field("SkiingTurnSpeedFactor", &PlayerMotor::SkiingTurnSpeedFactor)
        .Field("CrouchSpeedWalkFactor", &PlayerMotor::CrouchSpeedWalkFactor)
        .Field("Head", &PlayerMotor::Head)
        .Field("HeadAnimator", &PlayerMotor::HeadAnimator)
        .Field("PlayerTemperatureFactor", &PlayerMotor::PlayerTemperatureFactor)
        .Field("OrderMarkerCamera", &PlayerMotor::OrderMarkerCamera)
        .Field("MusketAudioSource", &PlayerMotor::MusketAudioSource)
        .Field("CommandDetectCol", &PlayerMotor::CommandDetectCol)
        .Field("Crouching", &PlayerMotor::Crouching)
        .Field("Aiming", &PlayerMotor::Aiming)
        .Field("AimMode", &PlayerMotor::AimMode)
        .Field("AimCorrecting", &PlayerMotor::AimCorrecting)
        .Field("UsingCannon", &PlayerMotor::UsingCannon)
        .Field("MovingCannon", &PlayerMotor::MovingCannon)
        .Field("ReloadingMusket", &PlayerMotor::ReloadingMusket)
        .Field("ReloadingRevolver", &PlayerMotor::ReloadingRevolver)
        .Field("Mounted", &PlayerMotor::Mounted)
        .Field("DrivingTank", &PlayerMotor::DrivingTank)
        .Field("DrivingSled", &PlayerMotor::DrivingSled)
        .Field("OnSkiis", &PlayerMotor::OnSkiis)
        .Field("Flying", &PlayerMotor::Flying)
        .Field("InBalloon", &PlayerMotor::InBalloon)
        .Field("Sailing", &PlayerMotor::Sailing)
        .Field("OnTrain", &PlayerMotor::OnTrain)
        .Field("InBunker", &PlayerMotor::InBunker)
        .Field("InHouse", &PlayerMotor::InHouse)
        .Field("L39LahtiCarried", &PlayerMotor::L39LahtiCarried)
        .Field("L39LahtiOperating", &PlayerMotor::L39LahtiOperating)
        .Field("Seated", &PlayerMotor::Seated)
        .Field("LyingDown", &PlayerMotor::LyingDown)
        .Field("Swimming", &PlayerMotor::Swimming);
    t.Method("AimModeOn", &PlayerMotor::AimModeOn)
        .Method("AimModeOff", &PlayerMotor::AimModeOff)
        .Method("RaycastMarkTarget", &PlayerMotor::RaycastMarkTarget)
        .Method("RightJoystickClick", &PlayerMotor::RightJoystickClick)
        .Method("SitDown", &PlayerMotor::SitDown)
        .Method("LieDown", &PlayerMotor::LieDown)
        .Method("StandUp", &PlayerMotor::StandUp);
    t.Routine("MainTimer", &PlayerMotor::MainTimer);
}

REGISTER_COMPONENT(PlayerMotor);
