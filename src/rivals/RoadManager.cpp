/*
 * Holds the registry of road nodes and answers searches over it by distance. A loop running every
 * two seconds remembers a node close to the player and shows or hides the checkpoint button to
 * match. Building a checkpoint then uses that remembered node rather than searching again, so it
 * depends on the last check. Distances are compared squared throughout, which spares the square
 * roots.
 */
#include "rivals/RoadManager.h"

#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "frame/GameMainUI.h"
#include "player/PlayerMotor.h"
#include "rivals/RoadCheckpointControl.h"
#include "rivals/RoadControl.h"

RoadManager* RoadManager::Instance = nullptr;

void RoadManager::OnCreate() { Instance = this; }

void RoadManager::OnDestroy() {
    // If a newer manager has taken over Instance, the end of the older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void RoadManager::OnEnable() { RestartRoutine("MainTimer"); }

void RoadManager::OnStart() {
    if (!IsRoutineRunning("MainTimer")) StartRoutine("MainTimer");
}

Routine RoadManager::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckRoadWaypointNearPlayer();
    }
}

// Without a player the remembered node and the button stay as they were.
void RoadManager::CheckRoadWaypointNearPlayer() {
    const Object* player = PlayerMotor::Player.Get();
    if (!player) return;
    constexpr float NearSqr = 144.f;           // 12 m
    const Vector3 at = player->GetTransform().Position();
    Object* button = GameMainUI::Instance ? GameMainUI::Instance->ArmyCheckPointButton.Get() : nullptr;
    for (const Ref<RoadControl>& ref : RoadWaypoints) {
        RoadControl* node = ref.Get();
        if (!node) continue;
        const Vector3 d = node->GetTransform().Position() - at;
        const bool near = node->RoadConnections == 2 && glm::dot(d, d) < NearSqr;
        // Each node looked at overwrites the result, so the loop has to stop at the first near
        // one; the next would reset it to none. When no node is near, the last pass leaves none.
        RoadWaypointNearPlayer = near ? Ref<RoadControl>(node) : Ref<RoadControl>();
        if (button) button->SetActive(near);
        if (near) return;
    }
}

// Gives the first match in registry order, which need not be the nearest. Only nodes with exactly
// two connections count.
RoadControl* RoadManager::CheckRoadWaypointNear(const Vector3& position, float range) const {
    for (const Ref<RoadControl>& ref : RoadWaypoints) {
        RoadControl* node = ref.Get();
        if (!node || node->RoadConnections != 2) continue;
        const Vector3 d = node->GetTransform().Position() - position;
        if (glm::dot(d, d) < range * range) return node;
    }
    return nullptr;
}

RoadControl* RoadManager::StartRoadWaypoint(const Vector3& position, float range) const {
    RoadControl* start = nullptr;
    for (const Ref<RoadControl>& node : RoadWaypoints) {
        if (!node) continue;
        const Vector3 d = node->GetTransform().Position() - position;
        // No early exit here: a later match replaces an earlier one, so the last in registry order
        // is returned, whatever its number of connections.
        if (glm::dot(d, d) < range * range) start = node.Get();
    }
    return start;
}

std::vector<Ref<RoadControl>> RoadManager::SpawnNodesInRing(const Vector3& centre, float rangeMin,
                                                            float rangeMax) const {
    std::vector<Ref<RoadControl>> ring;
    const float inner = rangeMin * rangeMin, outer = rangeMax * rangeMax;
    for (const Ref<RoadControl>& node : RoadWaypoints) {
        if (!node || node->NoVehicleSpawn) continue;
        const Vector3 d = node->GetTransform().Position() - centre;
        const float sqr = glm::dot(d, d);
        // Both bounds are exclusive. For a ring of 200 to 500 m the squared distance must lie
        // between 40,000 and 250,000, so a node at exactly 200 m is left out. The ring may come
        // back empty.
        if (sqr > inner && sqr < outer) ring.push_back(node);
    }
    return ring;
}

void RoadManager::SetupArmyCheckPoint() {
    RoadControl* node = RoadWaypointNearPlayer.Get();
    if (!node) {
        Log::Write("RoadManager: no road node near the player to build an army checkpoint on");
        return;
    }
    if (!ArmyCheckpointPrefab) {
        Log::ProgrammingError("RoadManager: no ArmyCheckpointPrefab");
        return;
    }
    const Transform& at = node->GetTransform();
    // The node's rotation already follows its road, since a node with two connections turns
    // towards its first link at creation; the barrier takes its heading from that.
    Object* checkpoint = Instantiate(ArmyCheckpointPrefab, at.Position(), at.Rotation());
    if (!checkpoint) return;
    ArmyCheckpoint = ObjectRef(checkpoint);
    RoadCheckpointControl* control = checkpoint->GetComponent<RoadCheckpointControl>();
    if (!control) {
        Log::ProgrammingError("RoadManager: the army checkpoint template has no RoadCheckpointControl");
        return;
    }
    // Node and checkpoint refer to each other, so either can be reached from the other; set both
    // links together.
    control->RefRoadControl = node;
    node->RefRoadCheckpointControl = control;
}

void RoadManager::Describe(TypeInfo<RoadManager>& t) {
    t.Field("RoadWaypoints", &RoadManager::RoadWaypoints)
        .Field("RoadWaypointNearPlayer", &RoadManager::RoadWaypointNearPlayer)
        .Field("ArmyCheckpointPrefab", &RoadManager::ArmyCheckpointPrefab)
        .Field("ArmyCheckpoint", &RoadManager::ArmyCheckpoint);
    t.Routine("MainTimer", &RoadManager::MainTimer)
        .Method("CheckRoadWaypointNearPlayer", &RoadManager::CheckRoadWaypointNearPlayer)
        .Method("SetupArmyCheckPoint", &RoadManager::SetupArmyCheckPoint);
}

REGISTER_COMPONENT(RoadManager);
