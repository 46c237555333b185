#include "infantry/SoldierAI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "camp/BuildManager.h"
#include "frame/SoundClips.h"
#include "frame/SoundClipsFIN.h"
#include "frame/SoundClipsRUS.h"
#include "infantry/AmmoPoolAI.h"
#include "infantry/MusketProjectile.h"
#include "infantry/SoldierAT.h"
#include "infantry/SoldierCTRL.h"
#include "infantry/SoldierMotor.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "infantry/TargetList.Describe.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/SphereCollider.h"
#include "platform/TrailRenderer.h"
#include "platform/World.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "vehicles/TankControl.h"
#include "world/DayNightCycle.h"

namespace {

constexpr float LineOfSightRange = 250.f;     // metres
constexpr float RifleForce = 2000.f;
constexpr float AntiTankRifleForce = 30000.f;
constexpr float RocketForce = 5000.f;
constexpr int SideOneBulletLayer = 17;
constexpr int SideTwoBulletLayer = 18;

float SquaredDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

void SetAnimatorBool(SoldierMotor& body, const char* name, bool value) {
    if (Animator* a = body.HumanAnimator.Get()) a->SetBool(name, value);
}

void PlayOn(const Ref<AudioSource>& source, const ClipRef* clip) {
    if (clip && source) source->PlayOneShot(*clip);
}

// The rotation that looks from a point towards another, keeping the world's up.
Quaternion Facing(const Vector3& from, const Vector3& to) {
    const Vector3 look = to - from;
    if (glm::dot(look, look) < 1e-8f) return Quaternion(1.f, 0.f, 0.f, 0.f);
    const Vector3 dir = glm::normalize(look);
    const bool vertical = std::abs(dir.y) > 0.9999f;
    return glm::quatLookAtLH(dir, vertical ? Vector3(0, 0, 1) : Vector3(0, 1, 0));
}

// A turn of up to s degrees either way about each axis, three independent draws.
Quaternion Spread(float s) {
    const float x = Random::Range(-s, s);
    const float y = Random::Range(-s, s);
    const float z = Random::Range(-s, s);
    return Math::Euler(Vector3(x, y, z));
}

// A new object from a template at a pose, pushed once along its forward axis.
Object* Launch(const TemplateRef& source, const Vector3& position, const Quaternion& rotation, float force) {
    if (!source) return nullptr;
    Object* made = Instantiate(source, position, rotation);
    if (!made) return nullptr;
    if (Rigidbody* body = made->GetComponent<Rigidbody>()) body->AddForce(made->GetTransform().Forward() * force);
    return made;
}

} // namespace

// --- start-up ------------------------------------------------------------------------------------

// Enabling alone starts the timers: the first activation also brings the start step, and starting
// them there too would run a second copy of each, one main timer too many.
void SoldierAI::OnEnable() {
    StopAllRoutines();
    StartUp();
}

void SoldierAI::StartUp() {
    SoldierMotor* body = FromSoldierMotor.Get();
    UnitCTRLTimerTime = 12.f;
    StartRoutine("UnitCTRLTimer");
    StartRoutine("TurnRebelTimer");
    Invoke("StartMainTimer", Random::Range(0.f, 0.5f));
    StartRoutine("GrenadeReloadTimer");
    FixedFrameCount = Random::RangeInclusive(0, FramesBeforeTargetDetect);
    Invoke("DisableByPlayerRange", 0.1f);
    if (body && body->Artillerist) FramesBeforeTargetDetect = 300;
    DrawMaxTargetDistance();

    // The sphere reaches from 20 m behind the person to the range ahead; sized once, by the first range.
    if (SphereCollider* sphere = SoldierDetectCol.Get(); sphere && !DetectColSet) {
        const float ahead = MaxTargetDistance * 0.5f - 10.f;
        sphere->Center = Vector3(0.f, 0.f, ahead);
        sphere->Radius = MaxTargetDistance - ahead;
        DetectColSet = true;
    }

    // Drawn once per person: a redraw at every wake-up would turn a whole army into defenders.
    if (!defenderDrawn) {
        defenderDrawn = true;
        if (Random::Value() < (Faction == 1 ? 0.25f : 0.2f)) Defender = true;
    }
}

void SoldierAI::DrawMaxTargetDistance() {
    const SoldierMotor* body = FromSoldierMotor.Get();
    int low = 140, high = 160;
    if (body) {
        if (body->Sharpshooter && body->Vexo) low = 160, high = 175;
        else if (body->Sharpshooter) low = 225, high = 250;
        else if (body->AT_Infantry) low = 180, high = 200;
        else if (body->SMG_Infantry) low = 120, high = 140;
        else if (body->MG_Infantry) low = 130, high = 150;
    }
    MaxTargetDistance = static_cast<float>(Random::Range(low, high));
}

// A second "TurnRebelTimer" beside start-up's, each with its own chance, as the design has it.
void SoldierAI::StartMainTimer() {
    const SoldierCTRL* ctrl = FromSoldierCTRL.Get();
    if (!ctrl || ctrl->Disabled || !IsActiveAndEnabled()) return;
    StartRoutine("MainTimer");
    StartRoutine("TurnRebelTimer");
}

// --- the sensor pulse ----------------------------------------------------------------------------

// Live for one physics step in FramesBeforeTargetDetect: contacts arrive only in that step.
void SoldierAI::OnPhysicsStep() {
    const SoldierMotor* body = FromSoldierMotor.Get();
    if (body && body->Musician) return;
    Object* sensor = SoldierDetect.Get();
    if (++FixedFrameCount >= FramesBeforeTargetDetect) {
        if (sensor && !(body && (body->InFormation || body->InPrison))) sensor->SetActive(true);
        FixedFrameCount = 0;
    } else if (sensor && sensor->ActiveSelf()) {
        sensor->SetActive(false);
    }
}

// --- the main timer ------------------------------------------------------------------------------

Routine SoldierAI::MainTimer() {
    co_await Wait(MusketReloadTime);
    for (;;) {
        MusketReloadTime = 3.f;
        DayNightChange();
        CheckWarState();
        SoldierMotor* body = FromSoldierMotor.Get();
        if (body && !body->InFormation) {
            if (body->Artillerist) ArtilleristOperate();
            else StrategicObjectiveCheck();
        }
        if (body) {
            if (body->Opmode != 3) RetreatPostion = GetTransform().Position();
            if (body->Opmode != 4 && !body->Dead) {
                if (Targets.empty()) {
                    if (TargetDummies.empty()) StopAttack();
                    else if (!body->Musician) TargetDummyAttack();
                } else if (!body->Musician) {
                    TargetAnalysis();
                }
            }
        }
        co_await Wait(MusketReloadTime);
    }
}

Routine SoldierAI::GrenadeReloadTimer() {
    for (;;) {
        co_await Wait(30.f);
        if (Grenades < 1) Grenades = 2;
        const SoldierMotor* body = FromSoldierMotor.Get();
        if (body && body->AT_PanzerfaustInfantry && PanzerfaustRockets < 1) PanzerfaustRockets = 3;
    }
}

void SoldierAI::DayNightChange() {
    SoldierMotor* body = FromSoldierMotor.Get();
    const DayNightCycle* cycle = DayNightCycle::Instance;
    if (!body || !cycle || body->Artillerist || body->Musician) return;
    if (cycle->Night && !body->NightDetection) {
        body->NightDetection = true;
        ScaleSensor(0.5f);
    } else if (!cycle->Night && body->NightDetection) {
        body->NightDetection = false;
        ScaleSensor(2.f);
    }
}

void SoldierAI::ScaleSensor(float factor) {
    SphereCollider* sphere = SoldierDetectCol.Get();
    if (!sphere) return;
    sphere->Radius *= factor;
    sphere->Center = Vector3(0.f, 0.f, sphere->Center.z * factor);
}

void SoldierAI::CheckWarState() { WarWithQuelmira = MinistryOfForeignAffairsManager::CheckFactionWarState(Faction); }

// --- targets -------------------------------------------------------------------------------------

namespace {

// What a target object carries, found once per object: every brain's pass asks it of every
// target, and finding a component casts through the object's whole list. Kept by the object's
// handle slot, whose generation tells a reused slot from the object asked of.
struct KnownTarget {
    uint32_t Generation = 0;                   // 0: nothing kept (no live handle has generation 0)
    bool NoPerson = false;
    Ref<SoldierMotor> Person;
    bool TankAsked = false, NoTank = false;    // the object's own tank control
    std::size_t TankAskedOf = 0;               // of so many components: one added later is asked for
    Ref<TankControl> Tank;
};

std::vector<KnownTarget> known;                // by handle slot
constexpr uint32_t MostSlots = 1u << 22;       // beyond, asked each time rather than kept

// Room for a slot first asked of, or its entry made anew for the object now there: apart, so that
// asking of an object known already saves no registers and checks no first use.
[[gnu::noinline]] KnownTarget* Renewed(const Handle h) {
    if (h.Index >= known.size()) known.resize(std::max<std::size_t>(h.Index + 1, known.size() * 2));
    KnownTarget& k = known[h.Index];
    if (k.Generation != h.Generation) k = {h.Generation};
    return &k;
}

KnownTarget* Known(const Object& target) {
    const Handle h = target.SelfHandle();
    if (h.Index >= MostSlots) return nullptr;
    if (h.Index < known.size() && known[h.Index].Generation == h.Generation) return &known[h.Index];
    return Renewed(h);
}

// The person on a target not known to have one or not to have one, kept if known.
[[gnu::noinline]] SoldierMotor* FindPerson(const Object& target, KnownTarget* k) {
    SoldierMotor* person = target.GetComponent<SoldierMotor>();
    if (!k) return person;
    k->NoPerson = person == nullptr;
    k->Person = person;
    return person;
}

// The person behind a target (none for a vehicle).
SoldierMotor* PersonOf(const Object& target) {
    KnownTarget* k = Known(target);
    if (k) {
        if (k->NoPerson) return nullptr;
        if (SoldierMotor* person = k->Person.Get()) return person;
    }
    return FindPerson(target, k);
}

// The tank control on the target or the nearest above it, as GetComponentInParent finds it: the
// target's own is kept, its parents (which change as men board and leave) are asked each time.
TankControl* TankOf(const Object& target) {
    TankControl* own = nullptr;
    if (KnownTarget* k = Known(target)) {
        own = k->NoTank ? nullptr : k->Tank.Get();
        const std::size_t components = target.Components().size();
        if (!k->TankAsked || k->TankAskedOf != components || (!k->NoTank && !own)) {
            own = target.GetComponent<TankControl>();
            k->NoTank = own == nullptr;
            k->Tank = own;
            k->TankAsked = true;
            k->TankAskedOf = components;
        }
    } else {
        own = target.GetComponent<TankControl>();
    }
    if (own) return own;
    const Object* parent = target.GetTransform().Parent();
    return parent ? parent->GetComponentInParent<TankControl>() : nullptr;
}

bool IsLiveTarget(const Object* target) {
    if (!target) return false;
    if (const SoldierMotor* person = PersonOf(*target); person && !person->Dead) return true;
    const TankControl* tank = TankOf(*target);
    return tank && !tank->Destroyed;
}

// Each entry of the drop list takes the first entry of the same handle off the targets that is
// still there, as dropping them one by one in turn would, in one pass over the targets.
void DropListed(TargetList& targets, const std::vector<ObjectRef>& drop) {
    if (drop.empty()) return;
    static std::vector<uint64_t> keys;         // sorted, one per entry to drop
    static std::vector<bool> used;
    const auto key = [](const ObjectRef& r) {
        const Handle h = r.RawHandle();
        return static_cast<uint64_t>(h.Index) << 32 | h.Generation;
    };
    keys.clear();
    for (const ObjectRef& r : drop) keys.push_back(key(r));
    std::sort(keys.begin(), keys.end());
    used.assign(keys.size(), false);
    std::vector<ObjectRef>& list = targets.Entries();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const uint64_t k = key(list[i]);
        bool dropped = false;
        for (auto it = std::lower_bound(keys.begin(), keys.end(), k); it != keys.end() && *it == k && !dropped; ++it) {
            const std::size_t at = static_cast<std::size_t>(it - keys.begin());
            dropped = !used[at];
            used[at] = true;
        }
        if (!dropped) list[kept++] = list[i];
    }
    list.resize(kept);
}

} // namespace

void SoldierAI::TargetAnalysis() {
    struct Depth {
        SoldierAI& brain;
        explicit Depth(SoldierAI& b) : brain(b) {
            if (brain.analysisDepth++ == 0) brain.fireQueuedInPass = false;
        }
        ~Depth() { --brain.analysisDepth; }
    } depth(*this);
    SoldierMotor* body = FromSoldierMotor.Get();
    TargetDistance = 1000.f;
    TargetsToRemove.clear();

    // Morale under fire: many enemies in view wear a soldier down, unless a flag bearer is near.
    const int seen = static_cast<int>(Targets.size());
    const float k = Faction == 1 && seen > 15 ? 0.25f : Faction == 2 && seen > 10 ? 0.5f : 0.f;
    if (k > 0.f && body) {
        if (MusicianNear) body->Morale += 5.f;
        if (!body->FlagBearerNear) body->Morale = std::max(0.f, body->Morale - k * static_cast<float>(seen));
    }

    const bool antiTank = body && body->AT_Infantry;
    const float rangeSqr = MaxTargetDistance * MaxTargetDistance;
    // The count is read anew each round: an attack may drop its target and run an inner pass.
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        const ObjectRef entry = Targets[i];
        if (const Object* target = entry.Get(); IsLiveTarget(target)) {
            distance = SquaredDistance(target->GetTransform().Position(), GetTransform().Position());
            if (distance > rangeSqr) TargetsToRemove.push_back(entry);
        } else {
            distance = 1000.f;
            TargetsToRemove.push_back(entry);
        }
        // TargetDistance holds a squared distance after the first choice, and is squared again here.
        if (distance < TargetDistance * TargetDistance) {
            TargetDistance = distance;
            TargetMain = entry;
            if (antiTank) {
                AttackTarget();
            } else {
                if (Random::Value() < 0.4f) TargetMain = Targets[Random::Range(0, static_cast<int>(Targets.size()) - 1)];
                RaycastTargetLineOfSight();
                if (LineOfSight) AttackTarget();
            }
        }
    }
    DropListed(Targets, TargetsToRemove);

    if (antiTank) return;
    // A target that has left the range loses its place here, but its attack stops only at the next
    // cycle, which finds no targets.
    if (const Object* main = TargetMain.Get()) {
        if (SquaredDistance(main->GetTransform().Position(), GetTransform().Position()) > rangeSqr) TargetMain = {};
    } else {
        StopAttack();
    }
}

// A ray from eye height to the target's chest; blocked by a hill or a friend, it clears the sight.
void SoldierAI::RaycastTargetLineOfSight() {
    const Object* target = TargetMain.Get();
    if (!target) return;
    const Transform& own = GetTransform();
    const Transform& aim = target->GetTransform();
    const Vector3 origin = own.Position() + own.Up() * 1.6f;
    targetvector = aim.Position() + aim.Up() * 1.f - origin;
    // The first hit lies at the target's chest or before it, so the ray first goes a little past
    // it: what it meets there is what the whole ray meets first, for half the ground walked.
    // Only a ray that meets nothing so far goes on to the full range.
    const float pastTarget = glm::length(targetvector) + 2.f;
    const bool near = pastTarget < LineOfSightRange && Physics::Raycast(origin, targetvector, RaycastTargetHit, pastTarget);
    if (!near && !Physics::Raycast(origin, targetvector, RaycastTargetHit, LineOfSightRange)) return;
    // Interned tags: each compare is one of pointers; made together, they are one first-use check.
    static const struct {
        TagName North{"SoldierN"}, South{"SoldierS"}, Tank{"Tank"}, Horse{"Horse"}, Player{"Player"}, None;
    } tags;
    const TagName& tag = RaycastTargetHit.HitObject ? RaycastTargetHit.HitObject->Tag : tags.None;
    LineOfSight =
        tag == (Faction == 1 ? tags.North : tags.South) || tag == tags.Tank || tag == tags.Horse || tag == tags.Player;
}

bool SoldierAI::TargetIsDeadOrBodiless() const {
    const Object* target = TargetMain.Get();
    const SoldierMotor* person = target ? PersonOf(*target) : nullptr;
    return !person || person->Dead;
}

bool SoldierAI::BodyDead() const {
    const SoldierMotor* body = FromSoldierMotor.Get();
    return body && body->Dead;
}

void SoldierAI::AttackTarget() {
    Object* target = TargetMain.Get();
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!target || !body) return;

    GrenadeRange = Random::Range(BayonetRange, Faction == 1 ? 25.f : 20.f);
    BayonetRange = Faction == 1 ? Random::Range(6.f, 8.f) : Random::Range(6.f, 12.f);
    if (body->Civilian) Show(body->Musket, true);

    static const TagName playerTag("Player"), tankTag("Tank");
    const bool player = target->Tag == playerTag;
    const bool tank = target->Tag == tankTag;
    // Looked up by name only where the choice needs it.
    const auto kneeling = [&] {
        const Animator* animator = body->HumanAnimator.Get();
        return animator && animator->GetBool("AimCrouching");
    };

    auto fire = [&] {
        body->Opmode2();
        if (body->AT_PanzerfaustInfantry) Invoke("PanzerfaustFire", 2.f);
        else QueueFireMusket();
    };
    auto charge = [&] {
        body->Opmode3();
        BayonetCharge();
        BayonetChargeSoundStd();
    };
    auto toss = [&] { Invoke("ThrowHandgrenade", 1.f); };
    auto drop = [&] {
        if (auto it = std::find(Targets.begin(), Targets.end(), TargetMain); it != Targets.end()) Targets.erase(it);
        TargetAnalysis();
    };

    // TargetDistance belongs to the entry chosen last in the pass, which need not be TargetMain.
    const float grenadeSqr = GrenadeRange * GrenadeRange;
    const float bayonetSqr = BayonetRange * BayonetRange;
    if (TargetDistance <= grenadeSqr && (Grenades < 1 || TargetDistance < bayonetSqr)) {   // close
        if (player) kneeling() ? fire() : charge();
        else if (tank) return;
        else if (TargetIsDeadOrBodiless()) drop();
        else kneeling() ? fire() : charge();
    } else if (TargetDistance <= grenadeSqr) {                                            // grenade zone
        if (player) kneeling() ? fire() : toss();
        else if (TargetIsDeadOrBodiless()) drop();
        else kneeling() ? fire() : toss();
    } else if (player) {                                                                  // far
        fire();
    } else if (!tank) {
        if (TargetIsDeadOrBodiless()) {
            drop();
        } else if (Random::Value() <= 0.7f && !kneeling() && !body->MusketLoaded) {
            charge();
        } else {
            fire();
            BattleCry();
        }
    } else if (Faction == 1 || Faction == 2) {
        const float tankSqr = SquaredDistance(target->GetTransform().Position(), GetTransform().Position());
        if (Faction == 1 && body->AT_Infantry) {
            body->Opmode2();
            Invoke("FireAT", 2.f);
        } else if (Faction == 1 && body->AT_PanzerfaustInfantry) {
            if (tankSqr >= 144.f) {
                body->Opmode2();
                Invoke("PanzerfaustFire", 2.f);
            } else {
                toss();
            }
        } else if (Grenades >= 1 && tankSqr < 1600.f) {
            toss();
        }
    }
}

// An attack's shot, two seconds on. A pass attacks each target it sees in turn, each asking for
// the shot at the same moment: the first of those calls that finds the rifle loaded and aimed
// fires and cancels the rest, and a call that does not find it so changes nothing, nor does
// anything between them at that moment make it so. So a pass asks once; nothing in a pass
// cancels the call it asked for.
void SoldierAI::QueueFireMusket() {
    if (analysisDepth > 0 && fireQueuedInPass) return;
    fireQueuedInPass = analysisDepth > 0;
    Invoke("FireMusket", 2.f);
}

// 30 % of the shots at a far person come with a shout.
void SoldierAI::BattleCry() {
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!body || Random::Value() <= 0.6f || Random::Value() <= 0.25f) return;
    const ClipRef* clip = nullptr;
    if (Faction == 1) {
        const int draw = Random::RangeInclusive(0, 11);
        if (const SoundClipsFIN* fin = SoundClipsFIN::Instance) {
            const ClipRef* table[] = {nullptr, &fin->Attack, &fin->infantrySpotted, &fin->EnemySpotted, &fin->OpenFire,
                                      &fin->Russians, &fin->Perkele, &fin->Satana,
                                      nullptr,   // ... the song-title clip: the Finnish registry has none yet
                                      &fin->ForTheFatherland, &fin->Go, &fin->PerkeleSatanaOldMan};
            clip = table[draw];
        }
    } else {
        const int draw = Random::RangeInclusive(0, 14);
        if (draw == 14) {
            if (const SoundClips* clips = SoundClips::Instance) clip = &clips->DeepScream1;
        } else if (const SoundClipsRUS* rus = SoundClipsRUS::Instance) {
            const ClipRef* table[] = {nullptr, &rus->Attack1, &rus->Attack2, &rus->Attack3, &rus->EnemySpotted1,
                                      &rus->EnemySpotted2, &rus->OpenFire1, &rus->OpenFire2, &rus->OpenFire3,
                                      &rus->Finnish1, &rus->ForMotherRussia1, &rus->infantrySpotted1,
                                      &rus->DavaiDavai1, &rus->Go1};
            clip = table[draw];
        }
    }
    PlayOn(body->MainAudioSource, clip);
}

void SoldierAI::StopAttack() {
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!body) return;
    if (body->Civilian) Show(body->Musket, false);
    if (body->Opmode != 2) return;
    body->Opmode0();
    body->StopAiming();
    GetTransform().SetLocalRotation(Quaternion(1.f, 0.f, 0.f, 0.f));
    TargetMain = {};
}

void SoldierAI::TargetDummyAttack() {
    if (TargetDummies.empty()) return;
    TargetMain = TargetDummies.front();
    if (SoldierMotor* body = FromSoldierMotor.Get()) body->Opmode2();
    Invoke("FireMusket", 2.f);
    Invoke("RemoveTargetDummyTarget", 4.f);
}

void SoldierAI::RemoveTargetDummyTarget() {
    TargetDummies.clear();
    StopAttack();
}

// --- weapons -------------------------------------------------------------------------------------

void SoldierAI::FireMusket() {
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!body || body->Dead || !body->MusketLoaded || !body->Aiming) return;
    RaycastTargetLineOfSight();

    const SoundClips* clips = SoundClips::Instance;
    if (AudioSource* source = body->MusketAudioSource.Get(); source && source->IsActiveAndEnabled()) {
        source->Pitch = Random::Range(0.98f, 1.f);
        const ClipRef* shot = nullptr;
        if (clips) {
            if (body->SMG_Infantry) shot = &clips->SuomiKp31Burst3xShort;
            else if (body->MG_Infantry) shot = Random::Value() <= 0.25f ? &clips->DP27SingleShotShort : &clips->DP27Burst3XLong;
            else shot = &clips->MosinNagantSingleShot;
        }
        if (shot) source->PlayOneShot(*shot);
    }
    CancelInvoke("FireMusket");

    // An empty pool loses this shot (the pool grows for the next); the rifle stays loaded.
    ::MusketProjectile* bullet = AmmoPoolAI::Instance ? AmmoPoolAI::Instance->GetRifleBullet() : nullptr;
    MusketProjectile = bullet;
    if (!bullet) return;
    Object& round = bullet->GetObject();
    bullet->ReadyForAmmoPoolAI = false;
    bullet->ProjectileFiredAmmoPoolAI();
    round.SetLayer(Soviet ? SideTwoBulletLayer : SideOneBulletLayer);
    round.SetActive(true);

    float spread = 0.f;
    if (Faction == 2) spread = body->Sharpshooter ? 0.3f : body->MG_Infantry ? 0.7f : 0.5f;
    else if (Faction == 1)
        spread = body->Sharpshooter ? (body->Vexo ? 0.15f : 0.25f) : body->SMG_Infantry ? 0.6f : 0.4f;
    const Object* musket = body->Musket.Get();
    const Transform& muzzle = musket ? musket->GetTransform() : GetTransform();
    const Vector3 position = muzzle.Position() + muzzle.Forward();
    const Quaternion rotation = spread > 0.f ? muzzle.Rotation() * Spread(spread) : muzzle.Rotation();
    if (Rigidbody* rb = bullet->ProjectileRigidbody.Get()) {
        rb->Teleport(position, rotation);
        rb->WakeUp();
    } else {
        round.GetTransform().SetPositionAndRotation(position, rotation);
    }
    if (TrailRenderer* trail = bullet->TrailRenderer.Get()) trail->SetEnabled(true);
    if (Rigidbody* rb = bullet->ProjectileRigidbody.Get()) rb->AddForce(round.GetTransform().Forward() * RifleForce);
    if (CommandedByPlayer) bullet->ShotBySoldierUnderCommand = true;
    if (body->Vexo) bullet->ShotByVexo = true;

    Show(body->MusketFireParticles, true);
    Show(body->MusketSmokeCloudParticles, true);
    Invoke("MusketFireParticleOff", 0.35f);
    Invoke("MusketSmokeCloudParticleOff", 5.f);

    // Automatic weapons and the sniper hero fire on in bursts and never need a reload.
    float again = 0.f;
    if (body->SMG_Infantry) again = Random::Value() > 0.2f ? 0.2f : 0.f;
    else if (body->MG_Infantry) again = Random::Value() > 0.25f ? 0.3f : 0.f;
    else if (body->Vexo) again = Random::Value() > 0.6f ? 1.f : 0.f;
    else {
        Invoke("MusketReloaded", 2.f);
        Invoke("ReloadSound", 0.5f);
        body->MusketLoaded = false;
        SetAnimatorBool(*body, "MusketLoaded", false);
        return;
    }
    if (again > 0.f) {
        Invoke("FireMusket", again);
        body->MusketLoaded = true;
    }
}

void SoldierAI::MusketReloaded() {
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!body) return;
    body->MusketLoaded = true;
    SetAnimatorBool(*body, "MusketLoaded", true);
}

void SoldierAI::ReloadSound() {
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!body || Random::Value() <= 0.6f) return;
    const int draw = Random::RangeInclusive(0, 4);
    const ClipRef* clip = nullptr;
    if (Faction == 1) {
        if (const SoundClipsFIN* fin = SoundClipsFIN::Instance) {
            const ClipRef* table[] = {&fin->Reloading, &fin->EnemySpotted, &fin->Attack, &fin->ForTheFatherland, &fin->Russians};
            clip = table[draw];
        }
    } else if (const SoundClipsRUS* rus = SoundClipsRUS::Instance) {
        const ClipRef* table[] = {&rus->Reloading1, &rus->Reloading2, &rus->EnemySpotted2, &rus->Attack2, &rus->ForMotherRussia3};
        clip = table[draw];
    }
    PlayOn(body->MainAudioSource, clip);
}

void SoldierAI::FireAT() {
    SoldierMotor* body = FromSoldierMotor.Get();
    SoldierAT* kit = RefSoldierAT.Get();
    if (!kit || !body || body->Dead || !body->Aiming) return;
    RaycastTargetLineOfSight();
    if (AudioSource* source = body->MusketAudioSource.Get(); source && source->IsActiveAndEnabled()) {
        source->Pitch = Random::Range(1.1f, 1.15f);
        if (const SoundClips* clips = SoundClips::Instance) source->PlayOneShot(clips->CannonFire);
    }
    CancelInvoke("FireAT");

    // The shell itself (its flight and hit) is the artillery's; an unset template fires nothing.
    const Object* musket = body->Musket.Get();
    const Transform& muzzle = musket ? musket->GetTransform() : GetTransform();
    const Quaternion rotation = muzzle.Rotation() * Spread(0.15f);
    kit->L39Projectile = Launch(kit->L39ProjectilePrefab, muzzle.Position() + muzzle.Forward() * 1.5f, rotation,
                                AntiTankRifleForce);

    Show(body->MusketFireSmoke, true);
    Show(body->MusketFireParticles, true);
    Show(body->MusketSmokeCloudParticles, true);
    Invoke("MusketSmokeParticleOff", 2.f);
    Invoke("MusketFireParticleOff", 1.f);
    Invoke("MusketSmokeCloudParticleOff", 5.f);
    kit->AntiTankGunIsReady = false;
    SetAnimatorBool(*body, "MusketLoaded", false);
    Invoke("L39ATReloaded", 6.f);
}

void SoldierAI::L39ATReloaded() {
    if (SoldierAT* kit = RefSoldierAT.Get()) kit->AntiTankGunIsReady = true;
    if (SoldierMotor* body = FromSoldierMotor.Get()) SetAnimatorBool(*body, "MusketLoaded", true);
}

void SoldierAI::MusketFireParticleOff() {
    if (const SoldierMotor* body = FromSoldierMotor.Get()) Show(body->MusketFireParticles, false);
}

void SoldierAI::MusketSmokeParticleOff() {
    if (const SoldierMotor* body = FromSoldierMotor.Get()) Show(body->MusketFireSmoke, false);
}

void SoldierAI::MusketSmokeCloudParticleOff() {
    if (const SoldierMotor* body = FromSoldierMotor.Get()) Show(body->MusketSmokeCloudParticles, false);
}

// The grenade's flight and blast are its template's; an unset template throws nothing.
void SoldierAI::ThrowHandgrenade() {
    CancelInvoke("ThrowHandgrenade");
    const Object* target = TargetMain.Get();
    if (!target || BodyDead()) return;
    --Grenades;   // may go below 0: the refill timer restores 2
    Transform& own = GetTransform();
    const Vector3 aim = target->GetTransform().Position();
    own.SetRotation(Facing(own.Position(), aim));
    const float d = glm::length(aim - own.Position());
    const Vector3 from = own.Position() + own.Forward() + own.Up();
    const Quaternion upward = Math::Euler(Vector3(-45.f, own.EulerAngles().y, 0.f));
    HandGrenade = Launch(Faction == 1 ? HandGrenadeRains : HandGrenadeKetchum, from, upward, 3.f * d + 500.f);
    if (Random::Value() < 0.5f)
        if (const SoldierMotor* body = FromSoldierMotor.Get(); body && SoundClips::Instance)
            PlayOn(body->MainAudioSource, &SoundClips::Instance->WatchOut);
}

void SoldierAI::PanzerfaustFire() {
    CancelInvoke("PanzerfaustFire");
    const Object* target = TargetMain.Get();
    SoldierMotor* body = FromSoldierMotor.Get();
    if (PanzerfaustRockets <= 0 || !target || !body || body->Dead) return;
    --PanzerfaustRockets;
    Transform& own = GetTransform();
    own.SetRotation(Facing(own.Position(), target->GetTransform().Position()));
    const Object* musket = body->Musket.Get();
    const Transform& muzzle = musket ? musket->GetTransform() : own;
    const float pitch = static_cast<float>(Random::RangeInclusive(-12, -6));
    const Quaternion rotation = Math::Euler(Vector3(pitch, own.EulerAngles().y, 0.f));
    if (const BuildManager* build = BuildManager::Instance)
        HandGrenade = Launch(build->PanzerfaustRocket60, muzzle.Position() + muzzle.Forward(), rotation, RocketForce);
    if (Random::Value() > 0.8f && SoundClips::Instance) PlayOn(body->MainAudioSource, &SoundClips::Instance->WatchOut);
}

void SoldierAI::BayonetCharge() {
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!body) return;
    body->Aiming = false;
    SetAnimatorBool(*body, "Aim", false);
    if (const Object* target = TargetMain.Get()) Waypoint = target->GetTransform().Position();
    SetAnimatorBool(*body, "BayonetCharge", true);
    body->BayonetCharge = true;
    Invoke("StopBayonetCharge", static_cast<float>(Random::RangeInclusive(4, 5)));
    Show(body->BayonetDmgCol, true);
    Invoke("BayonetChargeWaypointUpdate", 2.f);
}

// Aimed once more, two seconds into the charge.
void SoldierAI::BayonetChargeWaypointUpdate() {
    if (const Object* target = TargetMain.Get()) Waypoint = target->GetTransform().Position();
}

void SoldierAI::StopBayonetCharge() {
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!body) return;
    SetAnimatorBool(*body, "BayonetCharge", false);
    body->BayonetCharge = false;
    Show(body->BayonetDmgCol, false);
}

void SoldierAI::BayonetChargeSoundStd() {
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!body || Random::Value() <= 0.4f) return;
    const SoundClips* clips = SoundClips::Instance;
    const ClipRef* clip = nullptr;
    if (Faction == 1) {
        const int draw = Random::RangeInclusive(0, 7);
        if (draw == 3) clip = clips ? &clips->DeepScream1 : nullptr;
        else if (const SoundClipsFIN* fin = SoundClipsFIN::Instance) {
            const ClipRef* table[] = {&fin->Perkele, &fin->Satana, &fin->Attack, nullptr,
                                      &fin->Charge, &fin->ForTheFatherland, &fin->OpenFire, &fin->Go};
            clip = table[draw];
        }
    } else {
        const int draw = Random::RangeInclusive(0, 13);
        if (draw <= 1) clip = clips ? (draw == 0 ? &clips->DeepScream1 : &clips->DeepScream2) : nullptr;
        else if (const SoundClipsRUS* rus = SoundClipsRUS::Instance) {
            const ClipRef* table[] = {nullptr, nullptr, &rus->Charge1, &rus->Charge2, &rus->Charge3,
                                      &rus->ForMotherRussia1, &rus->ForMotherRussia2, &rus->Urrah1, &rus->DavaiDavai2,
                                      &rus->GoGoGo1, &rus->Go1, &rus->Go2, &rus->OpenFire1, &rus->EnemySpotted2};
            clip = table[draw];
        }
    }
    PlayOn(body->MainAudioSource, clip);
}

// Animation events: the rifle changes hands.
namespace {

void PutInHand(const ObjectRef& musket, const ObjectRef& hand, const Vector3& position, const Vector3& degrees) {
    Object* rifle = musket.Get();
    Object* holder = hand.Get();
    if (!rifle || !holder) return;
    Transform& t = rifle->GetTransform();
    t.SetParent(holder, false);
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(degrees);
}

} // namespace

void SoldierAI::MusketToLeftHand() {
    if (const SoldierMotor* body = FromSoldierMotor.Get())
        PutInHand(body->Musket, body->LeftHand, Vector3(-0.33f, 0.2f, 0.015f), Vector3(105.f, 50.f, 335.f));
}

void SoldierAI::MusketToRightHand() {
    if (const SoldierMotor* body = FromSoldierMotor.Get())
        PutInHand(body->Musket, body->RightHand, Vector3(-0.316f, -0.235f, -0.017f), Vector3(254.4f, 94.8f, 156.4f));
}

// --- scene data ----------------------------------------------------------------------------------

void SoldierAI::Describe(TypeInfo<SoldierAI>& t) {
    t.Field("FromSoldierMotor", &SoldierAI::FromSoldierMotor)
        .Field("RefSoldierAT", &SoldierAI::RefSoldierAT)
        .Field("FromSoldierCTRL", &SoldierAI::FromSoldierCTRL)
        .Field("Soviet", &SoldierAI::Soviet)
        .Field("CommandedByPlayer", &SoldierAI::CommandedByPlayer)
        .Field("FixedFrameCount", &SoldierAI::FixedFrameCount)
        .Field("SoldierDetect", &SoldierAI::SoldierDetect)
        .Field("SoldierDetectCol", &SoldierAI::SoldierDetectCol)
        .Field("MusicianDetect", &SoldierAI::MusicianDetect)
        .Field("DisableRange", &SoldierAI::DisableRange)
        .Field("DisableRangeVisible", &SoldierAI::DisableRangeVisible)
        .Field("Waypoint", &SoldierAI::Waypoint)
        .Field("Defender", &SoldierAI::Defender)
        .Field("TargetMain", &SoldierAI::TargetMain)
        .Field("Targets", &SoldierAI::Targets)
        .Field("TargetDummies", &SoldierAI::TargetDummies)
        .Field("MaxTargetDistance", &SoldierAI::MaxTargetDistance)
        .Field("TargetDistance", &SoldierAI::TargetDistance)
        .Field("DistanceToObjectiveSqr", &SoldierAI::DistanceToObjectiveSqr)
        .Field("MusketReloadTime", &SoldierAI::MusketReloadTime)
        .Field("FramesBeforeTargetDetect", &SoldierAI::FramesBeforeTargetDetect)
        .Field("MusketProjectile", &SoldierAI::MusketProjectile)
        .Field("HandGrenadeRains", &SoldierAI::HandGrenadeRains)
        .Field("HandGrenadeKetchum", &SoldierAI::HandGrenadeKetchum)
        .Field("HandGrenade", &SoldierAI::HandGrenade)
        .Field("Grenades", &SoldierAI::Grenades)
        .Field("PanzerfaustRockets", &SoldierAI::PanzerfaustRockets)
        .Field("Faction", &SoldierAI::Faction)
        .Field("WarWithQuelmira", &SoldierAI::WarWithQuelmira)
        .Field("StrongholdNear", &SoldierAI::StrongholdNear)
        .Field("Stronghold", &SoldierAI::Stronghold)
        .Field("RetreatPostion", &SoldierAI::RetreatPostion)
        .Field("MusicianNear", &SoldierAI::MusicianNear)
        .Field("PoliceOfficerCriminalTarget", &SoldierAI::PoliceOfficerCriminalTarget)
        .Field("LineOfSight", &SoldierAI::LineOfSight)
        .Field("GrenadeRange", &SoldierAI::GrenadeRange)
        .Field("BayonetRange", &SoldierAI::BayonetRange)
        .Field("CannonCrewPos", &SoldierAI::CannonCrewPos)
        .Field("DisplayText", &SoldierAI::DisplayText)
        .Field("DisplayStateText", &SoldierAI::DisplayStateText)
        .Field("Campfire", &SoldierAI::Campfire)
        .Field("Rebel", &SoldierAI::Rebel)
        .Field("UnitCTRLTimerTime", &SoldierAI::UnitCTRLTimerTime)
        .Field("DetectColSet", &SoldierAI::DetectColSet)
        .Routine("MainTimer", &SoldierAI::MainTimer)
        .Routine("GrenadeReloadTimer", &SoldierAI::GrenadeReloadTimer)
        .Routine("TurnRebelTimer", &SoldierAI::TurnRebelTimer)
        .Routine("UnitCTRLTimer", &SoldierAI::UnitCTRLTimer)
        .Method("StrategicObjectiveCheck", &SoldierAI::StrategicObjectiveCheck)
        .Method("ArtilleristOperate", &SoldierAI::ArtilleristOperate)
        .Method("BuildCampFire", &SoldierAI::BuildCampFire)
        .Method("DisableByPlayerRange", &SoldierAI::DisableByPlayerRange)
        .Method("DisableSoldierImplement", &SoldierAI::DisableSoldierImplement)
        .Method("StartMainTimer", &SoldierAI::StartMainTimer)
        .Method("DayNightChange", &SoldierAI::DayNightChange)
        .Method("CheckWarState", &SoldierAI::CheckWarState)
        .Method("TargetAnalysis", &SoldierAI::TargetAnalysis)
        .Method("AttackTarget", &SoldierAI::AttackTarget)
        .Method("RaycastTargetLineOfSight", &SoldierAI::RaycastTargetLineOfSight)
        .Method("StopAttack", &SoldierAI::StopAttack)
        .Method("TargetDummyAttack", &SoldierAI::TargetDummyAttack)
        .Method("RemoveTargetDummyTarget", &SoldierAI::RemoveTargetDummyTarget)
        .Method("FireMusket", &SoldierAI::FireMusket)
        .Method("FireAT", &SoldierAI::FireAT)
        .Method("ThrowHandgrenade", &SoldierAI::ThrowHandgrenade)
        .Method("PanzerfaustFire", &SoldierAI::PanzerfaustFire)
        .Method("MusketReloaded", &SoldierAI::MusketReloaded)
        .Method("ReloadSound", &SoldierAI::ReloadSound)
        .Method("L39ATReloaded", &SoldierAI::L39ATReloaded)
        .Method("MusketFireParticleOff", &SoldierAI::MusketFireParticleOff)
        .Method("MusketSmokeParticleOff", &SoldierAI::MusketSmokeParticleOff)
        .Method("MusketSmokeCloudParticleOff", &SoldierAI::MusketSmokeCloudParticleOff)
        .Method("BayonetCharge", &SoldierAI::BayonetCharge)
        .Method("BayonetChargeSoundStd", &SoldierAI::BayonetChargeSoundStd)
        .Method("BayonetChargeWaypointUpdate", &SoldierAI::BayonetChargeWaypointUpdate)
        .Method("StopBayonetCharge", &SoldierAI::StopBayonetCharge)
        .Method("MusketToLeftHand", &SoldierAI::MusketToLeftHand)
        .Method("MusketToRightHand", &SoldierAI::MusketToRightHand);
}

REGISTER_COMPONENT(SoldierAI);
