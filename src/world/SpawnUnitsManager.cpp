/*
 * Waits out one period after another and, when switched on and the chance falls, makes a small
 * group of soldiers ahead of the player. Each soldier draws its own side, place and facing, so one
 * group can mix both armies. It needs the soldier manager, which holds the templates, and a
 * player; if one is missing, the turn brings nobody.
 */
#include "world/SpawnUnitsManager.h"

#include "platform/Describe.h"
#include "platform/MathTypes.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "squad/SoldierManager.h"

SpawnUnitsManager* SpawnUnitsManager::Instance = nullptr;

void SpawnUnitsManager::OnCreate() { Instance = this; }

void SpawnUnitsManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SpawnUnitsManager::OnStart() { StartRoutine("MainTimer"); }

// The period is read afresh at each wait; the first chance comes a whole period in.
Routine SpawnUnitsManager::MainTimer() {
    for (;;) {
        co_await Wait(SpawnTime);
        // The switch is read after the wait, so a group can come less than a whole period after it
        // is turned on.
        if (SpawnOn && Random::Value() < SpawnFrequency) SpawnInfantry();
    }
}

void SpawnUnitsManager::SpawnInfantry() {
    const SoldierManager* soldiers = SoldierManager::Instance;
    const Object* player = PlayerMotor::Player.Get();
    if (!soldiers || !player) return;
    const Transform& body = player->GetTransform();
    // The upper bound is left out: 1, 2 or 3.
    const int count = Random::Range(1, 4);
    for (int i = 0; i < count; ++i) {
        const TemplateRef& side = Random::Value() < 0.5f ? soldiers->FinnishSoldierPrefab : soldiers->SovietSoldierPrefab;
        // An unset template costs only this one soldier; the loop goes on.
        if (!side) continue;
        const Vector3 at = body.Position() + body.Forward() * static_cast<float>(Random::Range(50, 150)) +
                           body.Up() * 25.f + body.Right() * static_cast<float>(Random::Range(-50, 50));
        const float yaw = static_cast<float>(Random::Range(0, 360));
        Object* made = Instantiate(side, at, Math::Euler(Vector3(0.f, yaw, 0.f)));
        if (!made) continue;
        Soldier = ObjectRef(made);
        SpawnedUnits.push_back(Soldier);
    }
}

void SpawnUnitsManager::Describe(TypeInfo<SpawnUnitsManager>& t) {
    using M = SpawnUnitsManager;
    t.Field("SpawnedUnits", &M::SpawnedUnits)
        .Field("SpawnFrequency", &M::SpawnFrequency)
        .Field("SpawnTime", &M::SpawnTime)
        .Field("Soldier", &M::Soldier)
        .Field("SpawnOn", &M::SpawnOn);
    t.Routine("MainTimer", &M::MainTimer).Method("SpawnInfantry", &M::SpawnInfantry);
}

REGISTER_COMPONENT(SpawnUnitsManager);
