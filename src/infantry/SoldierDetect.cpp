#include "infantry/SoldierDetect.h"

#include <algorithm>

#include "artillery/CannonControl.h"
#include "artillery/Gun42PounderControl.h"
#include "frame/GameManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "player/PlayerMotor.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"

namespace {

// By handle: a pulse meets hundreds of colliders, each checked against the whole list.
bool Listed(const std::vector<ObjectRef>& list, const Object& o) {
    const Handle h = o.SelfHandle();
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& r) { return r.RawHandle() == h; });
}

bool LivingPerson(const Object& o) {
    const SoldierMotor* person = o.GetComponent<SoldierMotor>();
    return person && !person->Dead;
}

// Whether the home nation (side 2) fights a faction: side 1 always, a foreign party by its war flag.
// The sensor leaves the Nations United (12) alone even while at war with them.
bool AtWarWith(int faction) { return faction != 12 && MinistryOfForeignAffairsManager::CheckFactionWarState(faction); }

bool PlayerOnSovietSide() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

} // namespace

void SoldierDetect::OnTriggerEnter(Collider& other) {
    SoldierAI* brain = FromSoldierAI.Get();
    if (!brain) return;
    if (brain->Soviet) SideTwoContact(other, *brain);
    else SideOneContact(other, *brain);
}

// Side 1 (and every nation-layer force but the home nation): enemies only while at war, or as a rebel.
void SoldierDetect::SideOneContact(Collider& other, SoldierAI& brain) {
    Object& touched = other.GetObject();
    const std::string& tag = touched.Tag;
    const SoldierMotor* owner = brain.FromSoldierMotor.Get();
    const bool rebel = owner && owner->Rebel;
    const bool hostile = rebel || brain.WarWithQuelmira;
    if (tag == "SoldierN") {
        const SoldierMotor* person = touched.GetComponent<SoldierMotor>();
        if (!rebel && (!brain.WarWithQuelmira || !person || person->Civilian)) return;
        if (!Listed(brain.Targets, touched) && LivingPerson(touched)) brain.Targets.emplace_back(&touched);
    } else if (tag == "Tank") {
        if (!hostile || Listed(brain.Targets, touched)) return;
        const TankControl* tank = touched.GetComponentInParent<TankControl>();
        const TankAI* driver = touched.GetComponentInParent<TankAI>();
        if (tank && !tank->Destroyed && driver && driver->Faction == 2) brain.Targets.emplace_back(&touched);
    } else if (tag == "Player") {
        if (PlayerOnSovietSide() && hostile && !Listed(brain.Targets, touched)) SpotPlayer(touched, brain);
    } else if (tag == "TargetDummy") {
        if (!(owner && owner->Opmode == 1) && !Listed(brain.TargetDummies, touched)) brain.TargetDummies.emplace_back(&touched);
    } else if (tag == "Cannon") {
        if (owner && owner->ArtillerySoldier) CrewPostContact(touched, brain);
    }
}

// Side 2, the home nation: anyone of another faction it is at war with.
void SoldierDetect::SideTwoContact(Collider& other, SoldierAI& brain) {
    Object& touched = other.GetObject();
    const std::string& tag = touched.Tag;
    const SoldierMotor* owner = brain.FromSoldierMotor.Get();
    if (tag == "SoldierS") {
        if (Listed(brain.Targets, touched) || !LivingPerson(touched)) return;
        const SoldierAI* theirs = touched.GetComponent<SoldierAI>();   // officers have none: not filed
        if (theirs && theirs->Faction != brain.Faction && AtWarWith(theirs->Faction)) brain.Targets.emplace_back(&touched);
    } else if (tag == "Tank") {
        if (Listed(brain.Targets, touched)) return;
        const TankControl* tank = touched.GetComponentInParent<TankControl>();
        const TankAI* driver = touched.GetComponentInParent<TankAI>();
        if (tank && !tank->Destroyed && driver && AtWarWith(driver->Faction)) brain.Targets.emplace_back(&touched);
    } else if (tag == "Player") {
        if (!PlayerOnSovietSide() && !Listed(brain.Targets, touched)) SpotPlayer(touched, brain);
    } else if (tag == "TargetDummy") {
        if (!(owner && owner->Opmode == 1) && !Listed(brain.TargetDummies, touched)) brain.TargetDummies.emplace_back(&touched);
    } else if (tag == "Cannon") {
        if (owner && owner->ArtillerySoldier) CrewPostContact(touched, brain);
    }
}

// The threshold is drawn as a squared distance, so far players are seen more often than a drawn
// range in metres would give.
void SoldierDetect::SpotPlayer(Object& player, SoldierAI& brain) {
    const Vector3 d = PlayerMotor::PlayerPos - GetTransform().Position();
    const float s = glm::dot(d, d);
    const bool crouching = PlayerMotor::Instance && PlayerMotor::Instance->Crouching;
    const float threshold = crouching ? Random::Range(625.f, 40000.f) : Random::Range(1600.f, 62500.f);
    if (s < threshold) brain.Targets.emplace_back(&player);
}

namespace {

// Both gun kinds keep the same crew fields.
template <typename Gun> void TakeCrewPost(Gun& gun, SoldierAI& brain, Object& soldier) {
    if (gun.Faction == brain.Faction) {
        if (!gun.CrewArtillerist) {
            brain.CannonCrewPos = gun.CrewPosArtillerist;
            gun.CrewArtillerist = &soldier;
        } else if (!gun.CrewGunner) {
            brain.CannonCrewPos = gun.CrewPosGunner;
            gun.CrewGunner = &soldier;
        }
    } else if (!gun.CrewArtillerist && !gun.CrewGunner) {
        // An abandoned gun of another side changes hands: it takes the capturer's faction.
        brain.CannonCrewPos = gun.CrewPosArtillerist;
        gun.CrewArtillerist = &soldier;
        gun.Faction = brain.Faction;
    }
}

} // namespace

void SoldierDetect::CrewPostContact(Object& gun, SoldierAI& brain) {
    if (brain.CannonCrewPos) return;
    Object* parent = GetTransform().Parent();
    Object& soldier = parent ? *parent : brain.GetObject();
    if (CannonControl* cannon = gun.GetComponentInParent<CannonControl>()) TakeCrewPost(*cannon, brain, soldier);
    else if (Gun42PounderControl* heavy = gun.GetComponentInParent<Gun42PounderControl>()) TakeCrewPost(*heavy, brain, soldier);
}

void SoldierDetect::Describe(TypeInfo<SoldierDetect>& t) { t.Field("FromSoldierAI", &SoldierDetect::FromSoldierAI); }

REGISTER_COMPONENT(SoldierDetect);
