/*
 * Mans a ship and lands the soldiers it carries. CrewSetup picks a spawn routine from the ship's
 * type, flags and side, and each routine makes its men through PlaceCrewman, which adds them to
 * the Crew list on the ship's IroncladControl. That list is the shared state, so the ship must be
 * found first, and its crew mode is switched only after the men are made. DisembarkSoldiers works
 * on the separate CrewBoarded list and leaves the crew alone.
 */
#include "naval/IroncladCrew.h"

#include <string>

#include "artillery/MortarControl.h"
#include "infantry/SoldierCTRL.h"
#include "infantry/SoldierMotor.h"
#include "naval/IroncladControl.h"
#include "naval/ShipUI.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "squad/OfficerAI.h"
#include "squad/SoldierManager.h"

namespace {

const Quaternion Upright{1.f, 0.f, 0.f, 0.f};

// A man sent to hold a gun crew post.
void ToPost(Object& man, const ObjectRef& post) {
    if (SoldierMotor* body = man.GetComponent<SoldierMotor>()) body->Opmode4();
    if (OfficerAI* officer = man.GetComponent<OfficerAI>()) officer->CannonCrewPos = post;
}

} // namespace

void IroncladCrew::OnStart() {
    IroncladControl* ship = Ship();
    if (!ship) return;
    // Only these kinds are manned at start. CrewSetup itself neither reads nor sets CrewIsSpawned,
    // so a caller must check and set the flag, or a second call adds a second crew.
    if (ship->ShipType == 5 || ship->TorpedoBoat || ship->GunBoatSmall) {
        CrewSetup();
        ship->CrewIsSpawned = true;
    }
}

// Looks the control up on first use and keeps it. The result is null when this object has none,
// which is why callers test it.
IroncladControl* IroncladCrew::Ship() {
    if (!RefIroncladControl) RefIroncladControl = GetComponent<IroncladControl>();
    return RefIroncladControl.Get();
}

// One crewman of the side at the marker, parented to the ship where he stands, flagged as naval
// crew and sailor. A marker the ship lacks leaves him unmade, and says so.
Object* IroncladCrew::PlaceCrewman(int side, const ObjectRef& marker, const Quaternion& facing) {
    IroncladControl* ship = Ship();
    const SoldierManager* soldiers = SoldierManager::Instance;
    if (!ship || !soldiers) return nullptr;
    if (!marker) {
        Log::Write("naval: ", GetObject().Name, " lacks a crew marker and sails a man short");
        return nullptr;
    }
    const TemplateRef& prefab = side == 1 ? soldiers->FinnishSoldierPrefab : soldiers->SovietSoldierPrefab;
    if (!prefab) return nullptr;
    Object* man = GetObject().GetWorld().Instantiate(prefab, marker->GetTransform().Position(), facing);
    if (!man) return nullptr;
    man->GetTransform().SetParent(&GetObject(), true);
    if (SoldierCTRL* ctrl = man->GetComponent<SoldierCTRL>()) ctrl->NavalCrew = true;
    if (SoldierMotor* body = man->GetComponent<SoldierMotor>()) body->Sailor = true;
    // Reached only by a man who was really made, so Crew may be shorter than the count asked for,
    // and an index in it need not match the marker's index.
    ship->Crew.push_back(man);
    return man;
}

// The count rules, not the list: with 22 wanted and 20 markers, the last two calls get an empty
// marker and are logged, while surplus markers go unused.
void IroncladCrew::DeckCrewSpawn(int side, const std::vector<ObjectRef>& markers, int count) {
    for (int i = 0; i < count; ++i)
        PlaceCrewman(side, i < static_cast<int>(markers.size()) ? markers[i] : ObjectRef(), Upright);
}

void IroncladCrew::ConfederateIroncladCrewSpawn() {
    for (std::size_t i = 0; i < 16; ++i) {
        const ObjectRef marker = i < GunnerPositions.size() ? GunnerPositions[i] : ObjectRef();
        // Only the marker's yaw is taken, so a tilted marker does not tilt the man. The empty
        // marker is tested here because this line reads it before PlaceCrewman can reject it.
        const Quaternion facing = marker ? Math::Euler({0.f, marker->GetTransform().LocalEulerAngles().y, 0.f}) : Upright;
        if (Object* man = PlaceCrewman(1, marker, facing)) ToPost(*man, marker);
    }
}

// The gunner and the artillerist of the ship's mortar, at the first two gunner markers.
void IroncladCrew::MortarCrew(int side) {
    // Without a mortar both men are still placed, but with an empty post.
    IroncladControl* ship = Ship();
    ::MortarControl* mortar = ship ? ship->MortarControl.Get() : nullptr;
    auto marker = [&](std::size_t i) { return i < GunnerPositions.size() ? GunnerPositions[i] : ObjectRef(); };
    if (Object* gunner = PlaceCrewman(side, marker(0), Upright)) {
        ToPost(*gunner, mortar ? mortar->CrewPosGunner : ObjectRef());
        if (mortar) mortar->CrewGunner = gunner;
    }
    if (Object* artillerist = PlaceCrewman(side, marker(1), Upright)) {
        ToPost(*artillerist, mortar ? mortar->CrewPosArtillerist : ObjectRef());
        if (mortar) mortar->CrewArtillerist = artillerist;
    }
}

void IroncladCrew::MortarBargeCrewSpawn(int side) {
    MortarCrew(side);
    DeckCrewSpawn(side, SoldierPositions, 2);
}

void IroncladCrew::MortarSchoonerCrewSpawn() {
    MortarCrew(2);
    // Markers 2 and 3 follow the mortar's pair and make a crew of four. These two get no post.
    for (std::size_t i = 2; i < 4; ++i)
        if (Object* man = PlaceCrewman(2, i < GunnerPositions.size() ? GunnerPositions[i] : ObjectRef(), Upright))
            if (SoldierMotor* body = man->GetComponent<SoldierMotor>()) body->Opmode0();
}

void IroncladCrew::CrewSetup() {
    IroncladControl* ship = Ship();
    if (!ship) return;
    const int faction = ship->Faction;
    switch (ship->ShipType) {
    case 1: DeckCrewSpawn(2, GunnerPositions, 22); break;
    case 2:
        // Returning here also skips the mode switch at the end, unlike the break in cases 4 and 5.
        if (faction != 1 && faction != 2) return;
        DeckCrewSpawn(faction, GunnerPositions, 24);
        break;
    case 3:
        // The fallback sides differ: with faction 0 a torpedo boat gets one side-1 man, but a
        // small gunboat gets two side-2 men.
        if (ship->TorpedoBoat) DeckCrewSpawn(faction == 2 ? 2 : 1, GunnerPositions, faction == 2 ? 2 : 1);
        else if (ship->GunBoatSmall) DeckCrewSpawn(faction == 1 ? 1 : 2, GunnerPositions, 2);
        else ConfederateIroncladCrewSpawn();
        break;
    case 4:
        if (faction == 1 || faction == 2) MortarBargeCrewSpawn(faction);
        break;
    case 5:
        if (faction == 2) MortarSchoonerCrewSpawn();
        break;
    case 6:
        if (faction != 1 && faction != 2) return;
        DeckCrewSpawn(faction, SoldierPositions, 8);
        break;
    default: return;
    }
    CrewKinematic();
}

void IroncladCrew::DisembarkSoldiers() {
    IroncladControl* ship = Ship();
    if (!ship) return;
    const Transform& t = GetTransform();
    const Vector3 ahead = t.Position() + t.Forward() * 40.f;
    for (const ObjectRef& man : ship->CrewBoarded) {
        if (!man) continue;
        man->GetTransform().SetParent(nullptr, true);
        // The scatter runs along world axes, whatever the ship's heading: x and z each shift by a
        // whole number from -4 to 3, and y rises by 2.
        const Vector3 at = ahead + Vector3(static_cast<float>(Random::RangeInclusive(-4, 3)), 2.f,
                                           static_cast<float>(Random::RangeInclusive(-4, 3)));
        if (Rigidbody* body = man->GetComponent<Rigidbody>()) body->Teleport(at, man->GetTransform().Rotation());
        else man->GetTransform().SetPosition(at);
    }
    // Emptied so that a second call cannot move the same men again.
    ship->CrewBoarded.clear();
    if (ShipUI::Instance) Show(ShipUI::Instance->DisembarkSoldiersButton, false);
}

void IroncladCrew::CrewKinematic() {
    if (IroncladControl* ship = Ship()) ship->CrewKinematic();
}

void IroncladCrew::Describe(TypeInfo<IroncladCrew>& t) {
    using C = IroncladCrew;
    // Order matters in GunnerPositions: for a mortar crew, entry 0 is the gunner's and entry 1 the
    // artillerist's.
    t.Field("RefIroncladControl", &C::RefIroncladControl)
        .Field("GunnerPositions", &C::GunnerPositions)
        .Field("SoldierPositions", &C::SoldierPositions);
    t.Method("CrewSetup", &C::CrewSetup)
        .Method("DisembarkSoldiers", &C::DisembarkSoldiers)
        .Method("CrewKinematic", &C::CrewKinematic)
        .Method("EmbarkSoldiers", &C::EmbarkSoldiers);
}

REGISTER_COMPONENT(IroncladCrew);
