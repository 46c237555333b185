/*
 * Keeps track of the city nearest the player, searching once at the start and then on a timer that
 * quickens while the player flies. The search covers the home cities first and then each foreign
 * owner's list with the same shrinking distance, so a foreign city counts only if it beats what
 * was found before. Results go to the public fields, to the owners' managers and to the colour of
 * the region name. Other callers can look up cities by position, and a city lost by the home
 * nation is written off here. Distances are kept squared throughout.
 */
#include "nation/CityManager.h"

#include "frame/GameManager.h"
#include "government/NationManager.h"
#include "government/NationUI.h"
#include "nation/CityControl.h"
#include "nation/EconomyHelpers.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"
#include "rivals/BlueEmpireManager.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoyalistManager.h"

CityManager* CityManager::Instance = nullptr;

namespace {

float SquaredDistance(const CityControl& city, const Vector3& to) {
    const Vector3 offset = city.GetTransform().Position() - to;
    // Squared metres, so a city 800 m away yields 640000. Whoever reads the distance fields filled
    // from this must compare them with squared ranges.
    return glm::dot(offset, offset);
}

// Takes a pointer to a member, so the caller names which of the panel's colours to use; without a
// panel or label nothing happens.
void TintRegionName(Color NationUI::*colour) {
    NationUI* panel = NationUI::Instance;
    if (panel && panel->RegionNameDisplay) panel->RegionNameDisplay->Color = panel->*colour;
}

// A foreign owner's list in the search, with the flag it raises and its colour on the panel.
struct ForeignCities {
    // Null marks an owner whose manager is absent. The search tests only this pointer, so whenever
    // it is set the flag and distance pointers must be set as well.
    std::vector<Ref<CityControl>>* Cities = nullptr;
    bool* PlayerNearCity = nullptr;
    float* PlayerDistanceToCity = nullptr;
    Color NationUI::*Colour = nullptr;
};

// Fits any manager that has Cities, PlayerNearCity and PlayerDistanceToCity under those names.
template <typename M> ForeignCities Owner(M* manager, Color NationUI::*colour) {
    if (!manager) return {};
    return {&manager->Cities, &manager->PlayerNearCity, &manager->PlayerDistanceToCity, colour};
}

ForeignCities Neighbour(int faction, Color NationUI::*colour) {
    const NeighbourTally n = NeighbourTallyOf(faction);
    return {n.Cities, n.PlayerNearCity, n.PlayerDistanceToCity, colour};
}

// Written out because the rebels' list is called RebelCities, which the Owner template can't pick
// up.
ForeignCities Rebels() {
    RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    if (!rebels) return {};
    return {&rebels->RebelCities, &rebels->PlayerNearCity, &rebels->PlayerDistanceToCity, &NationUI::RebelColor};
}

void ClearFlag(bool* flag) {
    if (flag) *flag = false;
}

} // namespace

void CityManager::OnCreate() { Instance = this; }

void CityManager::OnStart() {
    StartRoutine("MainTimer");
    // Searches at once, since MainTimer waits a full interval before its first pass.
    FindCityNearestPlayer();
}

void CityManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Routine CityManager::MainTimer() {
    for (;;) {
        co_await Wait(UpdateTime);
        FindCityNearestPlayer();
        // Set after the search, so a change between flying and walking takes effect from the next
        // wait.
        UpdateTime = PlayerMotor::Instance && PlayerMotor::Instance->Flying ? 1.f : 4.f;
    }
}

// Destroyed cities are skipped in every list, the rebels' and Tunisia's too.
CityControl* CityManager::FindCityNearestPlayer() {
    const Vector3 player = PlayerMotor::Instance ? PlayerMotor::Instance->GetTransform().Position() : PlayerMotor::PlayerPos;
    // 1e8 is 10 km squared: a city at or beyond that distance is never picked up.
    distance = 1e8f;
    for (const Ref<CityControl>& city : Cities) {
        if (!city) continue;
        const float d = SquaredDistance(*city, player);
        // On equal distances the earlier city in the list stays.
        if (d >= distance) continue;
        nearestcity = city;
        distance = d;
    }
    // Copied before the foreign lists are searched, because that pass goes on overwriting the same
    // nearestcity and distance.
    NearestQuelmiranCity = nearestcity;
    DistanceToNearestQuelmiranCity = distance;
    // White is the colour for home ground; it stays unless a foreign city proves nearer.
    TintRegionName(&NationUI::WhiteColor);

    // The search below only raises flags, so these would stay up after the player has left unless
    // lowered first.
    for (int faction = 3; faction <= 8; ++faction) ClearFlag(NeighbourTallyOf(faction).PlayerNearCity);
    if (BlueEmpireManager::Instance) BlueEmpireManager::Instance->PlayerNearCity = false;
    if (RoyalistManager::Instance) RoyalistManager::Instance->PlayerNearCity = false;

    std::vector<ForeignCities> owners{Rebels(),
                                      Neighbour(3, &NationUI::TunColor),
                                      Neighbour(4, &NationUI::AlgColor),
                                      Neighbour(5, &NationUI::NirColor),
                                      Neighbour(6, &NationUI::ChaColor),
                                      Neighbour(7, &NationUI::SudColor),
                                      Neighbour(8, &NationUI::EgyColor)};
    const bool earlyStart = GameManager::Instance && GameManager::Instance->StartYear <= 1968;
    // The USA and the royalists join the search only in a start up to 1968. Without a game manager
    // the start counts as late.
    if (earlyStart) {
        owners.push_back(Owner(BlueEmpireManager::Instance, &NationUI::RebelColor));
        owners.push_back(Owner(RoyalistManager::Instance, &NationUI::RebelColor));
    }
    for (const ForeignCities& owner : owners) {
        if (!owner.Cities) continue;
        for (const Ref<CityControl>& city : *owner.Cities) {
            if (!city) continue;
            const float d = SquaredDistance(*city, player);
            // The distance carries over from the home cities and from owner to owner. With a home
            // city at 500 m (250000), a Tunisian one at 400 m (160000) takes over, and an Algerian
            // one at 450 m (202500) is then passed by.
            if (d >= distance) continue;
            nearestcity = city;
            distance = d;
            *owner.PlayerNearCity = true;
            *owner.PlayerDistanceToCity = d;
            // Each nearer find repaints the name, so the last one to shorten the distance decides
            // the colour.
            TintRegionName(owner.Colour);
        }
    }
    CityNear = nearestcity;
    DistanceToNearestCity = distance;
    return nearestcity.Get();
}

// Works in the same distance and nearestcity members as the player search, but leaves the
// published CityNear and NearestQuelmiranCity fields alone.
CityControl* CityManager::FindQuelmiranCityNearest(float x, float y, float z) {
    const Vector3 at{x, y, z};
    distance = 1e8f;
    for (const Ref<CityControl>& city : Cities) {
        if (!city) continue;
        const float d = SquaredDistance(*city, at);
        if (d >= distance) continue;
        nearestcity = city;
        distance = d;
    }
    return nearestcity.Get();
}

CityControl* CityManager::CheckIfCityNear(float x, float y, float z, float range) {
    const Vector3 at{x, y, z};
    // Goes through the cities of all owners and returns the first in list order, not the nearest.
    // The range is exclusive: with 50, a city exactly 50 m away gives 2500 and does not match.
    for (const Ref<CityControl>& city : CitiesAllInGame)
        if (city && SquaredDistance(*city, at) < range * range) return city.Get();
    return nullptr;
}

void CityManager::CityLostToRebels(CityControl& city) {
    // Guards the subtraction: a city no longer on the list has already taken its people with it.
    if (!economy::Contains(Cities, &city)) return;
    // Uses the population at this moment, so it must run before anything changes that number.
    // Entering the city on the next owner's list is left to the caller.
    if (NationManager::Instance) NationManager::Instance->PopulationTotal -= static_cast<float>(city.Population);
    economy::Remove(Cities, &city);
}

void CityManager::Describe(TypeInfo<CityManager>& t) {
    using C = CityManager;
    // The working members distance and nearestcity are not listed, only the results copied from
    // them.
    t.Field("Cities", &C::Cities).NoNullItems()
        .Field("CitiesOccupiedByQuelmira", &C::CitiesOccupiedByQuelmira).NoNullItems()
        .Field("CitiesAllInGame", &C::CitiesAllInGame).NoNullItems()
        .Field("CityNear", &C::CityNear)
        .Field("DistanceToNearestCity", &C::DistanceToNearestCity)
        .Field("NearestQuelmiranCity", &C::NearestQuelmiranCity)
        .Field("DistanceToNearestQuelmiranCity", &C::DistanceToNearestQuelmiranCity)
        .Field("UpdateTime", &C::UpdateTime);
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(CityManager);
