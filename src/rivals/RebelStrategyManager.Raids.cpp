// The rebels' raids: what a strategy pass puts into the world, from the rebels' templates.
#include <cmath>

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "air/ScudMissileControl.h"
#include "frame/QuickTextUI.h"
#include "government/IntelManager.h"
#include "government/RegimeManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "nation/CityControl.h"
#include "nation/EconomyHelpers.h"
#include "nation/SpaceManager.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNavi.h"
#include "rivals/ArmyNaviHelpers.h"
#include "rivals/RebelManager.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "vehicles/TankControl.h"

namespace {

using armies::DistanceSqr;

// The components run w, x, y, z, so this is the identity rotation.
const Quaternion NoTurn(1.f, 0.f, 0.f, 0.f);

// Limits are kept squared because DistanceSqr returns a squared distance: 2400 m becomes 5,760,000
// and 8000 m becomes 64,000,000. A plain distance must not be compared with them.
constexpr float ConvoyNearSqr = 2400.f * 2400.f, ConvoyFarSqr = 8000.f * 8000.f;
constexpr float VehiclesNearSqr = 200.f * 200.f, VehiclesFarSqr = 500.f * 500.f;
constexpr float GroupClearSqr = 400.f * 400.f;       // an infantry group never appears nearer the player
constexpr float CampApartSqr = 100.f * 100.f;
constexpr int CampRetries = 9;                       // too-near sites redrawn over the whole game
// The two values differ in kind: the reach is in plain metres, as CheckRoadWaypointNear is given
// it, while the clearance is squared for DistanceSqr.
constexpr float CarBombReach = 350.f, CarBombClearSqr = 150.f * 150.f;

bool Chance(float p) { return Random::Value() < p; }

const Object* PlayerBody() { return PlayerMotor::Player.Get(); }

Quaternion Heading(float degrees) { return Math::Euler(Vector3(0.f, degrees, 0.f)); }

// Gives null for an empty list and also when the drawn entry's object is gone, so a caller either
// prunes the list first or tests the result.
template <typename T> T* Pick(const std::vector<Ref<T>>& list) {
    return list.empty() ? nullptr : list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))].Get();
}

// Takes the list by reference because it prunes it. After that a null result means that the rebels
// hold no city.
CityControl* PickRebelCity(std::vector<Ref<CityControl>>& cities) {
    DropMissing(cities);
    return Pick(cities);
}

void Say(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(text);
}

// The first node of the registry strictly between 200 and 500 m of the player.
const RoadControl* VehicleNode() {
    // The registry is searched in order, not at random, so while the player stands still repeated
    // calls give the same node. One at 300 m (90,000) fits between 40,000 and 250,000; one at
    // exactly 200 m does not.
    const RoadManager* roads = RoadManager::Instance;
    if (!roads) return nullptr;
    for (const Ref<RoadControl>& node : roads->RoadWaypoints) {
        if (!node) continue;
        const float d = DistanceSqr(node->GetTransform().Position(), PlayerMotor::PlayerPos);
        if (d > VehiclesNearSqr && d < VehiclesFarSqr) return node.Get();
    }
    return nullptr;
}

// Places one road vehicle by the node and lists it.
void PlaceRoadVehicle(RebelStrategyManager& rebels, const TemplateRef& kind, const Vector3& node) {
    // Whole metres from -8 to 7 on each axis, so that several vehicles placed by one node are
    // spread around it. The three draws come before the template test, so a missing template uses
    // up as many random numbers as a present one.
    const float x = static_cast<float>(Random::RangeInclusive(-8, 7));
    const float z = static_cast<float>(Random::RangeInclusive(-8, 7));
    const float heading = Random::Range(0.f, 359.f);
    if (!kind) return;
    Object* vehicle = Instantiate(kind, node + Vector3(x, 0.f, z), Heading(heading));
    if (!vehicle) return;
    // Set for whatever was made. Only a vehicle with a TankControl goes on to VehiclesDeployed,
    // and that list is what the cap on active vehicles counts.
    rebels.RebelVehicle = vehicle;
    if (TankControl* tank = vehicle->GetComponent<TankControl>())
        if (!economy::Contains(rebels.VehiclesDeployed, tank)) rebels.VehiclesDeployed.emplace_back(tank);
}

} // namespace

// A convoy whose draws all miss and that has no node of an earlier one forms nowhere.
void RebelStrategyManager::FormArmyConvoy() {
    const RebelManager* templates = RebelManager::Instance;
    if (const RoadManager* roads = RoadManager::Instance; roads && !roads->RoadWaypoints.empty()) {
        // Up to 25 random nodes are tried and the first in the band is kept. A node at 3000 m
        // (9,000,000) is taken; one at 2000 m (4,000,000) is passed over. The limit bounds the
        // search when few or no nodes lie in the band.
        for (int i = 0; i < 25; ++i) {
            RoadControl* node = Pick(roads->RoadWaypoints);
            if (!node) continue;
            const float d = DistanceSqr(node->GetTransform().Position(), PlayerMotor::PlayerPos);
            if (d > ConvoyNearSqr && d < ConvoyFarSqr) {
                // RoadWaypoint is a member and outlives the call. When no draw hits, the node
                // chosen for an earlier convoy is used again, without a new distance test.
                RoadWaypoint = node;
                break;
            }
        }
    }
    if (!RoadWaypoint || !templates || !templates->RebelArmy) return;
    Object* convoy = Instantiate(templates->RebelArmy, RoadWaypoint->GetTransform().Position(), NoTurn);
    if (!convoy) return;
    RebelArmy = convoy;
    // The strategy pass weighs the size of RebelArmies against the number of rebel cities, so a
    // convoy without an ArmyNavi does not count towards that limit.
    if (ArmyNavi* navi = convoy->GetComponent<ArmyNavi>()) RebelArmies.emplace_back(navi);
    // The space programme's first satellite watches the roads.
    if (SpaceManager::SatelliteDeployed(0)) Say("Rebel Army Spotted");
}

// Raises a convoy on a road node of a randomly drawn rebel city. Unlike FormArmyConvoy it makes no
// test of the distance to the player.
void RebelStrategyManager::FormArmyConvoyInRebelCity() {
    const RebelManager* templates = RebelManager::Instance;
    CityControl* city = PickRebelCity(RebelCities);
    if (!city || !templates) return;
    // Pruned before the draw so that Pick cannot land on a node that is gone.
    DropMissing(city->RoadsInCity);
    if (!city->RoadsInCity.empty())
        if (Object* node = Pick(city->RoadsInCity))
            if (RoadControl* road = node->GetComponent<RoadControl>()) RoadWaypoint = road;
    // A city that yields no node leaves RoadWaypoint as the last convoy set it, and that node then
    // serves. Only when there has been none does the method give up.
    if (!RoadWaypoint) return;
    // Two convoys in five are of the BMP-1 kind, the rest of the standard one.
    const TemplateRef& kind = Chance(0.4f) ? templates->RebelBMP1Convoy : templates->RebelArmy;
    if (!kind) return;
    Object* convoy = Instantiate(kind, RoadWaypoint->GetTransform().Position(), NoTurn);
    if (!convoy) return;
    RebelArmy = convoy;
    if (ArmyNavi* navi = convoy->GetComponent<ArmyNavi>()) RebelArmies.emplace_back(navi);
    PostIntel(100, "Rebels have recruited an army in " + city->Name + ".");
}

void RebelStrategyManager::SpawnInfantryArmyNearRebelCity() {
    const RebelManager* templates = RebelManager::Instance;
    const Object* player = PlayerBody();
    // Both offsets are drawn before the checks, so a call that ends early still uses two random
    // numbers besides the one for the city.
    const float dx = Random::Range(-250.f, 250.f);
    const float dz = Random::Range(-250.f, 300.f);
    CityControl* city = PickRebelCity(RebelCities);
    if (!city || !templates || !templates->RebelInfantryArmy || !player) return;
    const Vector3 at = city->GetTransform().Position() + Vector3(dx, 0.f, dz);
    // The test is on the final place, not on the city. With the city 500 m from the player and an
    // offset of 250 m towards him, the group would stand 250 m away and is not made; the pass does
    // not try another place.
    if (DistanceSqr(at, player->GetTransform().Position()) <= GroupClearSqr) return;
    // Only the reference to the last group is set here; RebelInfantryArmies, the list that the
    // strategy pass counts, is not touched.
    if (Object* group = Instantiate(templates->RebelInfantryArmy, at, NoTurn)) RebelInfantryArmy = group;
}

void RebelStrategyManager::SpawnSoldiersSouthOfPlayerRoad() {
    const RebelManager* templates = RebelManager::Instance;
    Object* player = PlayerMotor::Player.Get();
    if (!templates || !player) return;
    // A player in the air gets no ambush on the ground.
    if (PlayerMotor::Instance && PlayerMotor::Instance->Flying) return;
    const Vector3 target = player->GetTransform().Position();
    // Counts attempts, not rebels. The closing test draws a new bound from 3 to 5 each time round:
    // after three attempts it always goes on, after four in two cases of three, after five in one
    // of three, and after six it stops. So there are four to six attempts.
    int made = 0;
    do {
        // The second draw is made only when the first fails, which gives 60 % machine-gunners, 24
        // % RPG men (0.4 x 0.6) and 16 % snipers.
        const bool gunner = Chance(0.6f);
        const TemplateRef& kind = gunner ? templates->RebelMGSoldier
                                  : Chance(0.6f) ? templates->RebelSoldierRPG7
                                                 : templates->RebelSoldierSniper;
        const float x = static_cast<float>(Random::Range(-100, 100));
        const float z = gunner ? Random::Range(-225.f, -175.f) : Random::Range(-225.f, 175.f);
        const float heading = Random::Range(0.f, 359.f);
        // Counted before anything can fail, because continue jumps to the loop's closing test. If
        // failed attempts were not counted, a missing template would keep the loop running without
        // end.
        ++made;
        if (!kind) continue;
        Object* rebel = Instantiate(kind, target + Vector3(x, 0.f, z), Heading(heading));
        if (!rebel) continue;
        Rebel = rebel;
        SoldierMotor* body = rebel->GetComponent<SoldierMotor>();
        // A rebel without a SoldierMotor stays in the world but gets no orders and is not listed
        // here.
        if (!body) continue;
        // A rebel body enters the list at its start; one that would not is entered here.
        if (!body->Rebel && !economy::Contains(RebelsDeployed, rebel)) RebelsDeployed.emplace_back(rebel);
        SoldierAI* brain = body->FromSoldierAI.Get();
        // The destination is the place where the player stood when the call began; it is set
        // before Opmode3 runs, as in the sandstorm ambush.
        if (brain) brain->Waypoint = target;
        body->Opmode3();
        if (brain) {
            // The player is entered among the targets only once and then made the main one, so the
            // rebel comes into the world already hunting him.
            if (!economy::Contains(brain->Targets.Entries(), player)) brain->Targets.Entries().emplace_back(player);
            brain->TargetMain = player;
        }
    } while (made <= Random::RangeInclusive(3, 5));
}

// With no site to draw from no camp is set up.
void RebelStrategyManager::CampEstablishment() {
    // Must come before the draw: the loop uses the drawn site without a null test, which holds
    // only because the list was just pruned and does not change inside the loop.
    DropMissing(CampsPositions);
    if (CampsPositions.empty()) return;
    for (;;) {
        const Object* site = CampsPositions[static_cast<std::size_t>(Random::Range(0, static_cast<int>(CampsPositions.size())))].Get();
        const Vector3 at = site->GetTransform().Position();
        // Cleared for each site, since the flag is a member and would otherwise carry over the
        // result of the last one.
        CampTooNearOtherCamp = false;
        for (const ObjectRef& camp : Camps)
            if (camp && DistanceSqr(camp->GetTransform().Position(), at) < CampApartSqr) CampTooNearOtherCamp = true;
        if (!CampTooNearOtherCamp) {
            if (!CampPrefab) return;
            Camp = Instantiate(CampPrefab, at, NoTurn);
            if (Camp) Camps.push_back(Camp);
            return;
        }
        // Never reset here, so the allowance is shared by all calls. The tenth site found too near
        // makes 10 > 9 and ends the call; from then on a call gets a single draw and gives up if
        // that one is too near.
        ++CampSelectionAttempts;
        if (CampSelectionAttempts > CampRetries) return;
    }
}

void RebelStrategyManager::SpawnRebelCarsOnRoads() {
    // Reached through Invoke after a delay, by which time the manager may already be marked for
    // destruction.
    if (GetObject().DestroyPending()) return;
    const RebelManager* templates = RebelManager::Instance;
    const RoadControl* node = VehicleNode();
    if (!templates || !node) return;
    const Vector3 at = node->GetTransform().Position();
    // Prunes before it counts, so that vehicles already gone do not hold places under the cap. It
    // is asked again before each vehicle because the one just placed may have taken the last
    // place.
    auto belowCap = [this] {
        DropMissing(VehiclesDeployed);
        return static_cast<int>(VehiclesDeployed.size()) < MaxRebelVehiclesActive;
    };
    // Up to three vehicles come to the one node: the first is certain if there is room, the second
    // has an even chance, and the third is either the anti-aircraft pickup or a BMP-1. With a cap
    // of 2 and an empty list, a second vehicle leaves no room for the third.
    if (belowCap()) PlaceRoadVehicle(*this, templates->RebelSumo_Samurai_APC_T1, at);
    if (belowCap() && Chance(0.5f))
        PlaceRoadVehicle(*this, Chance(0.4f) ? templates->RebelSumo_Samurai_APC_T1 : templates->RebelSumo_Samurai_S5U16_T1, at);
    if (!belowCap()) return;
    if (Chance(0.5f)) {
        PlaceRoadVehicle(*this, templates->RebelSumo_Samurai_ZU23_T1, at);
    } else if (const RegimeManager* regime = RegimeManager::Instance; regime && regime->RegimeBMP1s.size() > 1) {
        // Index 1 is the second template of the regime's list, hence the size test above for more
        // than one entry.
        PlaceRoadVehicle(*this, regime->RegimeBMP1s[1], at);
    }
}

void RebelStrategyManager::SpawnMassiveVehicleInvasion() {
    if (GetObject().DestroyPending()) return;
    const RebelManager* templates = RebelManager::Instance;
    const RoadManager* roads = RoadManager::Instance;
    if (templates && roads) {
        // A copy: the vehicles placed do not change the registry, but a node may go meanwhile.
        const std::vector<Ref<RoadControl>> nodes = roads->RoadWaypoints;
        for (const Ref<RoadControl>& node : nodes) {
            // Each node has an even chance of being used. The draw comes first, so a node that is
            // gone uses up a random number too.
            if (!Chance(0.5f) || !node) continue;
            const Vector3 at = node->GetTransform().Position();
            const float d = DistanceSqr(at, PlayerMotor::PlayerPos);
            if (d <= VehiclesNearSqr || d >= VehiclesFarSqr) continue;
            DropMissing(VehiclesDeployed);
            // Goes on to the next node instead of leaving the loop. The list is pruned again
            // there, so a place that falls free in the meantime can still be filled.
            if (static_cast<int>(VehiclesDeployed.size()) >= MaxRebelVehiclesActive) continue;
            // The chained draws give 66 % APC pickups, about 22 % ZU-23 (0.34 x 0.65) and about 12
            // % S5U16.
            const TemplateRef& kind = Chance(0.66f)   ? templates->RebelSumo_Samurai_APC_T1
                                      : Chance(0.65f) ? templates->RebelSumo_Samurai_ZU23_T1
                                                      : templates->RebelSumo_Samurai_S5U16_T1;
            PlaceRoadVehicle(*this, kind, at);
        }
    }
    Say("Rebels Attacking");
}

void RebelStrategyManager::Mi24HindSpawnInFlight() {
    // Pruning first lets a new helicopter come once the last one is gone; while one is still
    // listed, the call does nothing.
    DropMissing(Mi24HindDeployed);
    const RebelManager* templates = RebelManager::Instance;
    Object* player = PlayerMotor::Player.Get();
    if (!Mi24HindDeployed.empty() || !templates || !templates->Mi24Hind_Rebel || !player) return;
    const Vector3 target = player->GetTransform().Position();
    // It starts 600 m behind the player along z and 100 m above him.
    const Vector3 at = target + Vector3(0.f, 100.f, -600.f);
    Object* gunship = Instantiate(templates->Mi24Hind_Rebel, at, Math::Euler(Vector3(8.f, 0.f, 0.f)));
    if (!gunship) return;
    RebelHelicopter = gunship;
    AirplaneControl* plane = gunship->GetComponent<AirplaneControl>();
    if (plane) Mi24HindDeployed.emplace_back(plane);
    const Vector3 toPlayer = target - at;
    // With x before z, atan2 gives the turn from the +z axis. From the offset above, toPlayer is
    // (0, -100, 600), so the heading is 0, straight along +z. The calculation keeps it facing the
    // player if that offset is changed.
    const float heading = glm::degrees(std::atan2(toPlayer.x, toPlayer.z));
    gunship->GetTransform().SetRotation(Math::Euler(Vector3(10.f, heading, 0.f)));
    // An aircraft with an AirplaneControl names its pilot there; otherwise the pilot is looked for
    // on the object itself. Mi24HindStopAttack finds it in the same way, so the two must be
    // changed together.
    if (AirplaneAI* pilot = plane ? plane->RefAirplaneAI.Get() : gunship->GetComponent<AirplaneAI>()) {
        pilot->EngineStartAI();
        pilot->TargetsGround.emplace_back(player);
        pilot->TargetMainGround = player;
    }
    Say("Incoming Rebel Mi-24");
    // The attack is limited to between 45 and 90 s, after which the helicopter is sent away.
    Invoke("Mi24HindStopAttack", Random::Range(45.f, 90.f));
}

void RebelStrategyManager::Mi24HindStopAttack() {
    if (GetObject().DestroyPending()) return;
    // Acts on the last helicopter made. It may have been lost before the delay ran out, and then
    // there is nothing to call off.
    Object* gunship = RebelHelicopter.Get();
    if (!gunship) return;
    AirplaneControl* plane = gunship->GetComponent<AirplaneControl>();
    AirplaneAI* pilot = plane ? plane->RefAirplaneAI.Get() : gunship->GetComponent<AirplaneAI>();
    if (!pilot) return;
    // Both the list of ground targets and the main target are emptied, since Mi24HindSpawnInFlight
    // put the player in both.
    pilot->TargetsGround.clear();
    pilot->Waypoint = AirForceRetratWaypoint;
    pilot->FlightMode = 4;
    pilot->TargetMainGround = ObjectRef();
}

void RebelStrategyManager::BallisticMissileSpawnInDesert() {
    const RebelManager* templates = RebelManager::Instance;
    const Object* player = PlayerBody();
    if (!templates || !player) return;
    // Four missiles in five are high-explosive and the rest chemical. The choice is kept in a
    // member and is made even if no launch site is left.
    RebelScudMissilePrefab = Chance(0.8f) ? templates->ScudMissileHERebel : templates->ScudMissileCHEMRebel;
    DropMissing(BallisticMissilePositions);
    if (BallisticMissilePositions.empty() || !RebelScudMissilePrefab) return;
    const Object* site = Pick(BallisticMissilePositions);
    // The missile appears 50 m above the site, pitched a quarter turn about x.
    Object* missile = Instantiate(RebelScudMissilePrefab, site->GetTransform().Position() + Vector3(0.f, 50.f, 0.f),
                                  Math::Euler(Vector3(-90.f, 0.f, 0.f)));
    if (!missile) return;
    RebelScudMissile = missile;
    // The aim point is off by up to 100 m on each axis, so at most about 141 m from the player in
    // the plane. It is worked out once, from where he stands at launch.
    const float dx = Random::Range(-100.f, 100.f);
    const float dz = Random::Range(-100.f, 100.f);
    if (ScudMissileControl* control = missile->GetComponent<ScudMissileControl>())
        control->TargetCoordinates = player->GetTransform().Position() + Vector3(dx, 0.f, dz);
    PostIntel(100, "Aerial Reconnaissance has detected a Rebel Ballistic Missile Launch in the desert!");
}

void RebelStrategyManager::CarBombPlaceNearRoad() {
    const RebelManager* templates = RebelManager::Instance;
    const RoadManager* roads = RoadManager::Instance;
    const Object* player = PlayerBody();
    if (!templates || !roads || !player) return;
    const Vector3 body = player->GetTransform().Position();
    const RoadControl* node = roads->CheckRoadWaypointNear(body, CarBombReach);
    if (!node) return;
    const Vector3 at = node->GetTransform().Position();
    // The clearance is measured to the node, not to the bomb. The offset below can bring the bomb
    // up to about 28 m nearer, so it may stand some 122 m from the player.
    if (DistanceSqr(at, body) <= CarBombClearSqr || !templates->RebelCarBomb_VQProWhite) return;
    const float dx = Random::Range(-20.f, 20.f);
    const float dz = Random::Range(-20.f, 20.f);
    if (Object* bomb = Instantiate(templates->RebelCarBomb_VQProWhite, at + Vector3(dx, 0.f, dz), NoTurn)) CarBomb = bomb;
}
