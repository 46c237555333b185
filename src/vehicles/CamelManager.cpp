/*
 * Keeps camels and horse carts on the roads around the player. Each timer pass sets the cap, then
 * the density, then collects the free nodes in the spawn ring and last fills them by chance; the
 * order matters, since the last step uses what the earlier ones set. TrafficCamels is the list
 * counted against the cap, and TrafficCamelPool the one that placing draws from. ReturnCamelToPool
 * takes a driver out of the first and puts it into the second.
 */
#include "vehicles/CamelManager.h"

#include <algorithm>
#include <cmath>

#include "government/CivilianManager.h"
#include "government/MinistryOfStateManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "rivals/RoadNaviCamel.h"

CamelManager* CamelManager::Instance = nullptr;

namespace {
constexpr float PassWait = 6.f;

bool Listed(const std::vector<Ref<RoadNaviCamel>>& list, const RoadNaviCamel* driver) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<RoadNaviCamel>& r) { return r.Get() == driver; });
}

void ListOnce(std::vector<Ref<RoadNaviCamel>>& list, RoadNaviCamel& driver) {
    if (!Listed(list, &driver)) list.push_back(Ref<RoadNaviCamel>(&driver));
}

// Falls back to the motor's static position while there is no player object.
Vector3 PlayerPosition() {
    const Object* body = PlayerMotor::Player.Get();
    return body ? body->GetTransform().Position() : PlayerMotor::PlayerPos;
}
} // namespace

void CamelManager::OnCreate() { Instance = this; }

void CamelManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CamelManager::OnStart() { StartRoutine("MainTimer"); }

Routine CamelManager::MainTimer() {
    for (;;) {
        co_await Wait(PassWait);
        MaxCamelsUpdate();
        // Denser the farther south; north of z = 0 the density keeps its last value.
        if (const float z = PlayerPosition().z; z < 0.f) TrafficFactor = std::clamp((z - 3000.f) / -16000.f, 0.25f, 1.f);
        FindNewRoadsNearPlayer();
        PlaceCamelsOnRoads();
    }
}

// Each point of Cars or Fuel costs half a camel: 3 and 4 give 10.5, which becomes 10. From a sum
// of 27 on the cap is 0 or below, and no more are placed.
void CamelManager::MaxCamelsUpdate() {
    const MinistryOfStateManager* state = MinistryOfStateManager::Instance;
    if (!state) return;                        // the cap stays as it was
    // Halves go to the even number (rounding to nearest in the default mode).
    MaxCamelsInTraffic = static_cast<int>(std::nearbyint(14.0 - 0.5 * state->Cars - 0.5 * state->Fuel));
}

void CamelManager::FindNewRoadsNearPlayer() {
    // Both lists are emptied before the road check, so a pass without a road manager places
    // nothing on nodes left from an earlier one.
    RoadWaypointsNear.clear();
    NewRoadWaypointsNear.clear();
    const RoadManager* roads = RoadManager::Instance;
    if (!roads) return;                        // no road graph: nothing to fill
    const Vector3 player = PlayerPosition();
    RoadWaypointsNear = roads->SpawnNodesInRing(player, SpawnRangeMin, SpawnRangeMax);
    for (const Ref<RoadControl>& node : RoadWaypointsNear)
        if (node->CamelsDeployed.empty()) NewRoadWaypointsNear.push_back(node);
}

void CamelManager::PlaceCamelsOnRoads() {
    // A copy, so that a change to the member list during placing cannot upset the loop.
    const std::vector<Ref<RoadControl>> nodes = NewRoadWaypointsNear;
    for (const Ref<RoadControl>& node : nodes) {
        // TrafficFactor is the chance for each node: at z = -5000 it is -8000 / -16000 = 0.5. It
        // stays at 0.25 down to z = -1000 and reaches 1 at z = -13000.
        const bool drawn = Random::Value() < TrafficFactor;
        if (drawn && static_cast<int>(TrafficCamels.size()) < MaxCamelsInTraffic && node) PlaceCamelFromPool(*node);
    }
}

void CamelManager::PlaceCamelFromPool(RoadControl& roadwaypoint) {
    if (TrafficCamelPool.empty()) {
        AddCamelsToTrafficPool(roadwaypoint);
        return;
    }
    RoadNaviCamel* driver = TrafficCamelPool.front().Get();
    TrafficCamelPool.erase(TrafficCamelPool.begin());
    if (!driver) return;                       // a dead one at the front costs this node its camel
    Object& body = driver->GetObject();
    // A body from ReturnCamelToPool is inactive, so it is moved first and appears at the node, not
    // at its old place.
    body.GetTransform().SetPosition(roadwaypoint.GetTransform().Position());
    driver->RoadwaypointFront = Ref<RoadControl>(&roadwaypoint);
    body.SetActive(true);
    driver->SetNewDirection();
    roadwaypoint.CamelTrafficDeploy(body);
    // A driver made by AddCamelsToTrafficPool is already in this list; a plain push would count it
    // twice against the cap.
    ListOnce(TrafficCamels, *driver);
}

void CamelManager::AddCamelsToTrafficPool(RoadControl& roadwaypoint) {
    const CivilianManager* civilians = CivilianManager::Instance;
    if (!civilians) return;
    // South of z = -7000 one in five is a cart, elsewhere two in five.
    const float cartChance = PlayerPosition().z < -7000.f ? 0.2f : 0.4f;
    const TemplateRef& source = Random::Value() < cartChance ? civilians->HorseCartPrefab : civilians->CamelTraffic;
    if (!source) return;
    const Transform& at = roadwaypoint.GetTransform();
    Object* made = Instantiate(source, at.Position(), at.Rotation());
    if (!made) return;
    CamelTraffic = ObjectRef(made);
    RoadNaviCamel* driver = made->GetComponent<RoadNaviCamel>();
    if (!driver) {
        Log::ProgrammingError("CamelManager: the camel template \"", made->Name, "\" has no RoadNaviCamel");
        return;
    }
    ListOnce(TrafficCamelPool, *driver);
    ListOnce(TrafficCamels, *driver);
}

void CamelManager::ReturnCamelToPool(RoadNaviCamel& cameltraffic) {
    cameltraffic.GetObject().SetActive(false);
    // A second return of the same driver must not add a second pool entry, or two nodes would be
    // given the same body.
    ListOnce(TrafficCamelPool, cameltraffic);
    TrafficCamels.erase(std::remove_if(TrafficCamels.begin(), TrafficCamels.end(),
                                       [&](const Ref<RoadNaviCamel>& r) { return r.Get() == &cameltraffic; }),
                        TrafficCamels.end());
}

void CamelManager::Describe(TypeInfo<CamelManager>& t) {
    using M = CamelManager;
    t.Field("CamelTraffic", &M::CamelTraffic)
        .Field("TrafficCamels", &M::TrafficCamels)
        .Field("TrafficCamelPool", &M::TrafficCamelPool)
        .Field("TrafficFactor", &M::TrafficFactor)
        .Field("SpawnRangeMax", &M::SpawnRangeMax)
        .Field("SpawnRangeMin", &M::SpawnRangeMin)
        .Field("MaxCamelsInTraffic", &M::MaxCamelsInTraffic)
        .Field("RoadWaypointsNear", &M::RoadWaypointsNear)
        .Field("NewRoadWaypointsNear", &M::NewRoadWaypointsNear);
    t.Routine("MainTimer", &M::MainTimer)
        .Method("MaxCamelsUpdate", &M::MaxCamelsUpdate)
        .Method("FindNewRoadsNearPlayer", &M::FindNewRoadsNearPlayer)
        .Method("PlaceCamelsOnRoads", &M::PlaceCamelsOnRoads);
}

REGISTER_COMPONENT(CamelManager);
