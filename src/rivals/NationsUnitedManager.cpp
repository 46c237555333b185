/*
 * Sends in groups of peacekeepers, either at a neighbour's border once a treaty is signed or at a
 * given point to protect civilians, and ends a war with the Nations United after a time. Both
 * kinds of deployment meet in Deploy, which resets the clock that holds back the next civilian
 * one. MainTimer advances that clock and the war's in steps of 10 s.
 */
#include "rivals/NationsUnitedManager.h"

#include "frame/QuickTextUI.h"
#include "government/IntelManager.h"
#include "platform/DataError.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "rivals/MinistryOfForeignAffairsManager.h"

// Checks the list while it is loaded and leaves the actual reading, writing and handle visits to
// the plain vector's codec.
template <> struct FieldCodec<BorderAnchors> {
    static constexpr const char* Kind = "list of 9 or more objects (the anchors of factions 3 to 8 at their codes)";
    static void Read(const Json& j, BorderAnchors& v, LoadContext& ctx) {
        // Anchors are indexed by faction code, so code 8 needs a ninth entry.
        if (!j.is_array() || j.size() < 9)
            throw DataError("expected at least 9 entries, one for each faction code up to 8, got " + DescribeJson(j));
        // Entries 0 to 2 belong to no neighbour and may be empty.
        for (std::size_t code = 3; code <= 8; ++code)
            if (j[code].is_null())
                throw DataError("entry " + std::to_string(code) + " is empty: that neighbour's border needs an anchor");
        FieldCodec<std::vector<ObjectRef>>::Read(j, v, ctx);
    }
    static Json Write(const BorderAnchors& v) { return FieldCodec<std::vector<ObjectRef>>::Write(v); }
    template <typename Fn> static void VisitHandles(BorderAnchors& v, Fn&& fn) {
        FieldCodec<std::vector<ObjectRef>>::VisitHandles(v, fn);
    }
};

NationsUnitedManager* NationsUnitedManager::Instance = nullptr;

namespace {

constexpr int Peacekeepers = 9;
constexpr float Spread = 16.f;                 // m either way of the anchor
constexpr float Gate = 300.f;                  // s after a deployment before civilians are protected again
constexpr float WarLasts = 300.f;

} // namespace

void NationsUnitedManager::OnCreate() { Instance = this; }

void NationsUnitedManager::OnStart() { StartRoutine("MainTimer"); }

void NationsUnitedManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NationsUnitedManager::Deploy(const Vector3& anchor, const char* intel) {
    // Without a soldier to copy nothing is announced and the clock keeps running, so a later
    // request is not held back.
    if (!SoldierMGNationsUnitedT1) return;
    for (int i = 0; i < Peacekeepers; ++i) {
        // Offsets are drawn for each soldier within a 32 m square; the height stays the anchor's.
        const float x = Random::Range(-Spread, Spread);
        const float z = Random::Range(-Spread, Spread);
        // The field is overwritten on each pass and ends up holding the last of the nine.
        SoldierNU = ::Instantiate(SoldierMGNationsUnitedT1, anchor + Vector3(x, 0.f, z), Quaternion(1.f, 0.f, 0.f, 0.f));
    }
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("NU PeaceKeepers Deployed!");
    PostIntel(100, intel);
    TimeSinceLastDeployment = 0.f;
}

void NationsUnitedManager::DeployPeaceKeepers(int faction) {
    // The size is tested as well as the code, so the index below stays within the list.
    if (faction < 3 || faction > 8 || faction >= static_cast<int>(BorderDeployPositions.size())) return;
    const ObjectRef& anchor = BorderDeployPositions[faction];
    if (!anchor) return;
    Deploy(anchor->GetTransform().Position(),
           "Nations United (N.U.) Peace Keepers have been deployed to monitor the border region!");
}

void NationsUnitedManager::DeployPeaceKeepersToProtectCivilians(float x, float y, float z) {
    // Exactly 300 is still too soon; a border deployment holds this back too.
    if (TimeSinceLastDeployment <= Gate) return;
    // Kept in a field because the delayed call carries no arguments.
    DeployPositionCivProtect = {x, y, z};
    Invoke("ImplementProtectCivilians", 30.f);
}

void NationsUnitedManager::ImplementProtectCivilians() {
    // The object may have been marked for destruction during the 30 s delay.
    if (GetObject().DestroyPending()) return;
    Deploy(DeployPositionCivProtect, "Nations United (N.U.) Peace Keepers have been sent in to protect civilians!");
}

Routine NationsUnitedManager::MainTimer() {
    for (;;) {
        co_await Wait(10.f);
        TimeSinceLastDeployment += 10.f;
        if (!MinistryOfForeignAffairsManager::CheckFactionWarState(12)) continue;
        TimeSinceWarWithPlayer += 10.f;
        // Counted from 0, the war ends on the 31st step, at 310 s, because 300 does not yet pass.
        if (TimeSinceWarWithPlayer <= WarLasts) continue;
        // Needs no null test: the check for faction 12 is true only when the manager exists.
        MinistryOfForeignAffairsManager::Instance->NationsUnitedWar = false;
        // Starts the count afresh for the next war.
        TimeSinceWarWithPlayer = 0.f;
    }
}

void NationsUnitedManager::Describe(TypeInfo<NationsUnitedManager>& t) {
    t.Field("SoldierMGNationsUnitedT1", &NationsUnitedManager::SoldierMGNationsUnitedT1)
        .Field("BorderDeployPositions", &NationsUnitedManager::BorderDeployPositions)
        .Field("DeployPositionCivProtect", &NationsUnitedManager::DeployPositionCivProtect)
        .Field("TimeSinceLastDeployment", &NationsUnitedManager::TimeSinceLastDeployment)
        .Field("TimeSinceWarWithPlayer", &NationsUnitedManager::TimeSinceWarWithPlayer)
        .Field("SoldierNU", &NationsUnitedManager::SoldierNU);
    t.Method("ImplementProtectCivilians", &NationsUnitedManager::ImplementProtectCivilians);
    t.Routine("MainTimer", &NationsUnitedManager::MainTimer);
}

REGISTER_COMPONENT(NationsUnitedManager);
