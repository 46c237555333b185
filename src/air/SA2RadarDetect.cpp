#include "air/SA2RadarDetect.h"

#include <algorithm>

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "air/SA2RadarControl.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "rivals/MinistryOfForeignAffairsManager.h"

namespace {

// Whether a radar of this owner takes an aircraft at all, and whether it checks its targets at
// once: faction 4's radars leave a new one to the next scan.
struct Acceptance {
    bool Accepted = false;
    bool CheckAtOnce = false;
};

Acceptance Accept(int radarFaction) {
    switch (radarFaction) {
    case 2: return {true, true};
    case 3:
    case 8: return {MinistryOfForeignAffairsManager::CheckFactionWarState(radarFaction), true};
    case 4: return {MinistryOfForeignAffairsManager::CheckFactionWarState(4), false};
    default: return {};
    }
}

} // namespace

void SA2RadarDetect::OnTriggerEnter(Collider& other) {
    Object& touched = other.GetObject();
    SA2RadarControl* radar = RefSA2RadarControl.Get();
    if (!radar || touched.Tag != "Airplane") return;
    const AirplaneControl* plane = touched.GetComponent<AirplaneControl>();
    const AirplaneAI* pilot = touched.GetComponent<AirplaneAI>();
    if (!plane || !pilot || !plane->EngineOn || pilot->Faction == radar->Faction) return;
    if (radar->Faction != 2 && !MinistryOfForeignAffairsManager::Instance) return;
    const Acceptance rule = Accept(radar->Faction);
    if (!rule.Accepted) return;
    // An aircraft found again at a later scan is in the list already: the scan has checked it.
    auto& targets = radar->TargetsAir;
    if (std::find(targets.begin(), targets.end(), ObjectRef(&touched)) != targets.end()) return;
    targets.emplace_back(&touched);
    if (rule.CheckAtOnce) radar->CheckTargets();
}

void SA2RadarDetect::Describe(TypeInfo<SA2RadarDetect>& t) { t.Field("RefSA2RadarControl", &SA2RadarDetect::RefSA2RadarControl); }

REGISTER_COMPONENT(SA2RadarDetect);
