/*
 * Restores a saved campaign from Prefs into the managers of the running scene, and fills the start
 * menu's save summaries. LoadSide runs the restore in a fixed order: game mode, player, army
 * branch and records, clock, nation, and then, in GameMode 0, the strongholds or tanks and the
 * built structures. Field lists go through Read and Apply, with range checks between them where a
 * bad value would do harm. Stored scene ids, reset in OnCreate, keep one scene from being restored
 * twice. Reservoir levels follow half a second later through Invoke.
 */
#include "persistence/LoadManager.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "camp/BuildManager.h"
#include "camp/BuildManagerDefense.h"
#include "camp/BuildManagerOil.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/StartMenuControl.h"
#include "frame/TimeManager.h"
#include "government/MinistryOfWarManager.h"
#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/OilTank.h"
#include "nation/WaterManager.h"
#include "persistence/SaveKeys.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"

LoadManager* LoadManager::Instance = nullptr;

namespace {

// Stands for no scene in the stored scene ids. SceneId returns it too when no scene is active, so
// a load asked for at that moment counts as done already.
constexpr int NoScene = INT_MIN;

int SceneId() {
    const World* world = World::Current;
    const SceneInfo* scene = world ? world->ActiveScene() : nullptr;
    return scene ? scene->Id : NoScene;
}

// One field's stored value, read and checked; applied only once the whole part has been read.
struct Staged {
    // Points into the field vector given to Read, so that vector must outlive the staged values.
    // Apply(Read(ClockFields(...))) keeps to this because the temporary vector lasts until the
    // whole expression ends.
    const SaveKeys::Field* Target;
    int I = 0;
    float F = 0.f;
};

// Reads every field of a part; a key that is missing keeps the field as it is, a float that is
// not a number is logged and kept.
std::vector<Staged> Read(const std::vector<SaveKeys::Field>& fields) {
    std::vector<Staged> staged;
    for (const SaveKeys::Field& f : fields) {
        if (!Prefs::HasKey(f.Key)) continue;
        Staged s{&f};
        if (f.F) {
            s.F = Prefs::GetFloat(f.Key, *f.F);
            if (!std::isfinite(s.F)) {
                Log::Write("LoadManager: ", f.Key, " is not a number; kept");
                continue;
            }
        } else {
            // Bool fields come this way too, as they have neither an int nor a float target. Apply
            // then turns 1 into true and any other number into false.
            s.I = Prefs::GetInt(f.Key, f.I ? *f.I : 0);
        }
        staged.push_back(s);
    }
    return staged;
}

void Apply(const std::vector<Staged>& staged) {
    for (const Staged& s : staged) {
        if (s.Target->I) *s.Target->I = s.I;
        else if (s.Target->F) *s.Target->F = s.F;
        else if (s.Target->B) *s.Target->B = s.I == 1;
    }
}

// A stored count: a negative or absurd one is damage, and no record of it is restored.
int StoredCount(const std::string& key) {
    const int n = Prefs::GetInt(key);
    if (n >= 0 && n <= SaveKeys::MaxRecords) return n;
    Log::Write("LoadManager: ", key, " holds ", n, "; no record restored");
    return 0;
}

// A record's template number and pose, checked against the builder's list before anything is made.
bool RecordUsable(std::string_view prefix, const std::string_view (&families)[7], int i, int item, std::size_t listSize,
                  int firstItem) {
    const std::string p(prefix);
    // With firstItem 1 and a list of 32, items 1 to 32 pass while 0 and 33 are refused; with
    // firstItem 0 the range is 0 to 31. Testing the lower bound first also keeps the subtraction
    // from overflowing on a hugely negative item.
    if (item < firstItem || item - firstItem >= static_cast<int>(listSize)) {
        Log::Write("LoadManager: ", p, families[0], i, " holds ", item, ", no template of the list; record skipped");
        return false;
    }
    // Family 0 holds the item number checked above, so the six floats of the pose start at 1. One
    // bad float drops the whole record.
    for (int v = 1; v < 7; ++v)
        if (!std::isfinite(Prefs::GetFloat(SaveKeys::Record(p + std::string(families[v]), i)))) {
            Log::Write("LoadManager: ", p, families[v], i, " is not a number; record skipped");
            return false;
        }
    return true;
}

// The owner lists a city's saved owner implies; the city leaves every other list. Population,
// loyalty and tribute stay as the scene set them: the save holds their values already.
void PlaceOnOwnersLists(CityControl& city, int owner) {
    CityManager* registry = CityManager::Instance;
    // These are the ten numbers KnownFaction accepts, so a new owner has to be added in both
    // places. The lists are walked from the back, so erasing an entry does not shift those still
    // to be visited, and duplicates of the city go as well.
    for (int faction : {1, 2, 3, 4, 5, 6, 7, 8, 10, 13})
        if (std::vector<Ref<CityControl>>* list = CityListOf(faction))
            for (std::size_t k = list->size(); k-- > 0;)
                if ((*list)[k].Get() == &city) list->erase(list->begin() + static_cast<std::ptrdiff_t>(k));
    if (registry)
        for (std::size_t k = registry->CitiesOccupiedByQuelmira.size(); k-- > 0;)
            if (registry->CitiesOccupiedByQuelmira[k].Get() == &city)
                registry->CitiesOccupiedByQuelmira.erase(registry->CitiesOccupiedByQuelmira.begin() +
                                                         static_cast<std::ptrdiff_t>(k));
    if (std::vector<Ref<CityControl>>* list = CityListOf(owner)) list->emplace_back(&city);
    // This list holds cities that owner 2 has but did not start with. A city that began as faction
    // 2 gets only the ordinary owner entry.
    if (owner == 2 && city.StartFaction != 2 && registry) registry->CitiesOccupiedByQuelmira.emplace_back(&city);
}

// The device's plain form of a number: its shortest decimals, no exponent ("340", "340.5").
std::string DefaultNumber(float value) {
    // A float in fixed form needs at most about 50 characters, so the buffer holds even the
    // tiniest fraction or the largest value, and the "0" is a mere fallback.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool KnownFaction(int f) { return (f >= 1 && f <= 8) || f == 10 || f == 13; }

} // namespace

void LoadManager::OnCreate() {
    Instance = this;
    // Cleared here so that the first request in a scene passes each guard.
    restoredScene = reservoirScene = strongholdScene = NoScene;
}

void LoadManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

int LoadManager::SceneNow() { return SceneId(); }

bool LoadManager::RestoredThisScene() const { return restoredScene == SceneId(); }

void LoadManager::LoadGameUnion() { LoadSide(true); }

void LoadManager::LoadGameCSA() { LoadSide(false); }

void LoadManager::LoadSide(bool soviet) {
    // Both the start-up and a sector transfer ask; one restore per scene, or everything built comes
    // back twice.
    const int scene = SceneId();
    if (restoredScene == scene) {
        Log::Write("LoadManager: this scene's campaign is restored already");
        return;
    }
    // Marked before the save is looked up, so a scene without a saved campaign is settled too, and
    // a second request ends at the guard above.
    restoredScene = scene;
    if (Prefs::GetInt(SaveKeys::SavedFlag(soviet)) != 1) {
        Log::Write("LoadManager: no saved campaign under ", SaveKeys::SavedFlag(soviet), "; nothing restored");
        return;
    }
    GameManager* gm = GameManager::Instance;
    const std::string p(SaveKeys::Prefix(soviet));

    if (gm) {
        // The present mode is the default, so a missing key passes the range check and changes
        // nothing.
        const int mode = Prefs::GetInt(p + "Mode", gm->Mode);
        if (mode >= 0 && mode <= 3) gm->Mode = mode;
        else Log::Write("LoadManager: ", p, "Mode holds ", mode, "; kept ", gm->Mode);
    }
    if (PlayerStats* stats = PlayerStats::Instance; stats && SkillManager::Instance) {
        SkillManager& skills = *SkillManager::Instance;
        const std::vector<SaveKeys::Field> fields = SaveKeys::PlayerFields(soviet, *stats, skills);
        std::vector<Staged> staged = Read(fields);
        // The rank is recognised by the address of its target and checked between Read and Apply,
        // so a value outside 0 to 8 never reaches the SkillManager. The other staged player fields
        // are still applied.
        for (std::size_t k = staged.size(); k-- > 0;)
            if (staged[k].Target->I == &skills.Rank && (staged[k].I < 0 || staged[k].I > 8)) {
                Log::Write("LoadManager: ", p, "Rank holds ", staged[k].I, "; kept");
                staged.erase(staged.begin() + static_cast<std::ptrdiff_t>(k));
            }
        Apply(staged);
        // Must follow Apply, as it works on the restored values; the weapon buttons then use the
        // rank as this call leaves it.
        skills.UpdateRank();
        // The weapons his saved rank has earned; a restore never takes a button away.
        if (GameMainUI* hud = GameMainUI::Instance) hud->UnlockWeaponButtons(skills.Rank);
    }
    if (gm) {
        const int branch = Prefs::GetInt(p + "ArmyBranchType", gm->ArmyBranchType);
        if (branch >= 0 && branch <= 5) gm->ArmyBranchType = branch;
        else Log::Write("LoadManager: ", p, "ArmyBranchType holds ", branch, "; kept");
        std::vector<SaveKeys::Field> fame = SaveKeys::HallOfFameFields(*gm);
        for (SaveKeys::Field& f : SaveKeys::PlayTimeFields(*gm)) fame.push_back(f);
        Apply(Read(fame));
    }
    if (TimeManager* clock = TimeManager::Instance) {
        // The clock is read into copies that start at the present time, so a missing key keeps its
        // part. RestoreClock then takes all four at once, and the clock's own fields are not
        // written piece by piece from here.
        int months = clock->GameMonths, days = clock->GameDays, hours = clock->GameHours, minutes = clock->GameMinutes;
        Apply(Read(SaveKeys::ClockFields(soviet, months, days, hours, minutes)));
        clock->RestoreClock(months, days, hours, minutes);
    }
    if (soviet) LoadNation();

    // A sandbox battle brings back none of the campaign's structures, installations or tanks.
    if (!gm || gm->GameMode != 0) return;
    // Only the Soviet side has oil structures and tanks to restore here, and only the other side
    // has its strongholds handed over. LoadStrongholds keeps a scene guard of its own, because it
    // can also be called by name.
    if (soviet) {
        LoadConstructedStructures();
        LoadOilStructures();
        if (MinistryOfWarManager* war = MinistryOfWarManager::Instance) war->LoadTanks();
    } else {
        LoadStrongholds();
        LoadConstructedStructures();
    }
}

void LoadManager::LoadNation() {
    const SaveKeys::Nation nation = SaveKeys::Nation::Running();
    // When one of the nation's managers is absent, none of the nation's fields are applied and no
    // reservoir restore is scheduled. The cities below are restored all the same.
    if (const char* missing = nation.Missing()) {
        Log::Write("LoadManager: the nation is not restored: no ", missing, " in this scene");
    } else {
        const std::vector<SaveKeys::Field> fields = SaveKeys::NationFields(nation);
        std::vector<Staged> staged = Read(fields);
        // A rate of 0 or below would divide every price by nothing.
        for (std::size_t k = staged.size(); k-- > 0;)
            if (staged[k].Target->F == &nation.Bank->CurrencyRate && !(staged[k].F > 0.f)) {
                Log::Write("LoadManager: UCurrencyRate holds ", staged[k].F, "; kept ", nation.Bank->CurrencyRate);
                staged.erase(staged.begin() + static_cast<std::ptrdiff_t>(k));
            }
        Apply(staged);
        std::vector<int>& caps = nation.People->HousingCapRegion;
        // The three regions are written by index below, so a shorter list is first filled up with
        // zeros. A longer one keeps its further entries.
        if (caps.size() < 3) caps.resize(3, 0);
        caps[0] = Prefs::GetInt("UHousingCapRegion0", caps[0]);
        caps[1] = Prefs::GetInt("UHousingCapRegion1");
        caps[2] = Prefs::GetInt("UHousingCapRegion2");
        // Remembers which scene asked for the delayed call. If another scene is active half a
        // second later, RestoreReservoirs sees the difference and leaves that scene's tanks alone.
        reservoirScene = SceneId();
        Invoke("RestoreReservoirs", 0.5f);
    }

    CityManager* registry = CityManager::Instance;
    if (!registry) return;
    // Each city's owner first, then the lists: every city stands where its saved owner puts it.
    const std::vector<Ref<CityControl>> all = registry->CitiesAllInGame;
    // The index is the city's number in the save key, so CitiesAllInGame must keep the order it
    // had at saving, or cities would receive each other's owners. The loop walks a copy, so
    // changes to the registry's list on the way do not disturb it.
    for (std::size_t i = 0; i < all.size(); ++i) {
        CityControl* city = all[i].Get();
        const std::string key = SaveKeys::CityFaction(static_cast<int>(i));
        if (!city || !Prefs::HasKey(key)) continue;
        const int owner = Prefs::GetInt(key);
        // Numbers outside 1 to 8, 10 and 13 are refused before the city or a list is touched. A
        // stored 9, for example, leaves the city with its present owner.
        if (!KnownFaction(owner)) {
            Log::Write("LoadManager: ", key, " holds ", owner, ", no owner; the city keeps its own");
            continue;
        }
        city->Faction = owner;
        city->LoadCityFaction(owner);
        PlaceOnOwnersLists(*city, owner);
    }
}

// The reservoirs register at their start, after the restore re-created them.
void LoadManager::RestoreReservoirs() {
    if (reservoirScene != SceneId() || !WaterManager::Instance) return;
    // Uses the request up, so a further call does nothing until LoadNation sets the scene again.
    reservoirScene = NoScene;
    WaterManager& water = *WaterManager::Instance;
    for (std::size_t i = 0; i < water.WaterTanks.size(); ++i) {
        const std::string key = SaveKeys::Record("UReservoirWater", static_cast<int>(i));
        // Tanks are matched to their records by position in WaterTanks. An empty entry or a
        // missing key is passed over without moving the numbers of the rest.
        if (!water.WaterTanks[i] || !Prefs::HasKey(key)) continue;
        const float stored = Prefs::GetFloat(key);
        if (std::isfinite(stored) && stored >= 0.f) water.WaterTanks[i]->WaterStored = stored;
        else Log::Write("LoadManager: ", key, " holds ", stored, "; kept");
    }
    // Comes after the loop so that the total is taken from the restored levels.
    water.WaterStoredTotalUpdate();
}

namespace {

// Re-creates records 0 to n - 1 of a builder, each from its template if the record is usable; the
// builder's count takes n, so its next save appends after them.
template <class Builder>
void RestoreRecords(Builder& builder, int& count, std::string_view prefix, const std::string_view (&families)[7], int n,
                    int firstItem) {
    // Skipped records are counted as well, because records are found by number. With n at 5 and
    // record 2 unusable, four are built, the count is still 5, and records 3 and 4 keep their
    // places.
    count = n;
    for (int i = 0; i < n; ++i) {
        const int item = Prefs::GetInt(SaveKeys::Record(std::string(prefix) + std::string(families[0]), i));
        if (!RecordUsable(prefix, families, i, item, builder.PrefabList.size(), firstItem)) continue;
        builder.ActivePrefabNumber = item;
        builder.LoadBuild(i, item);
    }
}

} // namespace

void LoadManager::LoadConstructedStructures() {
    // With no GameManager the Soviet records are read. LoadSide does not get here without one, but
    // a call by name can.
    const bool soviet = !GameManager::Instance || GameManager::Instance->UnionFaction;
    const std::string p(SaveKeys::Prefix(soviet));
    const int n = StoredCount(p + "SavedBuildCount");
    Log::Write("SavedBuildCount: ", n);
    // The Soviet records number the defence list from 1, the Finnish ones the builder's from 0.
    if (soviet) {
        if (BuildManagerDefense* b = BuildManagerDefense::Instance)
            RestoreRecords(*b, b->SavedBuildCount, "U", SaveKeys::StructureFamilies, n, 1);
    } else if (BuildManager* b = BuildManager::Instance) {
        RestoreRecords(*b, b->SavedBuildCount, "C", SaveKeys::StructureFamilies, n, 0);
    }
}

// Item numbers 1 to 32, each from the list's entry before it. No count line.
void LoadManager::LoadOilStructures() {
    // Without the oil builder nothing is read. A refused count comes back as 0, which makes no
    // structure and also sets the builder's count to 0.
    if (BuildManagerOil* b = BuildManagerOil::Instance)
        RestoreRecords(*b, b->SavedOilBuildCount, "U", SaveKeys::OilFamilies, StoredCount("USavedOilBuildCount"), 1);
}

void LoadManager::LoadBuildings() {}

void LoadManager::RetrySameScene() { GetObject().GetWorld().LoadScene("SandboxMain"); }

void LoadManager::UpdateLoadGameMenu() {
    StartMenuControl* menu = StartMenuControl::Instance;
    // Outside the start menu there is nothing to fill in, so the call ends here.
    if (!menu) return;
    ShowSave(false, menu->NoSavedCSAGamesText, menu->SavedCSAGameName, menu->SavedGameCSAInfo.Get());
    ShowSave(true, menu->NoSavedUnionGamesText, menu->SavedUnionGameName, menu->SavedGameUnionInfo.Get());
}

void LoadManager::ShowSave(bool soviet, ObjectRef& none, ObjectRef& name, Text* info) {
    const bool saved = Prefs::GetInt(SaveKeys::SavedFlag(soviet)) == 1;
    // The notice that no game is saved and the save's name are shown in turn, never together. Each
    // widget is tested by itself, so a menu lacking one still updates the others.
    if (Object* o = none.Get()) o->SetActive(!saved);
    if (Object* o = name.Get()) o->SetActive(saved);
    if (!info) return;
    info->GetObject().SetActive(saved);
    // Rank 3 with 340.5 points gives "Rank: 3 Xp: 340.5 Time: " followed by the stored time.
    // Without a save the text keeps its old value, which does not show because its object is
    // switched off.
    if (saved)
        info->Value = "Rank: " + std::to_string(Prefs::GetInt(SaveKeys::Side(soviet, "Rank"))) +
                      " Xp: " + DefaultNumber(Prefs::GetFloat(SaveKeys::Side(soviet, "Xp"))) +
                      " Time: " + Prefs::GetString(SaveKeys::Side(soviet, "SaveTime"));
}

void LoadManager::Describe(TypeInfo<LoadManager>& t) {
    t.Field("LoadingGame", &LoadManager::LoadingGame);
    // RestoreReservoirs has to stay registered under the same name that LoadNation passes to
    // Invoke.
    t.Method("LoadGameUnion", &LoadManager::LoadGameUnion)
        .Method("LoadGameCSA", &LoadManager::LoadGameCSA)
        .Method("RetrySameScene", &LoadManager::RetrySameScene)
        .Method("LoadBuildings", &LoadManager::LoadBuildings)
        .Method("LoadStrongholds", &LoadManager::LoadStrongholds)
        .Method("LoadConstructedStructures", &LoadManager::LoadConstructedStructures)
        .Method("LoadOilStructures", &LoadManager::LoadOilStructures)
        .Method("RestoreReservoirs", &LoadManager::RestoreReservoirs)
        .Method("UpdateLoadGameMenu", &LoadManager::UpdateLoadGameMenu);
}

REGISTER_COMPONENT(LoadManager);
