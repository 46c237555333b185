/*
 * Carries a thrown charge from flight to blast. A contact first deals its direct harm or crater by
 * GrenadeType, then calls ExplodeShell, which spawns the blast and effects, stops the body and
 * hides it. The Exploded flag, set there, turns later contacts away. The hidden object lives on
 * until its 15 s are up, and each spawned object has its own removal time, so neither depends on
 * the other.
 */
#include "infantry/HandGrenade.h"

#include "artillery/CannonShellDmgCol.h"
#include "artillery/DestructionControl.h"
#include "camp/HouseControl.h"
#include "frame/SoundClips.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "vehicles/TankControl.h"
#include "world/TerrainCraterManager.h"

namespace {

constexpr float SpinDegreesPerSecond = 50.f;
constexpr float LifeSeconds = 15.f;

bool Heavy(int type) { return type >= 5 && type <= 7; }
bool FireBomb(int type) { return type == 3 || type == 4; }

// Types outside both groups, fire bombs included, fall to the last range, so a direct hit costs a
// vehicle at least 20 whatever the type.
int VehicleDamage(int type) {
    if (type == 1 || type == 2) return Random::RangeInclusive(20, 49);
    if (Heavy(type)) return Random::RangeInclusive(40, 119);
    return Random::RangeInclusive(20, 39);
}

void Drop(ObjectRef& made) {
    // The reference may be empty, either because nothing was spawned or because RemoveIn's removal
    // came first; then there is nothing to do.
    if (Object* object = made.Get()) Destroy(object);
}

// Removes what the explosion made at its time, as the grenade's own delayed call does, but also
// when the grenade goes first: one that explodes late in its 15 s would leave its smoke and fire.
void RemoveIn(const ObjectRef& made, float seconds) {
    // A grenade exploding 12 s after its start is gone at 15, while its smoke is due to go at 22;
    // this timer belongs to the smoke, so it still runs.
    if (Object* object = made.Get()) Destroy(object, seconds);
}

} // namespace

// Counted from the start, not from the blast, so a grenade that touches nothing is removed as
// well.
void HandGrenade::OnStart() { Invoke("SelfDestruct", LifeSeconds); }

void HandGrenade::OnFrame() {
    Transform& own = GetTransform();
    Vector3 angles = own.EulerAngles();
    // Scaled by the frame time so the tumble has the same speed at any frame rate: a 0.02 s frame
    // turns it by 1 degree.
    angles.x += SpinDegreesPerSecond * Time::DeltaTime();
    own.SetEulerAngles(angles);
}

// Only the contact that explodes the grenade harms what it touched: a spent one lies still and
// must not keep wearing down a tank or a house it rests against.
void HandGrenade::OnCollisionEnter(const Collision& collision) {
    Object& other = collision.GetObject();
    const std::string& tag = other.Tag;
    if (tag == "Terrain" || tag == "EarthWorks") {
        // Must be noted before ExplodeShell, which needs the ground to look for trees near a fire
        // bomb. A surface without a Terrain above it leaves the earlier one in place.
        if (Terrain* ground = other.GetComponentInParent<Terrain>()) TerrainHit = ground;
        if (Exploded) return;
        TerrainCraterManager* craters = TerrainCraterManager::Instance;
        Terrain* ground = TerrainHit.Get();
        // If the crater manager or the ground is missing, only the crater is left out; the
        // explosion below still happens.
        if (Heavy(GrenadeType) && craters && ground) {
            const Vector3 at = GetTransform().Position();
            craters->MediumExplosion(at.x, at.y, at.z, *ground);
        }
    } else if (Exploded) {
        return;
    } else if (tag == "Tank") {
        HitVehicle(other);
    } else if (tag == "Destruct") {
        HitBuilding(other);
    }
    // Reached by the first contact with anything, including objects whose tag has no case above.
    ExplodeShell();
}

void HandGrenade::HitVehicle(Object& other) {
    // The collider struck may be a part of the vehicle, so the search goes up through its parents.
    TankControl* tank = other.GetComponentInParent<TankControl>();
    if (!tank) return;
    tank->HP -= static_cast<float>(VehicleDamage(GrenadeType));
    tank->HpUpdate();
}

void HandGrenade::HitBuilding(Object& other) {
    // A grenade whose type was left at 0 does no direct harm to a building, though it still
    // explodes and still damages a vehicle.
    if (GrenadeType < 1 || GrenadeType > 7) return;
    DestructionControl* building = other.GetComponentInParent<DestructionControl>();
    if (!building) return;
    if (FireBomb(GrenadeType)) {
        // A fire bomb takes no HP here: it either starts a fire or, on a building that cannot
        // burn, does nothing.
        if (!building->Combustable) return;
        // A camp house runs its own fire: it stops sheltering and blackens its walls.
        HouseControl* house = building->HouseType && building->RefHouseControl
                                  ? building->RefHouseControl->GetComponent<HouseControl>() : nullptr;
        if (house) house->HouseFireStart();
        else building->FireStart();
        return;
    }
    // A bunker mostly shrugs off light charges: types 1 and 2 take 2 to 9 from it against 40 to 49
    // from other buildings. Heavy ones take at least 40 from either, but at most 49 from a bunker
    // and 79 elsewhere.
    const int damage = Heavy(GrenadeType)
        ? (building->Bunker ? Random::RangeInclusive(40, 49) : Random::RangeInclusive(40, 79))
        : (building->Bunker ? Random::RangeInclusive(2, 9) : Random::RangeInclusive(40, 49));
    building->HP -= static_cast<float>(damage);
    building->UpdateHP();
}

void HandGrenade::ExplodeShell() {
    if (Exploded) return;
    // Set before anything is spawned, so two contacts in quick succession still make one blast.
    Exploded = true;
    const Vector3 at = GetTransform().Position();
    const Quaternion none(1.f, 0.f, 0.f, 0.f);

    if (AudioSource* audio = ShellExplosionAudioSource.Get(); audio && SoundClips::Instance) {
        const SoundClips& clips = *SoundClips::Instance;
        audio->PlayOneShot(GrenadeType == 3 ? clips.Molotov : GrenadeType == 4 ? clips.Flames : clips.CannonShellExplosion);
    }

    if (HandGrenadeDmgColPrefab) {
        ExplosionDmgCol = Instantiate(HandGrenadeDmgColPrefab, at, none);
        // The blast deals its harm on its own, so it has to be told who threw the grenade. A type
        // 3 blast stays unmarked even when the player threw it.
        if (Object* blast = ExplosionDmgCol.Get(); blast && ShotByPlayer && GrenadeType != 3)
            if (CannonShellDmgCol* shell = blast->GetComponent<CannonShellDmgCol>()) shell->ShotByPlayer = true;
        Invoke("DestroyExplosionDmgCol", 0.3f);
        RemoveIn(ExplosionDmgCol, 0.3f);
    }
    // Type 4 gets no burst; its smoke, and the fire below, are its only effects.
    if (GrenadeType != 4 && ExplosionParticleSystem) {
        ExplosionParticles = Instantiate(ExplosionParticleSystem, at, none);
        Invoke("DestroyExplosionParticle", 2.f);
        RemoveIn(ExplosionParticles, 2.f);
    }
    // A turn of -90 degrees about x points the effect's own z axis straight up.
    const Quaternion upright = Math::Euler(Vector3(-90.f, 0.f, 0.f));
    if (ExplosionSmokeLingerParticleSystem) {
        ExplosionSmokeLingerParticles = Instantiate(ExplosionSmokeLingerParticleSystem, at, upright);
        Invoke("DestroyExplosionSmokeLingerParticles", 10.f);
        RemoveIn(ExplosionSmokeLingerParticles, 10.f);
    }
    if (FireBomb(GrenadeType)) {
        if (FireParticleSystem) {
            FireParticles = Instantiate(FireParticleSystem, at, upright);
            Invoke("DestroyFireParticles", 10.f);
            RemoveIn(FireParticles, 10.f);
        }
        // Trees are checked only for the player's fire bombs, and only if the bomb touched
        // terrain: one that bursts on a tank in mid-flight has no TerrainHit, so no trees are
        // looked at.
        if (ShotByPlayer && TerrainCraterManager::Instance)
            if (Terrain* ground = TerrainHit.Get()) TerrainCraterManager::Instance->CheckTreesNearFire(at.x, at.y, at.z, 4.f, *ground);
    }

    // Pinned where it burst, since the object remains in the world until SelfDestruct and would
    // otherwise roll on unseen.
    if (Rigidbody* body = GrenadeRigidbody.Get()) {
        body->IsKinematic = true;
        body->Sleep();
    }
    // A type 3 is built from several objects, each switched off; the others have a single
    // renderer. The grenade's own object stays active because its delayed calls are still to come.
    if (GrenadeType == 3) {
        for (ObjectRef& part : Meshes)
            if (Object* object = part.Get()) object->SetActive(false);
    } else if (MeshRenderer* renderer = RGD33_MeshRenderer.Get()) {
        renderer->SetEnabled(false);
    }
    for (ObjectRef& fuse : FuseParticleSystems)
        if (Object* object = fuse.Get()) object->SetActive(false);
}

void HandGrenade::SelfDestruct() { Destroy(&GetObject()); }
void HandGrenade::DestroyExplosionDmgCol() { Drop(ExplosionDmgCol); }
void HandGrenade::DestroyExplosionParticle() { Drop(ExplosionParticles); }
void HandGrenade::DestroyExplosionSmokeLingerParticles() { Drop(ExplosionSmokeLingerParticles); }
void HandGrenade::DestroyFireParticles() { Drop(FireParticles); }

// The method names registered here are the strings passed to Invoke above and must stay the same
// as those.
void HandGrenade::Describe(TypeInfo<HandGrenade>& t) {
    t.Field("GrenadeRigidbody", &HandGrenade::GrenadeRigidbody)
        .Field("ShotByPlayer", &HandGrenade::ShotByPlayer)
        .Field("ExplosionParticleSystem", &HandGrenade::ExplosionParticleSystem)
        .Field("ExplosionSmokeLingerParticleSystem", &HandGrenade::ExplosionSmokeLingerParticleSystem)
        .Field("FireParticleSystem", &HandGrenade::FireParticleSystem)
        .Field("HandGrenadeDmgColPrefab", &HandGrenade::HandGrenadeDmgColPrefab)
        .Field("GrenadeType", &HandGrenade::GrenadeType)
        .Field("RGD33_MeshRenderer", &HandGrenade::RGD33_MeshRenderer)
        .Field("Meshes", &HandGrenade::Meshes)
        .Field("FuseParticleSystems", &HandGrenade::FuseParticleSystems)
        .Field("ShellExplosionAudioSource", &HandGrenade::ShellExplosionAudioSource)
        .Field("Exploded", &HandGrenade::Exploded)
        .Method("SelfDestruct", &HandGrenade::SelfDestruct)
        .Method("DestroyExplosionDmgCol", &HandGrenade::DestroyExplosionDmgCol)
        .Method("DestroyExplosionParticle", &HandGrenade::DestroyExplosionParticle)
        .Method("DestroyExplosionSmokeLingerParticles", &HandGrenade::DestroyExplosionSmokeLingerParticles)
        .Method("DestroyFireParticles", &HandGrenade::DestroyFireParticles);
}

REGISTER_COMPONENT(HandGrenade);
