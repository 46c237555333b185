#include "government/MinistryOfWarManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "government/NationManager.h"
#include "government/RegimeManager.h"
#include "government/RegimeStrategyManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/World.h"

MinistryOfWarManager* MinistryOfWarManager::Instance = nullptr;

void MinistryOfWarManager::OnCreate() { Instance = this; }

void MinistryOfWarManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The saved counts per region are read but the regime's own counts decide; every tank of a region
// ends at that region's one saved place, and no heading is restored.
void MinistryOfWarManager::LoadTanks() {
    const RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    const RegimeManager* templates = RegimeManager::Instance;
    if (!regime || !templates) return;
    if (!templates->KV1) {
        Log::Write("MinistryOfWarManager: no tank to load without RegimeManager.KV1");
        return;
    }
    for (int r = 0; r < 3; ++r) (void)Prefs::GetInt("UTanksDeployedReg" + std::to_string(r));
    const Transform& at = GetTransform();
    const int regions = static_cast<int>(regime->TanksDeployedInRegions.size());
    for (int r = 0; r < 3 && r < regions; ++r) {
        const std::string key = "UTankReg" + std::to_string(r);
        const Vector3 saved(Prefs::GetFloat(key + "PosX"), Prefs::GetFloat(key + "PosY"), Prefs::GetFloat(key + "PosZ"));
        for (int i = 0; i < regime->TanksDeployedInRegions[r]; ++i) {
            const Vector3 offset(static_cast<float>(Random::RangeInclusive(-8, 7)), 0.f,
                                 static_cast<float>(Random::RangeInclusive(-8, 7)));
            if (Object* tank = Instantiate(templates->KV1, at.Position() + offset, at.Rotation()))
                tank->GetTransform().SetPosition(saved);
        }
    }
}

void MinistryOfWarManager::ArmyDraftChange(int value) {
    ArmyDraft += value;
    RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    const NationManager* nation = NationManager::Instance;
    if (!regime || !nation) return;
    const double drafted = std::nearbyint(static_cast<double>(nation->PopulationTotal) * ArmyDraft * 0.025);
    regime->SoldiersDrafted = static_cast<int>(std::clamp(drafted, -2.0e9, 2.0e9));
}

void MinistryOfWarManager::Describe(TypeInfo<MinistryOfWarManager>& t) {
    t.Field("NationalMilitia", &MinistryOfWarManager::NationalMilitia).Field("ArmyDraft", &MinistryOfWarManager::ArmyDraft);
    t.Method("LoadTanks", &MinistryOfWarManager::LoadTanks);
}

REGISTER_COMPONENT(MinistryOfWarManager);
