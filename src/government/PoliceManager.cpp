/*
 * Sends police after the citizen under inspection. A call walks the roll, picks the officers near
 * the player, moves some of them close by, and gives each a waypoint, a mode and a target. Those
 * who respond are collected in a list, which also tells whether to report that nobody came. The
 * call needs both a citizen and a player; without either it returns before touching the previous
 * call's list.
 */
#include "government/PoliceManager.h"

#include "frame/QuickTextUI.h"
#include "government/CivilianManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "player/PlayerMotor.h"

PoliceManager* PoliceManager::Instance = nullptr;

void PoliceManager::OnCreate() { Instance = this; }

void PoliceManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

namespace {

constexpr float ResponseRangeSqr = 7500.f;     // about 86.6 m
constexpr float NearSqr = 625.f;               // 25 m

// An officer without a mesh or renderer counts as off screen, so he may be moved.
bool OnScreen(const SoldierMotor& officer) {
    const Object* mesh = officer.SoldierMesh.Get();
    const MeshRenderer* renderer = mesh ? mesh->GetComponentInChildren<MeshRenderer>(true) : nullptr;
    return renderer && renderer->IsVisible();
}

// Left squared to save a root, so the limits it is compared with are squares too: 25 m is 625.
float DistanceSqr(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

void PoliceManager::CallPoliceOnCitizen() {
    SoldierMotor* citizen = CivilianManager::Instance ? CivilianManager::Instance->InspectedCitizen() : nullptr;
    const PlayerMotor* player = PlayerMotor::Instance;
    if (!citizen || !player) return;

    // Emptied first, because the test for "No Police Nearby" reads this list as the result of this
    // call alone.
    PoliceOfficersInPlayerArea.clear();
    const Transform& eyes = player->GetTransform();
    const Vector3 at = eyes.Position();
    // 6 back and 4 to the right is about 7.2 from the player. Officers who are moved in one call
    // share this point.
    const Vector3 behind = at - eyes.Forward() * 6.f + eyes.Right() * 4.f;
    for (const ObjectRef& entry : PoliceOfficers) {
        SoldierMotor* officer = entry ? entry->GetComponent<SoldierMotor>() : nullptr;   // the dead leave gaps
        SoldierAI* brain = officer ? officer->FromSoldierAI.Get() : nullptr;
        // The inspected person may himself be on the police roll, so he is kept from chasing
        // himself.
        if (!brain || officer->OnTruck || officer == citizen) continue;
        // Measured from the player, not from the citizen.
        const float distance = DistanceSqr(officer->GetTransform().Position(), at);
        if (distance >= ResponseRangeSqr) continue;
        // An officer in view 20 m away (400) walks from where he stands, unless the citizen is a
        // shopkeeper; one in view at 30 m (900) is moved.
        if (!OnScreen(*officer) || citizen->ShopKeeper || distance > NearSqr) officer->GetTransform().SetPosition(behind);
        brain->Waypoint = citizen->GetTransform().Position();
        officer->Opmode3();
        brain->PoliceOfficerCriminalTarget = citizen;
        PoliceOfficersInPlayerArea.emplace_back(officer);
        Log::Write("POLICE OFFICER RESPONDS: ", officer->ID);
    }
    if (PoliceOfficersInPlayerArea.empty() && QuickTextUI::Instance) QuickTextUI::Instance->SetText("No Police Nearby");
    if (Random::Value() < 0.5f) citizen->Morale = 0.f;
}

void PoliceManager::Describe(TypeInfo<PoliceManager>& t) {
    t.Field("PoliceOfficers", &PoliceManager::PoliceOfficers)
        .Field("PoliceOfficersDeployed", &PoliceManager::PoliceOfficersDeployed)
        .Field("PoliceOfficersInPlayerArea", &PoliceManager::PoliceOfficersInPlayerArea)
        .Field("ArrestedCitizens", &PoliceManager::ArrestedCitizens);
    t.Method("CallPoliceOnCitizen", &PoliceManager::CallPoliceOnCitizen);
}

REGISTER_COMPONENT(PoliceManager);
