/*
 * Sorts what the officer's sensor touches by tag and writes the result into his brain: enemies
 * into Targets, a crew place into CannonCrewPos. A filled CannonCrewPos means he has a post, and
 * both ways of taking one refuse him then. Pieces are looked up through the parents, since the
 * touched collider may sit on a part of the gun. A claim changes both sides, the brain's post and
 * the piece's crew field, so that the next officer finds the place occupied.
 */
#include "squad/OfficerDetect.h"

#include <algorithm>

#include "artillery/CannonControl.h"
#include "artillery/GatlingGunControl.h"
#include "artillery/Gun42PounderControl.h"
#include "artillery/MortarAI.h"
#include "artillery/MortarControl.h"
#include "artillery/RocketControl.h"
#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "squad/CavalryMotor.h"
#include "squad/OfficerAI.h"

namespace {

// Compares the stored handles without resolving the entries to objects.
bool Listed(const std::vector<ObjectRef>& list, const Object& o) {
    const Handle h = o.SelfHandle();
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& r) { return r.RawHandle() == h; });
}

// One living component is enough; an object with neither is no target.
bool LivingPersonOrRider(const Object& o) {
    if (const SoldierMotor* person = o.GetComponent<SoldierMotor>(); person && !person->Dead) return true;
    const CavalryMotor* rider = o.GetComponent<CavalryMotor>();
    return rider && !rider->Dead;
}

bool AtTheGuns(const OfficerAI& brain) {
    const SoldierMotor* body = brain.FromSoldierMotor.Get();
    return body && (body->Artillerist || body->ArtilleryOfficer);
}

// Every crewed piece keeps the same crew fields. His own side's piece gives him the free place; a
// piece of another side only when nobody mans it, and then it becomes his side's.
template <typename Piece> void TakePost(Piece& piece, OfficerAI& brain, Object& officer, bool capture) {
    // The artillerist's place is filled first, then the gunner's; a full crew leaves brain and
    // piece unchanged.
    if (brain.CannonCrewPos) return;
    if (piece.Faction == brain.Faction) {
        if (!piece.CrewArtillerist) {
            brain.CannonCrewPos = piece.CrewPosArtillerist;
            piece.CrewArtillerist = &officer;
        } else if (!piece.CrewGunner) {
            brain.CannonCrewPos = piece.CrewPosGunner;
            piece.CrewGunner = &officer;
        }
    } else if (capture && !piece.CrewArtillerist && !piece.CrewGunner) {
        // The gunner's place stays open after a capture. As the piece now has his faction, the
        // next gunnery officer of his side gets that place through the first branch.
        brain.CannonCrewPos = piece.CrewPosArtillerist;
        piece.CrewArtillerist = &officer;
        piece.Faction = brain.Faction;
    }
}

} // namespace

// Crew fields must name the man, not his sensor; a sensor without a parent stands for itself.
Object& OfficerDetect::Officer() {
    Object* parent = GetTransform().Parent();
    return parent ? *parent : GetObject();
}

void OfficerDetect::OnTriggerEnter(Collider& other) {
    OfficerAI* brain = FromOfficerAI.Get();
    if (!brain) return;
    Object& touched = other.GetObject();
    const std::string& tag = touched.Tag;
    const SoldierMotor* body = brain->FromSoldierMotor.Get();

    if (tag == (brain->Soviet ? "SoldierS" : "SoldierN")) {
        if (!Listed(brain->Targets, touched) && LivingPersonOrRider(touched)) brain->Targets.emplace_back(&touched);
    } else if (tag == "Player") {
        // With no GameManager the player counts as not Soviet, and so as an enemy of a Soviet
        // officer.
        const bool playerSoviet = GameManager::Instance && GameManager::Instance->UnionFaction;
        if (playerSoviet != brain->Soviet && !Listed(brain->Targets, touched)) brain->Targets.emplace_back(&touched);
    } else if (tag == "Cannon") {
        if (!AtTheGuns(*brain)) return;
        // Both gun types share the tag, so the second is tried when the first component is absent.
        if (CannonControl* gun = touched.GetComponentInParent<CannonControl>()) TakePost(*gun, *brain, Officer(), true);
        else if (Gun42PounderControl* heavy = touched.GetComponentInParent<Gun42PounderControl>())
            TakePost(*heavy, *brain, Officer(), true);
    } else if (tag == "Rocket") {
        // Passing false bars capture: a battery of another side is left alone even when unmanned.
        if (RocketControl* battery = touched.GetComponentInParent<RocketControl>()) TakePost(*battery, *brain, Officer(), false);
    } else if (tag == "GatlingGun") {
        GatlingGunControl* gun = touched.GetComponentInParent<GatlingGunControl>();
        // This test also covers TakeMachineGun, which looks the gun up again and uses it without a
        // null check.
        if (!gun || brain->CannonCrewPos || gun->CrewGunner) return;
        // High-rank officers are kept off the gun on the non-Soviet side only.
        if (!brain->Soviet && body && body->HighRankOfficer) return;
        TakeMachineGun(touched, *brain);
    } else if (tag == "Mortar") {
        if (!AtTheGuns(*brain)) return;
        MortarControl* mortar = touched.GetComponentInParent<MortarControl>();
        // A ship's and a barge's mortar have crews of their own.
        const MortarAI* crew = mortar ? mortar->RefMortarAI.Get() : nullptr;
        if (mortar && !(crew && (crew->MortarBargeType || crew->MortarSchoonerType))) TakePost(*mortar, *brain, Officer(), true);
    }
}

// Whatever its side, the gun is his and his side's; he stands at the gunner's post at once, facing
// back along it.
void OfficerDetect::TakeMachineGun(Object& touched, OfficerAI& brain) {
    GatlingGunControl* gun = touched.GetComponentInParent<GatlingGunControl>();
    Object& officer = Officer();
    if (SoldierMotor* body = brain.FromSoldierMotor.Get(); body && brain.Soviet) body->OperatingMG = true;
    brain.CannonCrewPos = gun->CrewPosGunner;
    gun->CrewGunner = &officer;
    gun->Faction = brain.Faction;
    const Object* post = gun->CrewPosGunner.Get();
    // The claim stands even without a post object; only the move is skipped.
    if (!post) return;
    const Transform& at = post->GetTransform();
    // Only the heading is taken from the post, so he stands upright on a tilted gun: a heading of
    // 270 degrees turns him to 90.
    officer.GetTransform().SetPositionAndRotation(at.Position(), Math::Euler({0.f, at.EulerAngles().y - 180.f, 0.f}));
}

void OfficerDetect::Describe(TypeInfo<OfficerDetect>& t) { t.Field("FromOfficerAI", &OfficerDetect::FromOfficerAI); }

REGISTER_COMPONENT(OfficerDetect);
