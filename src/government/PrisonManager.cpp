#include "government/PrisonManager.h"

#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "rivals/RebelManager.h"

PrisonManager* PrisonManager::Instance = nullptr;

void PrisonManager::OnCreate() { Instance = this; }

void PrisonManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PrisonManager::SpawnRebelsDirectlyToPrison(int numberofrebels) {
    const RebelManager* rebels = RebelManager::Instance;
    if (!rebels || !rebels->RebelMGSoldier) return;
    const Object& block = RebelBlock ? *RebelBlock : GetObject();
    const Vector3 at = block.GetTransform().Position();
    for (int i = 0; i < numberofrebels; ++i) {
        Object* rebel = Instantiate(rebels->RebelMGSoldier, at + Vector3(static_cast<float>(i), 0.f, 0.f),
                                    block.GetTransform().Rotation());
        SoldierMotor* body = rebel ? rebel->GetComponent<SoldierMotor>() : nullptr;
        if (!body) continue;
        body->InPrison = true;
        RebelsInPrison.emplace_back(body);
    }
}

void PrisonManager::Describe(TypeInfo<PrisonManager>& t) {
    t.Field("RebelBlock", &PrisonManager::RebelBlock).Field("RebelsInPrison", &PrisonManager::RebelsInPrison);
}

REGISTER_COMPONENT(PrisonManager);
