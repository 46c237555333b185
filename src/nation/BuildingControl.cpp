/*
 * Drives one building's part in the simulation from a routine that ticks about every 10 s. OnStart
 * enters its housing in the region, the nation and a city; the tick then works out how many
 * residents are due from the nation's population, and lets them out or hides them by the player's
 * distance and the time of day. Residents and shopkeepers move between a shown and a hidden list,
 * and the civilians' deployed count follows the residents' moves. Shops open by day in randomly
 * drawn slots and are shuttered at night. A rebel seizure and the removal of a tent camp have
 * their own entry points.
 */
#include "nation/BuildingControl.h"

#include <algorithm>
#include <cmath>

#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "government/CivilianManager.h"
#include "government/IntelManager.h"
#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/EconomyHelpers.h"
#include "nation/ShopControl.h"
#include "nation/ShopManager.h"
#include "platform/Application.h"
#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RebelManager.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoyalistManager.h"

namespace {

// Without a GameManager the start counts as a later one, so the ordinary city list and population
// are used.
bool EarlyStart() { return GameManager::Instance && GameManager::Instance->StartYear <= 1968; }

// Stays squared to spare the root, so callers compare with squares: 62500 is 250 m, 2500 is 50 m,
// 160000 is 400 m.
float SqrDistanceToPlayer(const Vector3& from) {
    const Vector3 d = from - PlayerMotor::PlayerPos;
    return glm::dot(d, d);
}

void CiviliansDeployedChange(int amount) {
    if (CivilianManager::Instance) CivilianManager::Instance->CiviliansDeployed += amount;
}

bool InPrison(const ObjectRef& person) {
    const SoldierMotor* motor = person ? person->GetComponent<SoldierMotor>() : nullptr;
    return motor && motor->InPrison;
}

// Men by a draw of 1 to 100.
const TemplateRef& ManByDraw(const CivilianManager& c, int d) {
    // The bounds are cumulative, so a band's chance is its bound less the one before: 16 to 25
    // makes the young man 10 in 100, and 86 to 100 leaves the Tuareg 15.
    if (d <= 15) return c.CivilianT1;
    if (d <= 25) return c.CivilianYoungT1;
    if (d <= 35) return c.CivilianTuxedoT2;
    if (d <= 40) return c.CivilianTurbanT1;
    if (d <= 55) return c.CivilianAltT1;
    if (d <= 70) return c.CivilianCasualT1;
    if (d <= 85) return c.CivilianCasualAltT1;
    return c.CivilianTuaregT1;
}

// Women by a draw of 1 to 100.
const TemplateRef& WomanByDraw(const CivilianManager& c, int e) {
    static const TemplateRef CivilianManager::* const byTens[] = {
        &CivilianManager::CivilianFemaleNationalist, &CivilianManager::CivilianFemale,
        &CivilianManager::CivilianFemaleRich, &CivilianManager::CivilianFemaleTuxedoSkirtT1,
        &CivilianManager::CivilianFemaleTuaregT1, &CivilianManager::CivilianFemaleNationalistT2,
        &CivilianManager::CivilianFemaleHijabGreenT1, &CivilianManager::CivilianFemaleHijabWhiteT1,
        &CivilianManager::CivilianFemaleHijabPinkT1};
    // Nine bands of ten: a draw of 37 gives 36 / 10 = 3, the fourth entry. The minus one keeps 10
    // in the first band and 90 in the last.
    if (e <= 90) return c.*byTens[(e - 1) / 10];
    if (e <= 95) {
        static const TemplateRef CivilianManager::* const dancers[] = {
            &CivilianManager::CivilianFemaleBellyDancerT1, &CivilianManager::CivilianFemaleBellyDancerT2,
            &CivilianManager::CivilianFemaleBellyDancerT3, &CivilianManager::CivilianFemaleBellyDancerT4};
        return c.*dancers[Random::Range(0, 4)];
    }
    return c.CivilianFemaleBlackRebel;
}

} // namespace

// --- start ----------------------------------------------------------------------------------------

void BuildingControl::OnEnable() { RestartRoutine("MainTimer"); }

void BuildingControl::OnStart() {
    // Other factions enter no sums or lists here, though OnEnable has started their timer all the
    // same.
    if (Faction != 2 && Faction != 10) return;
    // Has to precede AddToRegionPopulation, which uses Region as an index.
    SetRegion();
    AddToRegionPopulation();
    // A random delay of up to 10 s restarts the routine, so buildings loaded together do not all
    // tick in the same frame.
    Invoke("StartMainTimer", Random::Range(0.f, 10.f));
    if (BuildingManager* registry = BuildingManager::Instance; registry && Type != 10) {
        (PrePlaced ? registry->PrePlacedBuildings : registry->BuildingsRegion0).emplace_back(this);
        if (Type == 4) registry->BuildingsType4Region0.emplace_back(this);
    }
    if (NationManager* nation = NationManager::Instance) {
        // A pre-placed building brings its people with it, 40 for every 100 places: 50 residents
        // add 20 to the population total of the chosen start.
        if (PrePlaced) (EarlyStart() ? nation->EarlyStartKingdomPopulationTotal : nation->PopulationTotal) += Residents * 0.4f;
        // Tent camps add nothing to the housing that ResidentsDue and ShopsUpdate divide by.
        if (Type != 10) nation->HousingCapacity += static_cast<float>(Residents);
    }
    AddToNearestCity();
}

void BuildingControl::SetRegion() { Region = economy::RegionOf(GetTransform().Position()); }

void BuildingControl::AddToRegionPopulation() {
    NationManager* nation = NationManager::Instance;
    if (!nation || Region < 0 || Region >= static_cast<int>(nation->HousingCapRegion.size())) return;
    // A pre-placed building counts 40 in 100 of its places, rounded, a built one all of them: 30
    // residents add 12 or 30.
    nation->HousingCapRegion[Region] += PrePlaced ? economy::RoundEven(Residents * 0.4) : Residents;
}

// A city set beforehand is kept; the search runs only without one.
void BuildingControl::AddToNearestCity() {
    if (!City) {
        const std::vector<Ref<CityControl>>* cities = nullptr;
        if (EarlyStart() && RoyalistManager::Instance) cities = &RoyalistManager::Instance->Cities;
        if (!EarlyStart() && CityManager::Instance) cities = &CityManager::Instance->Cities;
        // Squared as well, so a city 10 km away or farther is not taken.
        float best = 1e8f;
        const Vector3 here = GetTransform().Position();
        if (cities) {
            for (const Ref<CityControl>& city : *cities) {
                if (!city) continue;
                const Vector3 d = city->GetTransform().Position() - here;
                if (glm::dot(d, d) < best) {
                    best = glm::dot(d, d);
                    nearestcity = city;
                }
            }
        }
        City = nearestcity;
    }
    if (City) City->AddBuildingToCity(this);
}

void BuildingControl::StartMainTimer() {
    // The delayed call may find the object hidden; OnEnable then starts the routine when it is
    // shown again.
    if (GetObject().ActiveInHierarchy()) RestartRoutine("MainTimer");
}

void BuildingControl::ActivateBuilding() {
    for (Object* child : GetTransform().Children()) child->SetActive(true);
}

// --- the timer ------------------------------------------------------------------------------------

int BuildingControl::ResidentsDue(double quality, double share) const {
    // For example 200 places at quality 1 and share 0.05, with 600 people for 1000 places and 4
    // residents out, give 200 × 0.05 × 0.6 - 4 = 2. More residents out than due makes the result
    // negative, and the loops over ResidentsSimulated then let nobody out.
    const NationManager* nation = NationManager::Instance;
    if (!nation || nation->HousingCapacity < 1.f) return 0;   // only tent camps so far: nobody is due
    float people = nation->PopulationTotal;
    // At night the kingdom's people count whatever the start year, by day only for an early start.
    if (TimeManager::Instance && TimeManager::Instance->Night) people += nation->EarlyStartKingdomPopulationTotal;
    else if (EarlyStart()) people += nation->EarlyStartKingdomPopulationTotal;
    // In the rule's order, so that 100 × 0.5 × 0.05 stays 2.5 and rounds to 2.
    const double due = static_cast<double>(Residents) * quality * share * people / nation->HousingCapacity -
                       static_cast<double>(ResidentsSpawned.size());
    // Converting a NaN or infinite value to int would be undefined, so it counts as nobody.
    return std::isfinite(due) ? economy::RoundEven(due) : 0;
}

Routine BuildingControl::MainTimer() {
    for (;;) {
        co_await Wait(10.f);
        // Comes before the count is taken: ResidentsDue subtracts the list's size, and residents
        // already destroyed would hold places for nobody.
        RemoveMissingResidents();
        RemoveMissingDisabledResidents();
        if (RebelBaseSimulated) {
            RebelsTakeBuildingAsBase();
            RebelBaseSimulated = false;
        }
        if (TimeManager::Instance && TimeManager::Instance->Night) {
            // Counted before the hiding below, so the residents about to be hidden still reduce
            // this round's number.
            ResidentsSimulated = ResidentsDue(1.0, 0.02);
            // The flag limits the hiding to once a night, and is set only when somebody was out to
            // hide.
            if (!ResidentsNightDisabled && !ResidentsSpawned.empty()) {
                DisableNightResidents();
                ResidentsNightDisabled = true;
            }
            if (!ShopsClosedAtNight) CloseShopsForNight();
        } else {
            ResidentsNightDisabled = false;
            const int quality = Application::QualityLevel();
            // Quality level 1 halves the crowd and 2 takes a quarter off; any other level, 0
            // included, gives it in full.
            ResidentsSimulated = ResidentsDue(quality == 1 ? 0.5 : quality == 2 ? 0.75 : 1.0, 0.05);
            if (!ShopPrefabs.empty()) {
                if (ShopsClosedAtNight) {
                    // Runs before ShopsUpdate, so slots freed by shops that lost their keeper can
                    // be filled again in the same tick.
                    ShopsOpenInMorning();
                    ShopsClosedAtNight = false;
                }
                ShopsUpdate();
            }
        }
        CheckPlayerInArea();
        if (!ShopPrefabs.empty()) CheckPlayerNearShops();
    }
}

void BuildingControl::RemoveMissingResidents() { DropMissing(ResidentsSpawned); }

void BuildingControl::RemoveMissingDisabledResidents() { DropMissing(ResidentsSpawnedDisabled); }

void BuildingControl::CheckPlayerInArea() {
    // Within 250 m the due residents come out at each tick, while the hidden ones move only when
    // the player crosses the line.
    if (SqrDistanceToPlayer(GetTransform().Position()) < 62500.f) {
        for (int i = 0; i < ResidentsSimulated; ++i) ResidentExitBuilding();
        // Cleared so that a call of SpawnSimulatedResidents before the next tick does not let the
        // same number out twice.
        ResidentsSimulated = 0;
        if (!PlayerInArea) {
            PlayerInArea = true;
            if (TimeManager::Instance && TimeManager::Instance->Night) EnableNightResidents();
            else EnableResidents();
        }
    } else if (PlayerInArea) {
        PlayerInArea = false;
        DisableResidents();
    }
}

void BuildingControl::SpawnSimulatedResidents() {
    for (int i = 0; i < ResidentsSimulated; ++i) ResidentExitBuilding();
    ResidentsSimulated = 0;
}

void BuildingControl::NewResident() { ++Residents; }

void BuildingControl::ResidentUpdate() {}

// --- residents ------------------------------------------------------------------------------------

void BuildingControl::SetShown(ObjectRef& person, bool shown) {
    // Showing and counting go together, because ResidentExitBuilding compares the count with the
    // cap. The person must exist: MoveResidents drops the missing first.
    person->SetActive(shown);
    CiviliansDeployedChange(shown ? 1 : -1);
}

// Moves the first share of one list (all of it at share 1) to the other, shown or hidden. A
// prisoner leaves the building's lists when everyone is hidden.
void BuildingControl::MoveResidents(std::vector<ObjectRef>& from, std::vector<ObjectRef>& to, double share, bool shown) {
    DropMissing(from);
    const bool everyone = share >= 1.0;
    // With ten in the list a share of 0.66 moves 7 and 0.34 moves 3.
    const std::size_t count = everyone ? from.size() : static_cast<std::size_t>(economy::RoundEven(share * from.size()));
    for (std::size_t i = 0; i < count; ++i) {
        // Skipped here but still erased below, so he ends up in neither list, is not hidden and
        // stays counted.
        if (everyone && !shown && InPrison(from[i])) continue;
        SetShown(from[i], shown);
        to.push_back(from[i]);
    }
    from.erase(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(count));
}

void BuildingControl::EnableResidents() { MoveResidents(ResidentsSpawnedDisabled, ResidentsSpawned, 1.0, true); }

// Matches the share DisableNightResidents leaves out: of 50 it hides 33 and 17 stay, and here 17
// of 50 hidden ones return.
void BuildingControl::EnableNightResidents() { MoveResidents(ResidentsSpawnedDisabled, ResidentsSpawned, 0.34, true); }

void BuildingControl::DisableResidents() { MoveResidents(ResidentsSpawned, ResidentsSpawnedDisabled, 1.0, false); }

void BuildingControl::DisableNightResidents() { MoveResidents(ResidentsSpawned, ResidentsSpawnedDisabled, 0.66, false); }

Object* BuildingControl::Create(const TemplateRef& what, const Vector3& at) {
    // An empty template yields null, so a caller that goes on to use the object has to test it.
    if (!what) return nullptr;
    return Instantiate(what, economy::Scatter(at), Quaternion(1.f, 0.f, 0.f, 0.f));
}

Vector3 BuildingControl::ComputeExitPos() {
    ExitPos = ExitPosition ? ExitPosition->GetTransform().Position()
                           : GetTransform().Position() + GetTransform().Forward() * 12.f;
    return ExitPos;
}

const TemplateRef* BuildingControl::DrawResidentTemplate(bool& armedRebel) const {
    // Dereferenced unchecked: the caller must have made sure of the CivilianManager.
    const CivilianManager& c = *CivilianManager::Instance;
    const float loyalty = NationManager::Instance ? NationManager::Instance->NationalRegimeLoyalty : 0.f;
    armedRebel = false;
    // With a loyalty of 0.5, 45 in 100 are ordinary civilians. Of the remaining 55 a quarter,
    // those drawing 0.75 or more, are armed rebels; the others are split 65 to 35 between the last
    // two templates.
    if (Random::Value() < loyalty * 0.9f) {
        const int d = Random::RangeInclusive(1, 100);
        if (Random::Value() < 0.5f) return &ManByDraw(c, d);
        return &WomanByDraw(c, Random::RangeInclusive(1, 100));
    }
    // Above a loyalty of 0.75 this cannot hold, so no armed rebels come out.
    if (Random::Value() - 0.25f >= loyalty) {
        armedRebel = true;
        return &c.RebelT1;
    }
    return Random::Value() < 0.65f ? &c.CivilianRebelT1 : &c.CivilianBrownClothesT1;
}

void BuildingControl::ResidentExitBuilding() {
    const CivilianManager* civilians = CivilianManager::Instance;
    // A resident counts himself among the civilians out when he starts, next frame: those who came
    // out this frame count already, so a batch stops at the cap.
    const auto justOut = std::count_if(ResidentsSpawned.begin(), ResidentsSpawned.end(), [](const ObjectRef& p) {
        const SoldierMotor* motor = p ? p->GetComponent<SoldierMotor>() : nullptr;
        return motor && !motor->Started();
    });
    // With a cap of 60, 58 counted and 2 just out, nobody more comes.
    if (!civilians || civilians->CiviliansDeployed + justOut >= civilians->MaxCiviliansDeployed) return;
    const Vector3 at = ComputeExitPos();
    Object* person = nullptr;
    // One in five from a tent camp is a Tuareg with a camel, half of those times with two; the
    // camels are listed for SelfDestructTentCamp to destroy.
    if (Type == 10 && Random::Value() < 0.2f) {
        person = Create(civilians->CivilianTuaregT1, at);
        Camel = Create(civilians->CamelTraffic, at);
        if (Camel) CamelsSpawned.push_back(Camel);
        if (Random::Value() < 0.5f) {
            Camel2 = Create(civilians->CamelTraffic, at);
            if (Camel2) CamelsSpawned.push_back(Camel2);
        }
    } else {
        bool armedRebel = false;
        const TemplateRef* which = DrawResidentTemplate(armedRebel);
        person = Create(*which, at);
        // Only an armed rebel turns to faction 1; the other residents drawn here take the
        // building's.
        if (SoldierAI* brain = person ? person->GetComponent<SoldierAI>() : nullptr)
            brain->Faction = armedRebel ? 1 : Faction;
    }
    if (!person) return;
    Resident = person;
    if (SoldierMotor* motor = person->GetComponent<SoldierMotor>()) motor->HomeBuilding = this;
    ResidentsSpawned.emplace_back(person);
}

// --- shops ----------------------------------------------------------------------------------------

void BuildingControl::CheckPlayerNearShops() {
    // Within 50 m. The flag turns at night too, but the keepers stay hidden until
    // ShopsOpenInMorning brings them out.
    if (SqrDistanceToPlayer(GetTransform().Position()) < 2500.f) {
        if (PlayerNearShops) return;
        PlayerNearShops = true;
        if (!(TimeManager::Instance && TimeManager::Instance->Night)) EnableShopKeepers();
    } else if (PlayerNearShops) {
        PlayerNearShops = false;
        DisableShopKeepers();
    }
}

void BuildingControl::EnableShopKeepers() {
    if (TimeManager::Instance && TimeManager::Instance->Night) return;
    // A keeper destroyed while hidden is passed over, and clearing the list afterwards drops him.
    for (auto it = ShopKeepersSpawnedDisabled.rbegin(); it != ShopKeepersSpawnedDisabled.rend(); ++it) {
        if (!*it) continue;
        (*it)->SetActive(true);
        if (SoldierMotor* keeper = (*it)->GetComponent<SoldierMotor>()) ShopKeepersSpawned.emplace_back(keeper);
    }
    ShopKeepersSpawnedDisabled.clear();
}

void BuildingControl::DisableShopKeepers() {
    for (Ref<SoldierMotor>& keeper : ShopKeepersSpawned) {
        // A prisoner is not hidden and drops out of the list with the clear below.
        if (!keeper || keeper->InPrison) continue;
        Object& body = keeper->GetObject();
        body.SetActive(false);
        const int slot = keeper->ShopNrInBuilding;
        if (slot >= 0 && slot < static_cast<int>(ShopKeeperPositions.size()) && ShopKeeperPositions[slot])
            body.GetTransform().SetPosition(ShopKeeperPositions[slot]->GetTransform().Position());
        ShopKeepersSpawnedDisabled.emplace_back(&body);
    }
    ShopKeepersSpawned.clear();
}

void BuildingControl::ShopsUpdate() {
    const NationManager* nation = NationManager::Instance;
    if (!nation || nation->HousingCapacity < 1.f) {
        neededshops = 0;                       // nothing housed yet: no shop is needed
        return;
    }
    const float tax = NationalBankManager::Instance ? NationalBankManager::Instance->ShopTaxRate : 0.f;
    // 800 people in 1000 places at a tax rate of 20 give 0.8 - 0.2 = 0.6; with five slots that
    // asks for 3 shops.
    ShopFactor = nation->PopulationTotal / nation->HousingCapacity - 0.01f * tax;
    const int slots = static_cast<int>(ShopPrefabs.size());
    // Clamped because crowding can push the factor above 1 and the tax can push it below 0.
    neededshops = SingleShop ? 1 : economy::RoundEven(slots * std::clamp(ShopFactor, 0.f, 1.f));
    // The list is only lengthened here, so a slot drawn below is a valid index and open shops keep
    // theirs.
    if (static_cast<int>(ShopsSpawned.size()) < slots) ShopsSpawned.resize(slots);
    const Vector3 yaw(0.f, GetTransform().EulerAngles().y, 0.f);
    // The attempts are fixed at the start: 2 open and 5 needed give three draws, and what they
    // miss waits for a later tick. A smaller need closes no shop.
    for (int attempt = Shops; attempt < neededshops; ++attempt) {
        const int slot = Random::Range(0, slots);
        if (ShopsSpawned[slot] || !ShopPrefabs[slot]) continue;   // a taken slot wastes the attempt
        Object* shop = Instantiate(ShopPrefabs[slot], GetTransform().Position(), Math::Euler(yaw), &GetObject());
        ShopControl* control = shop ? shop->GetComponent<ShopControl>() : nullptr;
        if (!control) continue;
        ++Shops;
        Shop = shop;
        ShopsSpawned[slot] = control;
        if (ShopManager::Instance) ShopManager::Instance->Shops.emplace_back(control);
        if (slot < static_cast<int>(ShopShutters.size()) && ShopShutters[slot]) ShopShutters[slot]->SetActive(false);
        if (ShopKeeperPrefabs.empty() || slot >= static_cast<int>(ShopKeeperPositions.size()) || !ShopKeeperPositions[slot])
            continue;
        const Transform& place = ShopKeeperPositions[slot]->GetTransform();
        const TemplateRef& keeperTemplate = ShopKeeperPrefabs[Random::Range(0, static_cast<int>(ShopKeeperPrefabs.size()))];
        Object* body = keeperTemplate ? Instantiate(keeperTemplate, place.Position(), Math::Euler({0.f, place.EulerAngles().y, 0.f})) : nullptr;
        SoldierMotor* keeper = body ? body->GetComponent<SoldierMotor>() : nullptr;
        if (!keeper) continue;
        ShopKeeper = body;
        keeper->ShopKeeper = true;
        // DisableShopKeepers uses the number to find the place he goes back to.
        keeper->ShopNrInBuilding = slot;
        keeper->MoveActivity = 0.05f;
        keeper->SpeedMultiplier = 0.f;
        keeper->HomeBuilding = this;
        control->ShopKeeper = keeper;          // the keeper of the same slot
        ShopKeepersSpawned.emplace_back(keeper);
    }
}

void BuildingControl::CloseShopsForNight() {
    ShopsClosedAtNight = true;
    for (std::size_t slot = 0; slot < ShopsSpawned.size(); ++slot) {
        if (!ShopsSpawned[slot]) continue;
        if (slot < ShopShutters.size() && ShopShutters[slot]) ShopShutters[slot]->SetActive(true);
        ShopsSpawned[slot]->GetObject().SetActive(false);
        // The first call empties the list of shown keepers, so the calls for later slots find
        // nothing to do.
        DisableShopKeepers();
    }
}

void BuildingControl::ShopsOpenInMorning() {
    for (int slot = static_cast<int>(ShopsSpawned.size()) - 1; slot >= 0; --slot) {
        ShopControl* shop = ShopsSpawned[slot].Get();
        if (!shop) continue;
        SoldierMotor* keeper = shop->ShopKeeper.Get();
        // A shop without a keeper is given up in the morning: out of the manager's list first,
        // then destroyed and its slot freed.
        if (!keeper) {
            if (ShopManager::Instance) economy::Remove(ShopManager::Instance->Shops, shop);
            --Shops;
            Destroy(&shop->GetObject());
            ShopsSpawned[slot] = nullptr;
            continue;
        }
        if (slot < static_cast<int>(ShopShutters.size()) && ShopShutters[slot]) ShopShutters[slot]->SetActive(false);
        shop->GetObject().SetActive(true);
        keeper->GetObject().SetActive(true);
        // Out again: the evening's hiding moved him to the hidden list.
        economy::Remove(ShopKeepersSpawnedDisabled, &keeper->GetObject());
        if (!economy::Contains(ShopKeepersSpawned, keeper)) ShopKeepersSpawned.emplace_back(keeper);
    }
    // Has to come before the loop, which uses the keepers without a null test.
    DropMissing(ShopKeepersSpawned);
    for (Ref<SoldierMotor>& keeper : ShopKeepersSpawned) keeper->GetObject().SetActive(true);
}

// --- tent camps and seizures ----------------------------------------------------------------------

void BuildingControl::SelfDestructTentCamp() {
    BuildingManager* registry = BuildingManager::Instance;
    // Only a camp still registered goes, and taking it off the list first makes a second call do
    // nothing.
    if (!registry || !economy::Contains(registry->TentCampsRegion0, this)) return;
    economy::Remove(registry->TentCampsRegion0, this);
    for (ObjectRef& person : ResidentsSpawned) {
        if (!person) continue;
        Destroy(person.Get());
        CiviliansDeployedChange(-1);
    }
    for (ObjectRef& person : ResidentsSpawnedDisabled)
        if (person) Destroy(person.Get());     // hidden: no longer counted
    for (ObjectRef& camel : CamelsSpawned)
        if (camel) Destroy(camel.Get());
    Destroy(&GetObject());
}

void BuildingControl::RebelsTakeBuildingAsBase() {
    RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    if (!rebels || economy::Contains(rebels->BuildingsSeized, this)) return;
    rebels->BuildingsSeized.emplace_back(this);
    const RebelManager* templates = RebelManager::Instance;
    // Needs a FlagPosition, which both places that call it test first.
    auto raiseFlag = [&] {
        if (RebelBaseSimulated || !templates) return;
        Flag = Instantiate(templates->StrongholdBasicFlagRebel, FlagPosition->GetTransform().Position(),
                           Quaternion(1.f, 0.f, 0.f, 0.f));
    };
    // Beyond 400 m at most the flag goes up, with no soldiers and no intel message.
    if (SqrDistanceToPlayer(GetTransform().Position()) > 160000.f) {
        if (FlagPosition && !RebelBaseSimulated) {
            raiseFlag();
            RebelBaseSimulated = true;
        }
        return;
    }
    // Without a flag position the building still stays on the seized list, but no soldiers appear.
    if (!FlagPosition) return;
    raiseFlag();
    if (!templates) return;
    // Nobody may have come out yet: the door is where the residents would have come out.
    const Vector3 door = ComputeExitPos();
    for (int i = 0; i < 10; ++i) Create(templates->RebelMGSoldier, door);
    if (Random::Value() > 0.5f) Create(templates->RebelSoldierSniper, door);
    if (Random::Value() > 0.5f) Create(templates->RebelSoldierRPG7, door);
    const Transform& me = GetTransform();
    const Vector3 post = FlagPosition->GetTransform().Position() + me.Forward() * 1.f + me.Right() * 0.5f;
    for (int i = 0; i < 2; ++i) {
        // The guard is used without a null test, so an empty template has to stop the loop first.
        if (!templates->RebelMGSoldier) break;
        Object* guard = Instantiate(templates->RebelMGSoldier, post, Quaternion(1.f, 0.f, 0.f, 0.f));
        if (Rigidbody* body = guard->GetComponent<Rigidbody>()) {
            // Pins the guard to his post: forces no longer move a kinematic body, and the zero
            // speed multiplier below stops his own walking.
            body->IsKinematic = true;
            body->Constraints = Freeze::All;
        }
        if (SoldierMotor* motor = guard->GetComponent<SoldierMotor>()) {
            motor->OnTruck = true;
            motor->SpeedMultiplier = 0.f;
        }
    }
    if (IntelManager::Instance)
        IntelManager::Instance->NewIntel(2, "Some treacherous civilians have joined the Rebels and seized a building.");
}

// --- data -----------------------------------------------------------------------------------------

void BuildingControl::Describe(TypeInfo<BuildingControl>& t) {
    using B = BuildingControl;
    t.Field("PrePlaced", &B::PrePlaced).Field("Faction", &B::Faction).Field("Region", &B::Region)
        .Field("City", &B::City).Field("PlotID", &B::PlotID).Field("Type", &B::Type).Field("Residents", &B::Residents)
        .Field("RebelBaseSimulated", &B::RebelBaseSimulated).Field("ResidentsSimulated", &B::ResidentsSimulated)
        .Field("ResidentsSpawned", &B::ResidentsSpawned).Field("ResidentsSpawnedDisabled", &B::ResidentsSpawnedDisabled)
        .Field("CamelsSpawned", &B::CamelsSpawned).Field("ShopPrefabs", &B::ShopPrefabs)
        .Field("ShopsSpawned", &B::ShopsSpawned).Field("ShopShutters", &B::ShopShutters)
        .Field("ShopKeeperPrefabs", &B::ShopKeeperPrefabs).Field("ShopKeeperPositions", &B::ShopKeeperPositions)
        .Field("ShopKeepersSpawned", &B::ShopKeepersSpawned)
        .Field("ShopKeepersSpawnedDisabled", &B::ShopKeepersSpawnedDisabled).Field("Shops", &B::Shops)
        .Field("SingleShop", &B::SingleShop).Field("ShopFactor", &B::ShopFactor).Field("neededshops", &B::neededshops)
        .Field("ShopsClosedAtNight", &B::ShopsClosedAtNight).Field("ExitPosition", &B::ExitPosition)
        .Field("ExitPos", &B::ExitPos).Field("FlagPosition", &B::FlagPosition).Field("Flag", &B::Flag)
        .Field("Resident", &B::Resident).Field("Camel", &B::Camel).Field("Camel2", &B::Camel2).Field("Shop", &B::Shop)
        .Field("ShopKeeper", &B::ShopKeeper).Field("Water", &B::Water).Field("Electricity", &B::Electricity)
        .Field("Security", &B::Security).Field("PlayerInArea", &B::PlayerInArea)
        .Field("PlayerNearShops", &B::PlayerNearShops).Field("ResidentsNightDisabled", &B::ResidentsNightDisabled)
        .Field("DefensePositions", &B::DefensePositions).Field("nearestcity", &B::nearestcity);
    t.Method("RebelsTakeBuildingAsBase", &B::RebelsTakeBuildingAsBase)
        .Method("SelfDestructTentCamp", &B::SelfDestructTentCamp).Method("ActivateBuilding", &B::ActivateBuilding)
        .Method("StartMainTimer", &B::StartMainTimer).Method("SpawnSimulatedResidents", &B::SpawnSimulatedResidents)
        .Method("NewResident", &B::NewResident).Method("ResidentUpdate", &B::ResidentUpdate);
    // RestartRoutine asks for this name in OnEnable and StartMainTimer, so the strings must agree.
    t.Routine("MainTimer", &B::MainTimer);
}

REGISTER_COMPONENT(BuildingControl);
