#include "persistence/SaveManager.h"

#include <string>
#include <variant>
#include <vector>

#include "camp/BuildManager.h"
#include "camp/BuildManagerDefense.h"
#include "camp/BuildManagerOil.h"
#include "camp/ResManager.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/TimeManager.h"
#include "government/NationManager.h"
#include "government/RegimeStrategyManager.h"
#include "nation/BuildingControl.h"
#include "nation/BuildingManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/OilFieldManager.h"
#include "nation/OilTank.h"
#include "nation/PlotControl.h"
#include "nation/WaterManager.h"
#include "persistence/LoadManager.h"
#include "persistence/SaveKeys.h"
#include "platform/Clock.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"

SaveManager* SaveManager::Instance = nullptr;

namespace {

using Value = std::variant<int, float, std::string>;
struct Entry {
    std::string Key;
    Value V;
};
using Part = std::vector<Entry>;

void Put(Part& part, const std::vector<SaveKeys::Field>& fields) {
    for (const SaveKeys::Field& f : fields) {
        if (f.I) part.push_back({f.Key, *f.I});
        else if (f.F) part.push_back({f.Key, *f.F});
        else if (f.B) part.push_back({f.Key, *f.B ? 1 : 0});
    }
}

void Write(const Part& part) {
    for (const Entry& e : part) {
        if (const int* i = std::get_if<int>(&e.V)) Prefs::SetInt(e.Key, *i);
        else if (const float* f = std::get_if<float>(&e.V)) Prefs::SetFloat(e.Key, *f);
        else Prefs::SetString(e.Key, std::get<std::string>(e.V));
    }
}

// Records past the builder's count: its lists of what was built since the last commit.
void PutRecords(Part& part, std::string_view prefix, const std::string_view (&families)[7], std::string_view countKey,
                int count, const std::vector<int>& typeNr, const std::vector<Vector3>& pos,
                const std::vector<Vector3>& rot) {
    const std::string p(prefix);
    int n = count;
    for (std::size_t k = 0; k < typeNr.size() && k < pos.size() && k < rot.size(); ++k, ++n) {
        part.push_back({SaveKeys::Record(p + std::string(families[0]), n), typeNr[k]});
        const float values[6] = {pos[k].x, pos[k].y, pos[k].z, rot[k].x, rot[k].y, rot[k].z};
        for (int v = 0; v < 6; ++v) part.push_back({SaveKeys::Record(p + std::string(families[v + 1]), n), values[v]});
    }
    part.push_back({p + std::string(countKey), n});
}

// The plots: 1 under the key of each building standing on one, 0 for every plot without one, so a
// building torn down since the last save does not come back.
void PutPlots(Part& part, const BuildingManager& registry) {
    std::vector<std::string> built;
    for (const Ref<BuildingControl>& building : registry.BuildingsRegion0)
        if (building && !building->PlotID.empty()) built.push_back(building->PlotID);
    if (World* world = World::Current)
        for (const Object* o : world->Objects()) {
            const PlotControl* plot = o ? o->GetComponent<PlotControl>() : nullptr;
            if (!plot || plot->PlotID.empty()) continue;
            bool standing = false;
            for (const std::string& id : built) standing = standing || id == plot->PlotID;
            if (!standing) part.push_back({plot->PlotID, 0});
        }
    for (const std::string& id : built) part.push_back({id, 1});
}

void PutNation(Part& part) {
    const SaveKeys::Nation nation = SaveKeys::Nation::Running();
    if (const char* missing = nation.Missing()) {
        Log::Write("SaveManager: the nation part keeps its stored values: no ", missing, " in this scene");
        return;
    }
    Put(part, SaveKeys::NationFields(nation));
    const std::vector<int>& caps = nation.People->HousingCapRegion;
    for (int r = 0; r < 3 && r < static_cast<int>(caps.size()); ++r)
        part.push_back({SaveKeys::Record("UHousingCapRegion", r), caps[static_cast<std::size_t>(r)]});
    // Each reservoir's stock: the total alone would last only until the next recount.
    const std::vector<Ref<OilTank>>& reservoirs = nation.Water->WaterTanks;
    for (std::size_t i = 0; i < reservoirs.size(); ++i)
        part.push_back({SaveKeys::Record("UReservoirWater", static_cast<int>(i)),
                        reservoirs[i] ? reservoirs[i]->WaterStored : 0.f});
    if (const RegimeStrategyManager* regime = RegimeStrategyManager::Instance) {
        const std::vector<int>& tanks = regime->TanksDeployedInRegions;
        for (int r = 0; r < 3 && r < static_cast<int>(tanks.size()); ++r)
            part.push_back({SaveKeys::Record("UTanksDeployedReg", r), tanks[static_cast<std::size_t>(r)]});
    }
}

// The nation's keys both slots share: the city owners and the plots (the hidden fields are the
// field manager's own). They are the world's, not the slot's, so they go whenever their managers
// are there.
void PutShared(Part& part) {
    if (const CityManager* cities = CityManager::Instance) {
        const std::vector<Ref<CityControl>>& all = cities->CitiesAllInGame;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i]) part.push_back({SaveKeys::CityFaction(static_cast<int>(i)), all[i]->Faction});
    } else {
        Log::Write("SaveManager: the city owners keep their stored values: no CityManager in this scene");
    }
    if (const BuildingManager* registry = BuildingManager::Instance) PutPlots(part, *registry);
    else Log::Write("SaveManager: the plots keep their stored values: no BuildingManager in this scene");
}

// The hidden fields whole, geometry too, so that this save never meets another game's fields.
void SaveFields() {
    OilFieldManager* fields = OilFieldManager::Instance;
    if (!fields) return;
    fields->SaveOilFields();
    fields->SaveWaterFields();
    fields->SaveOilFieldsOil();
    fields->SaveWaterFieldsWater();
    // The wells find their fields 2 s into a resumed scene; until then the stored links stand.
    if (!fields->IsInvoking("LoadOilWellOilFields")) fields->SaveOilWellOilFields();
    if (!fields->IsInvoking("LoadWaterWellWaterFields")) fields->SaveWaterWellWaterFields();
}

const char* MissingForPlayerPart() {
    if (!PlayerStats::Instance) return "PlayerStats";
    if (!SkillManager::Instance) return "SkillManager";
    return nullptr;
}

} // namespace

void SaveManager::OnCreate() { Instance = this; }

void SaveManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SaveManager::SaveGame() {
    last = Outcome::None;
    pendingStructures = pendingOil = -1;
    GameManager* gm = GameManager::Instance;
    if (!gm || gm->GameMode != 0) return;
    // A traitor's flipped side would put this campaign into the other side's slot.
    gm->EndTreachery();
    const bool soviet = gm->UnionFaction;
    last = Outcome::Refused;
    // A resumed scene saved before its restore ran would write the start state over the save.
    if (LoadManager* load = LoadManager::Instance; load && load->LoadingGame && !load->RestoredThisScene()) {
        Log::Write("SaveManager: not saved: the resumed campaign is not restored yet");
        return;
    }
    const char* missing = MissingForPlayerPart();
    Part slot;
    if (missing) {
        Log::Write("SaveManager: not saved: no ", missing, " in this scene");
        if (soviet) {
            PutShared(slot);
            Write(slot);
            SaveFields();
        }
        return;
    }

    // The header and the player and campaign part.
    slot.push_back({std::string(SaveKeys::SavedFlag(soviet)), 1});
    const DateTime now = Clock::Now();
    slot.push_back({SaveKeys::Side(soviet, "SaveTime"), SaveKeys::SaveTime(now.Month, now.Day, now.Year, now.Hour, now.Minute)});
    // The clock, the place and the stocks are parts of their own: a scene without their manager
    // keeps them.
    if (TimeManager* clock = TimeManager::Instance)
        Put(slot, SaveKeys::ClockFields(soviet, clock->GameMonths, clock->GameDays, clock->GameHours, clock->GameMinutes));
    else
        Log::Write("SaveManager: the clock keeps its stored values: no TimeManager in this scene");
    slot.push_back({SaveKeys::Side(soviet, "Mode"), gm->Mode});
    slot.push_back({SaveKeys::Side(soviet, "MissionCurrent"), gm->MissionCurrent});
    if (const Object* player = PlayerMotor::Player.Get()) {
        const Transform& body = player->GetTransform();
        const Vector3 at = body.Position();
        slot.push_back({SaveKeys::Side(soviet, "PlayerPosX"), at.x});
        slot.push_back({SaveKeys::Side(soviet, "PlayerPosY"), at.y});
        slot.push_back({SaveKeys::Side(soviet, "PlayerPosZ"), at.z});
        slot.push_back({SaveKeys::Side(soviet, "PlayerRotY"), body.EulerAngles().y});
    } else {
        Log::Write("SaveManager: the player's place keeps its stored values: no PlayerMotor in this scene");
    }
    Put(slot, SaveKeys::PlayerFields(soviet, *PlayerStats::Instance, *SkillManager::Instance));
    if (ResManager* stocks = ResManager::Instance) Put(slot, SaveKeys::StockFields(soviet, *stocks));
    else Log::Write("SaveManager: the stocks keep their stored values: no ResManager in this scene");
    for (int sector : {3, 4})
        if (static_cast<int>(gm->UnlockedSectors.size()) > sector && gm->UnlockedSectors[static_cast<std::size_t>(sector)])
            slot.push_back({SaveKeys::Record(SaveKeys::Side(soviet, "SectorUnlocked"), sector), 1});
    Put(slot, SaveKeys::HallOfFameFields(*gm));

    // The records are numbered from the builders' counts in memory: the start of a new game sets
    // them to 0, a resume to the stored count.
    if (soviet) {
        PutNation(slot);
        PutShared(slot);
        if (BuildManagerDefense* defence = BuildManagerDefense::Instance) {
            PutRecords(slot, "U", SaveKeys::StructureFamilies, "SavedBuildCount", defence->SavedBuildCount,
                       defence->BuildTypeNr, defence->BuildPos, defence->BuildRot);
            pendingStructures = static_cast<int>(defence->BuildTypeNr.size());
        }
        if (BuildManagerOil* oil = BuildManagerOil::Instance) {
            PutRecords(slot, "U", SaveKeys::OilFamilies, "SavedOilBuildCount", oil->SavedOilBuildCount,
                       oil->OilBuildTypeNr, oil->OilBuildPos, oil->OilBuildRot);
            pendingOil = static_cast<int>(oil->OilBuildTypeNr.size());
        }
    } else if (BuildManager* builder = BuildManager::Instance) {
        PutRecords(slot, "C", SaveKeys::StructureFamilies, "SavedBuildCount", builder->SavedBuildCount,
                   builder->BuildTypeNr, builder->BuildPos, builder->BuildRot);
        pendingStructures = static_cast<int>(builder->BuildTypeNr.size());
    }
    pendingSide = soviet;

    // A new campaign's first save replaces the slot whole; the branch the menu wrote stays.
    if (FreshCampaign && !(LoadManager::Instance && LoadManager::Instance->LoadingGame)) {
        const std::string branch = SaveKeys::Side(soviet, "ArmyBranchType");
        for (const std::string& key : Prefs::Keys())
            if (key != branch && SaveKeys::InSlot(key, soviet)) Prefs::DeleteKey(key);
    }
    Write(slot);
    if (soviet) SaveFields();
    else SaveStrongholds();
    last = Outcome::Written;
}

void SaveManager::SaveToDisk() {
    QuickTextUI* line = QuickTextUI::Instance;
    const bool russian = GameManager::Instance && GameManager::Instance->Language == 2;
    if (last == Outcome::Refused) {
        last = Outcome::None;
        if (line) line->SetText(russian ? "Игра не сохранена!" : "The game was not saved!");
        return;
    }
    // A store kept in memory only (no file given) has nothing to lose.
    const bool written = Prefs::Save() || Prefs::Unsaved().empty();
    if (!written) {
        Log::Write("SaveManager: the campaign was not saved: ", Prefs::Unsaved());
        last = Outcome::None;
        // A file that refused the save loses the player's game, which he must know in any language.
        if (line) line->SetText(russian ? "Не удалось сохранить игру на диск!" : "The game could not be saved to the disk!");
        return;
    }
    if (last == Outcome::Written) AdvanceBuilders();
    last = Outcome::None;
    if (line) line->SetText("Saving...");
}

// What the commit now holds leaves the builders' lists, and their counts move on past it.
void SaveManager::AdvanceBuilders() {
    const auto advance = [](int done, int& count, auto&... lists) {
        if (done < 0) return;
        count += done;
        (lists.erase(lists.begin(), lists.begin() + std::min<std::ptrdiff_t>(done, static_cast<std::ptrdiff_t>(lists.size()))), ...);
    };
    if (pendingSide) {
        if (BuildManagerDefense* d = BuildManagerDefense::Instance)
            advance(pendingStructures, d->SavedBuildCount, d->BuildTypeNr, d->BuildPos, d->BuildRot);
        if (BuildManagerOil* o = BuildManagerOil::Instance)
            advance(pendingOil, o->SavedOilBuildCount, o->OilBuildTypeNr, o->OilBuildPos, o->OilBuildRot);
    } else if (BuildManager* b = BuildManager::Instance) {
        advance(pendingStructures, b->SavedBuildCount, b->BuildTypeNr, b->BuildPos, b->BuildRot);
    }
    pendingStructures = pendingOil = -1;
    FreshCampaign = false;
}

void SaveManager::SaveGameToDisk() {
    SaveManager* save = Instance;
    if (!save) return;
    save->SaveGame();
    save->SaveToDisk();
}

void SaveManager::ClearSavedBases() {
    if (!GameManager::Instance) return;
    const bool soviet = GameManager::Instance->UnionFaction;
    for (int sector = 1; sector <= SaveKeys::ClearedSectors; ++sector)
        for (bool finnishList : {true, false})
            for (int index = 0; index < SaveKeys::ClearedIndices; ++index)
                Prefs::SetInt(SaveKeys::Stronghold(soviet, finnishList, index, sector), 0);
}

void SaveManager::DeleteSave(bool unionSide) {
    for (const std::string& key : Prefs::Keys())
        if (SaveKeys::InSlot(key, unionSide)) Prefs::DeleteKey(key);
}

void SaveManager::DeleteAllSaves() {
    DeleteSave(true);
    DeleteSave(false);
}

void SaveManager::Describe(TypeInfo<SaveManager>& t) {
    t.Field("FreshCampaign", &SaveManager::FreshCampaign);
    t.Method("SaveGame", &SaveManager::SaveGame)
        .Method("SaveToDisk", &SaveManager::SaveToDisk)
        .Method("SaveStrongholds", &SaveManager::SaveStrongholds)
        .Method("ClearSavedBases", &SaveManager::ClearSavedBases);
}

REGISTER_COMPONENT(SaveManager);
