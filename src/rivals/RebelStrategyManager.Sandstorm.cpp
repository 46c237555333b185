// The rebels' ambush out of a sandstorm.
#include "rivals/RebelStrategyManager.h"

#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RebelManager.h"
#include "world/SandstormManager.h"

namespace {
constexpr float AmbushDelay = 30.f;            // seconds after the storm begins
constexpr float AmbushRangeSqr = 62500.f;      // 250 m
} // namespace

void RebelStrategyManager::SandstormAttackChance() {
    // About one call in three leads to an ambush. The attack is put off by name, so
    // SandstormAttackStart must stay registered in Describe.
    if (Random::Value() < 0.33f) Invoke("SandstormAttackStart", AmbushDelay);
}

void RebelStrategyManager::SandstormAttackStart() {
    // Much can change during the delay, so the manager, the storm and the player are all looked up
    // afresh here.
    if (GetObject().DestroyPending()) return;
    const SandstormManager* storms = SandstormManager::Instance;
    const RebelManager* rebels = RebelManager::Instance;
    const Object* player = PlayerMotor::Player.Get();
    if (!storms || storms->Sandstorms.empty() || !rebels || !player) return;
    const Object* storm = storms->Sandstorms.front().Get();
    if (!storm) return;
    const Vector3 at = storm->GetTransform().Position();
    const Vector3 target = player->GetTransform().Position();
    const Vector3 d = at - target;
    // Only the first storm of the list counts. At 200 m from the player (40,000) the ambush goes
    // ahead; at exactly 250 m it does not.
    if (glm::dot(d, d) >= AmbushRangeSqr) return;
    const int n = Random::RangeInclusive(6, 16);
    // The bound is included, so a draw of 6 to 16 gives 7 to 17 attempts. Those that fail are not
    // made up for.
    for (int i = 0; i <= n; ++i) {
        // Half are machine-gunners, a quarter RPG men and a quarter snipers.
        RebelPrefabSet = Random::Value() < 0.5f   ? rebels->RebelMGSoldier
                         : Random::Value() < 0.5f ? rebels->RebelSoldierRPG7
                                                  : rebels->RebelSoldierSniper;
        if (!RebelPrefabSet) continue;
        const Vector3 place = at + Vector3(static_cast<float>(Random::RangeInclusive(-16, 15)), 0.f,
                                           static_cast<float>(Random::RangeInclusive(-16, 15)));
        Object* rebel = Instantiate(RebelPrefabSet, place, Quaternion(1.f, 0.f, 0.f, 0.f));
        if (!rebel) continue;
        Rebel = rebel;
        SoldierMotor* body = rebel->GetComponent<SoldierMotor>();
        if (!body) continue;
        if (SoldierAI* brain = body->FromSoldierAI.Get()) brain->Waypoint = target;
        body->Opmode3();
    }
}
