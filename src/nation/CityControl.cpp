/*
 * Runs one city through two timers: one turns its garrison into soldiers or puts them to sleep by
 * the player's distance, the other lets its population follow the nation's housing or drift. A
 * change of owner comes in through CityConqueredFactionChange, which first moves the city between
 * owners' lists and its people in or out of the nation's total, and only then rewrites Faction.
 * List membership guards that bookkeeping, so a repeated hand-over doesn't count the same people
 * twice. Restoring a saved owner takes a separate path that leaves population and loyalty figures
 * alone.
 */
#include "nation/CityControl.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "front/StrongpointControl.h"
#include "government/IntelManager.h"
#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "government/PrisonManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "nation/CityManager.h"
#include "nation/EconomyHelpers.h"
#include "nation/PivotIrrigationControl.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "player/PlayerMotor.h"
#include "rivals/BlueEmpireManager.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoyalistManager.h"

namespace {

// Without a game manager the year is 1969, so each "later than 1968" test in this file takes the
// late-start branch.
int StartYear() { return GameManager::Instance ? GameManager::Instance->StartYear : 1969; }

NationManager* Nation() { return NationManager::Instance; }

void AddPopulation(float people) {
    // Used when the nation gains a city; the matching subtraction is in
    // CityManager::CityLostToRebels.
    if (Nation()) Nation()->PopulationTotal += people;
}

// A list gains a city by being appended to, unless it already holds it.
void Gain(std::vector<Ref<CityControl>>* list, CityControl& city) {
    if (list && !economy::Contains(*list, &city)) list->emplace_back(&city);
}

// Takes the city off the list; false when the list did not hold it.
bool Take(std::vector<Ref<CityControl>>* list, CityControl& city) {
    if (!list || !economy::Contains(*list, &city)) return false;
    economy::Remove(*list, &city);
    return true;
}

} // namespace

// Hands out the manager's own list, not a copy, so Gain and Take on the result change that owner's
// holdings directly.
std::vector<Ref<CityControl>>* CityListOf(int faction) {
    switch (faction) {
    case 1: return RebelStrategyManager::Instance ? &RebelStrategyManager::Instance->RebelCities : nullptr;
    case 2: return CityManager::Instance ? &CityManager::Instance->Cities : nullptr;
    case 10: return BlueEmpireManager::Instance ? &BlueEmpireManager::Instance->Cities : nullptr;
    case 13: return RoyalistManager::Instance ? &RoyalistManager::Instance->Cities : nullptr;
    default: return NeighbourTallyOf(faction).Cities;
    }
}

// Restarting instead of starting keeps a single presence loop when the city is switched off and on
// again.
void CityControl::OnEnable() { RestartRoutine("MainTimer"); }

void CityControl::OnStart() {
    if (Faction == 2) {
        // A home city draws its garrison afresh here, while a foreign one below keeps a number it
        // already has.
        SimulatedGarrison = RegionalCapital ? Random::RangeInclusive(4, 8) : Random::RangeInclusive(2, 4);
        RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
        if (regime && Region >= 0 && Region < static_cast<int>(regime->SoldiersGarrisonsInRegions.size()))
            regime->SoldiersGarrisonsInRegions[Region] += SimulatedGarrison;
    } else {
        if (SimulatedGarrison == 0) SimulatedGarrison = Random::RangeInclusive(4, 8);
        // A tenth of the population at the start, so 2500 people give 250. It is not recomputed
        // here as the population later drifts.
        TributeDinars = static_cast<float>(Population) * 0.1f;
    }
    StartRoutine("PopulationUpdateTimer");
    // OnEnable may already have started this loop; a second copy would double the presence checks.
    if (!IsRoutineRunning("MainTimer")) StartRoutine("MainTimer");
    SetRegion();
}

void CityControl::SetRegion() { Region = economy::RegionOf(GetTransform().Position()); }

Routine CityControl::MainTimer() {
    co_await Wait(UpdateTime);
    for (;;) {
        const bool flying = PlayerMotor::Instance && PlayerMotor::Instance->Flying;
        // A flying player crosses the 800 m zone much sooner, so the check then runs every second
        // instead of every four.
        UpdateTime = flying ? 1.f : 4.f;
        CheckPlayerInArea();
        co_await Wait(UpdateTime);
    }
}

void CityControl::CheckPlayerInArea() {
    const Vector3 offset = GetTransform().Position() - PlayerMotor::PlayerPos;
    // 640000 is 800 squared, which spares a square root.
    if (glm::dot(offset, offset) < 640000.f) {
        EnableSoldiers();
        // Called on every check in range, but after the first spawn SimulatedGarrison is zero and
        // the call does nothing until a new garrison is set.
        SpawnSimulatedSoldiers();
        PlayerInArea = true;
    } else {
        DisableSoldiers();
        PlayerInArea = false;
    }
}

void CityControl::EnableSoldiers() {
    // Counting down lets missing soldiers be erased on the way, since only entries already visited
    // shift. Testing before the decrement keeps the unsigned index from wrapping on an empty list.
    for (std::size_t i = SoldierStationed.size(); i-- > 0;) {
        if (!SoldierStationed[i]) SoldierStationed.erase(SoldierStationed.begin() + static_cast<std::ptrdiff_t>(i));
        else if (!SoldierStationed[i]->GetObject().ActiveSelf()) SoldierStationed[i]->GetObject().SetActive(true);
    }
}

void CityControl::DisableSoldiers() {
    for (std::size_t i = SoldierStationed.size(); i-- > 0;) {
        // Missing soldiers are dropped here too, so the list shrinks whether or not the player is
        // near.
        if (!SoldierStationed[i]) SoldierStationed.erase(SoldierStationed.begin() + static_cast<std::ptrdiff_t>(i));
        else SoldierStationed[i]->GetObject().SetActive(false);
    }
}

// Without a capture point the garrison stays a number: there is nowhere to put it.
void CityControl::SpawnSimulatedSoldiers() {
    StrongpointControl* point = RefStrongpointControl.Get();
    if (!point) return;
    for (int nr = 0; nr < SimulatedGarrison; ++nr) {
        // The home nation's men come from the Union call and every other owner's from the foreign
        // one; nr runs from 0 and tells the point which man of the garrison it is placing.
        if (Faction == 2) point->SpawnUnionSoldier(nr);
        else point->SpawnForeignSoldier(nr);
    }
    // Emptied once the men stand in the world, or the next check would spawn them all again.
    SimulatedGarrison = 0;
}

void CityControl::SpawnArtillery() {}

// A home town follows the nation's figures only while the nation holds it. Once lost, its people
// have left those figures at the hand-over; measured against them it would empty, and a retaking
// would bring nobody back. So it keeps its people, drifting as a foreign town's do, until then.
Routine CityControl::PopulationUpdateTimer() {
    for (;;) {
        co_await Wait(8.f);
        if (StartFaction == 2 && Faction == 2) {
            PopulationUpdate();
        } else {
            // At most one percent either way: 1000 people become 990 to 1010. Below 50 the change
            // rounds away, so a tiny town stays as it is and an empty one stays empty.
            const int drifted = economy::RoundEven(static_cast<double>(Population) * Random::Range(0.99f, 1.01f));
            Population = drifted < 0 ? 0 : drifted;
        }
    }
}

// While only tent camps have started the nation houses nobody, so its cities hold nobody either.
void CityControl::PopulationUpdate() {
    const NationManager* nation = Nation();
    // The capacity test also keeps the division below from dividing by zero.
    if (HousingCap < 1 || !nation || nation->HousingCapacity < 1.f) {
        Population = 0;
        return;
    }
    // In a start up to 1968 a fixed 1400 takes the place of the nation's total.
    const double people = StartYear() > 1968 ? nation->PopulationTotal : 1400.0;
    // The city gets its share of the people by its share of the housing. With 3000 people, a
    // national capacity of 2000 and a HousingCap of 400, that is 3000 / 2000 * 400 = 600, so a
    // city can hold more than its cap when housing is short.
    Population = economy::RoundEven(people / nation->HousingCapacity * HousingCap);
}

void CityControl::AddBuildingToCity(BuildingControl* building) {
    // Refusing a building already listed keeps its residents from being added to HousingCap twice.
    if (!building || economy::Contains(Buildings, building)) return;
    Buildings.emplace_back(building);
    HousingCap += building->Residents;
    // Must follow the new HousingCap, which PopulationUpdate reads.
    if (Faction == 13 || Faction == 2) PopulationUpdate();
}

void CityControl::CityConqueredFactionChange(int newfaction) {
    // The branches below go by the owner before the change; Faction itself is rewritten only after
    // the lists and totals are settled.
    const int current = Faction;
    if (current == 1) {
        // Take succeeds only if the rebels really listed the city, so a repeated call brings
        // neither people nor prisoners a second time.
        if (newfaction == 2 && Take(CityListOf(1), *this)) {
            std::vector<Ref<CityControl>>* home = CityListOf(2);
            // Tested here instead of calling Gain, because the people may be added only when the
            // city is new to the home list and Gain doesn't report that.
            if (home && !economy::Contains(*home, this)) {
                home->emplace_back(this);
                AddPopulation(static_cast<float>(Population));
            }
            Surrender();
        }
    } else if (current == 2) {
        if (newfaction != 2) LostByHomeNation(newfaction);
    } else if (current >= 3 && current <= 8) {
        const NeighbourTally neighbour = NeighbourTallyOf(current);
        if (newfaction == 2) {
            // The neighbour is told of the loss, the people join the nation and the city joins the
            // home list before the bank is called for tribute.
            if (Take(neighbour.Cities, *this)) {
                if (neighbour.CityLostToQuelmira) neighbour.CityLostToQuelmira(*this);
                AddPopulation(static_cast<float>(Population));
                Gain(CityListOf(2), *this);
                if (NationalBankManager::Instance) NationalBankManager::Instance->TributeFromForeignNations();
            }
        } else if (newfaction == 1) {
            // A neighbour's city taken by any other force than the home nation stays the
            // neighbour's; Gain changes nothing if it is already listed.
            Gain(neighbour.Cities, *this);
        }
    } else if (current == 10 || current == 13) {
        if (newfaction == 2) {
            // The same exchange for the USA and the royalists, but without a loss call or tribute.
            if (Take(CityListOf(current), *this)) {
                AddPopulation(static_cast<float>(Population));
                Gain(CityListOf(2), *this);
            }
        } else if (newfaction == 1) {
            Gain(CityListOf(current), *this);
        }
    }

    for (auto it = PivotIrrigationFarms.end(); it != PivotIrrigationFarms.begin();) {
        --it;
        if (!*it) it = PivotIrrigationFarms.erase(it);
        else (*it)->Faction = newfaction;
    }

    // A city that began as the home nation's takes the new code, except that 1 becomes 10 in a
    // start up to 1968. A foreign one goes back to its first owner on 1: started as 5, taken with
    // 2 and lost with 1, it reads 5 again. This must agree with the owner chosen in
    // LostByHomeNation, or the city's list and its Faction would differ.
    if (StartFaction == 2) Faction = StartYear() <= 1968 && newfaction == 1 ? 10 : newfaction;
    else if (newfaction == 2) Faction = 2;
    else if (newfaction == 1) Faction = StartFaction;

    if (StartYear() > 1968 && RefStrongpointControl) RefStrongpointControl->FactionNation = newfaction;
}

void CityControl::LostByHomeNation(int newfaction) {
    // Loyalty suffers even if the city turns out not to be on the home list. A capital costs 0.3
    // whatever its RegionalCapital flag says, a regional capital 0.2 and other cities 0.1.
    if (NationManager* nation = Nation()) nation->NationalRegimeLoyaltyChange(Capital ? -0.3f : RegionalCapital ? -0.2f : -0.1f);
    CityManager* registry = CityManager::Instance;
    if (!registry || !economy::Contains(registry->Cities, this)) return;
    // Takes the city's people off the nation's total and the city off the home list, so it has to
    // come before the city joins its next owner.
    registry->CityLostToRebels(*this);

    if (newfaction == 1) {
        const bool lateStart = StartYear() > 1968;
        // A garrison still held as a number is kept. Otherwise 8 to 12 men are set in a late start
        // or with the player in the area, and 4 to 8 in an early start with the player away.
        if (SimulatedGarrison == 0)
            SimulatedGarrison = lateStart || PlayerInArea ? Random::RangeInclusive(8, 12) : Random::RangeInclusive(4, 8);
        // A foreign city goes back on the list of the owner it returns to; a home city passes to
        // the rebels, or before 1969 to the USA.
        const int owner = StartFaction != 2 ? StartFaction : lateStart ? 1 : 10;
        Gain(CityListOf(owner), *this);
        economy::Remove(registry->CitiesOccupiedByQuelmira, this);
    }

    // Judged by the owner the capture point started with, not by StartFaction; without a point the
    // headline speaks of a retaken city.
    const bool homeCity = RefStrongpointControl && RefStrongpointControl->FactionStart == 2;
    if (QuickTextUI::Instance)
        QuickTextUI::Instance->SetHeadlineText(Name + (homeCity ? " has fallen!" : " has been retaken by the Enemy!"));
}

// Reached only when the home nation takes a city off the rebels' list. The message goes out even
// if there is no prison manager to receive the one to three prisoners.
void CityControl::Surrender() {
    const int rebels = Random::RangeInclusive(1, 3);
    if (PrisonManager::Instance) PrisonManager::Instance->SpawnRebelsDirectlyToPrison(rebels);
    PostIntel(100, std::to_string(rebels) + " Rebels surrendered and sent to Quelmira Correctional Facility!");
}

void CityControl::LoadCityFaction(int newfaction) {
    // A city still with its first owner needs no correction of its lists or capture point.
    if (newfaction == StartFaction) return;
    // Since the owner differs from the first one, the point is switched to the side opposite its
    // FactionStart; points with other starting codes are left alone.
    if (StrongpointControl* point = RefStrongpointControl.Get()) {
        if (point->FactionStart == 1) point->UnionControl();
        else if (point->FactionStart == 2) point->ConfederateControl();
    }
    // Only the list is mended: unlike a conquest, this adds nobody to the nation's total.
    if (newfaction == 2) {
        Gain(CityListOf(2), *this);
        return;
    }
    if (std::vector<Ref<CityControl>>* home = CityListOf(2)) economy::Remove(*home, this);
    if (newfaction >= 3 && newfaction <= 8)
        if (std::vector<Ref<CityControl>>* list = CityListOf(newfaction)) list->emplace_back(this);
}

void CityControl::Describe(TypeInfo<CityControl>& t) {
    using C = CityControl;
    t.Field("Faction", &C::Faction)
        .Field("StartFaction", &C::StartFaction)
        .Field("Name", &C::Name)
        .Field("Population", &C::Population)
        .Field("HousingCap", &C::HousingCap)
        .Field("Region", &C::Region)
        .Field("SimulatedGarrison", &C::SimulatedGarrison)
        .Field("SoldierStationed", &C::SoldierStationed)
        .Field("Capital", &C::Capital)
        .Field("RegionalCapital", &C::RegionalCapital)
        .Field("RefStrongpointControl", &C::RefStrongpointControl)
        .Field("UnderSiege", &C::UnderSiege)
        .Field("PlayerInArea", &C::PlayerInArea)
        .Field("RoadsInCity", &C::RoadsInCity)
        .Field("Buildings", &C::Buildings)
        .Field("PivotIrrigationFarms", &C::PivotIrrigationFarms)
        .Field("UpdateTime", &C::UpdateTime)
        .Field("TributeDinars", &C::TributeDinars);
    // The two routine names bound below are the strings OnEnable and OnStart use to start the
    // timers.
    t.Method("PopulationUpdate", &C::PopulationUpdate)
        .Method("SetRegion", &C::SetRegion)
        .Method("CheckPlayerInArea", &C::CheckPlayerInArea)
        .Method("EnableSoldiers", &C::EnableSoldiers)
        .Method("DisableSoldiers", &C::DisableSoldiers)
        .Method("SpawnSimulatedSoldiers", &C::SpawnSimulatedSoldiers)
        .Method("SpawnArtillery", &C::SpawnArtillery);
    t.Routine("MainTimer", &C::MainTimer).Routine("PopulationUpdateTimer", &C::PopulationUpdateTimer);
}

REGISTER_COMPONENT(CityControl);
