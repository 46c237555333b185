/*
 * Forms the key strings of the campaign save and ties them to live manager fields. Tables of names
 * and member pointers are turned by Add into Field lists, which hold the address of each value to
 * store or restore. The slot tables also serve InSlot, which decides by name whether a stored key
 * goes when a slot is deleted; keys without a table stand in the plain name lists beside them. A
 * new slot key therefore has to be entered in a table or in one of those lists, or deletion passes
 * it over. The returned fields point into the objects handed in, so a list must not outlive them.
 */
#include "persistence/SaveKeys.h"

#include <cmath>

#include "camp/ResManager.h"
#include "frame/GameManager.h"
#include "government/MinistryOfJusticeManager.h"
#include "government/MinistryOfStateManager.h"
#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "nation/OilManager.h"
#include "nation/WaterManager.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "rivals/MinistryOfForeignAffairsManager.h"

namespace SaveKeys {

namespace {

// A field of manager M by member pointer, so the key names stand once for writer, reader and delete.
template <class M> struct Bind {
    // The name carries no side prefix; Add puts it in front, and InSlot strips it before
    // comparing.
    std::string_view Name;
    int M::*I = nullptr;
    float M::*F = nullptr;
    bool M::*B = nullptr;
};
template <class M> constexpr Bind<M> I(std::string_view name, int M::*m) { return {name, m, nullptr, nullptr}; }
template <class M> constexpr Bind<M> F(std::string_view name, float M::*m) { return {name, nullptr, m, nullptr}; }
template <class M> constexpr Bind<M> B(std::string_view name, bool M::*m) { return {name, nullptr, nullptr, m}; }

using PS = PlayerStats;
using SM = SkillManager;
// Kept apart from the counters of the same manager because Health comes first in the player list
// and the counters last.
constexpr Bind<PS> HealthBind[]{I("Health", &PS::Health)};
constexpr Bind<SM> RankXp[]{I("Rank", &SM::Rank), F("Xp", &SM::Xp)};
// "Saber" stands here in its plain spelling; PlayerFields swaps in the Finnish key once the prefix
// has been added.
constexpr Bind<SM> SkillBinds[]{
    F("Reputation", &SM::Reputation),     F("Patriotism", &SM::Patriotism), F("Leadership", &SM::Leadership),
    F("Musket", &SM::Musket),             F("Revolver", &SM::Revolver),     F("Reload", &SM::Reload),
    F("Saber", &SM::Saber),               F("Artillery", &SM::Artillery),   F("Aim", &SM::Aim),
    F("HorseControl", &SM::HorseControl), F("RidingSpeed", &SM::RidingSpeed), F("Flying", &SM::Flying),
    F("AirCombat", &SM::AirCombat),       F("GroundAttack", &SM::GroundAttack),
    F("Engineering", &SM::Engineering),   F("Mechanic", &SM::Mechanic),     F("Metallurgy", &SM::Metallurgy),
    F("Carpentry", &SM::Carpentry),       F("Sharpshooter", &SM::Sharpshooter), F("Locomotive", &SM::Locomotive)};
constexpr Bind<PS> CounterBinds[]{I("Kills", &PS::Kills), I("FriendlyKills", &PS::FriendlyKills),
                                  I("Deaths", &PS::Deaths), I("StrongholdsConquered", &PS::StrongholdsConquered),
                                  I("OrdersCompleted", &PS::OrdersCompleted)};
using RM = ResManager;
constexpr Bind<RM> StockBinds[]{F("Wood", &RM::Wood), F("Iron", &RM::Iron), F("Cotton", &RM::Cotton),
                                F("Stone", &RM::Stone), F("Meat", &RM::Meat)};
using GM = GameManager;
// InSlot consults neither this table nor the play time one, so these totals outlast the deletion
// of either slot.
constexpr Bind<GM> FameBinds[]{I("TopRank", &GM::TopRank),         I("TotalKills", &GM::TotalKills),
                               I("TopKillStreak", &GM::TopKillStreak), I("TotalFriendlyKills", &GM::TotalFriendlyKills),
                               I("TotalDeaths", &GM::TotalDeaths), I("VehiclesDestroyed", &GM::VehiclesDestroyed),
                               I("PlanesDestroyed", &GM::PlanesDestroyed)};
constexpr Bind<GM> PlayTimeBinds[]{I("TotalPlayTimeDays", &GM::TotalPlayTimeDays),
                                   I("TotalPlayTimeHours", &GM::TotalPlayTimeHours),
                                   I("TotalPlayTimeMinutes", &GM::TotalPlayTimeMinutes)};
using NB = NationalBankManager;
constexpr Bind<NB> BankBinds[]{F("Dinars", &NB::Dinars),           F("MoneySupply", &NB::MoneySupply),
                               F("CurrencyRate", &NB::CurrencyRate), F("ForeignDebt", &NB::ForeignDebt),
                               F("GoldInVault", &NB::GoldInVault), F("TaxRate", &NB::TaxRate)};
constexpr Bind<OilManager> OilBinds[]{F("OilStoredTotal", &OilManager::OilStoredTotal)};
constexpr Bind<WaterManager> WaterBinds[]{F("WaterStoredTotal", &WaterManager::WaterStoredTotal)};
constexpr Bind<NationManager> PeopleBinds[]{F("PopulationTotal", &NationManager::PopulationTotal)};
constexpr Bind<NationManager> LoyaltyBinds[]{F("NationalRegimeLoyalty", &NationManager::NationalRegimeLoyalty)};
using MS = MinistryOfStateManager;
// Levels and flags can share one table because a Bind entry has room for each kind of pointer.
constexpr Bind<MS> StateBinds[]{I("PublicAssembly", &MS::PublicAssembly), I("WelfareCheck", &MS::WelfareCheck),
                                I("DressCode", &MS::DressCode),   I("Immigration", &MS::Immigration),
                                I("Housing", &MS::Housing),       I("Cars", &MS::Cars),
                                I("Fuel", &MS::Fuel),             I("Electricity", &MS::Electricity),
                                I("Education", &MS::Education),   I("Food", &MS::Food),
                                I("Water", &MS::Water),           B("SatTV", &MS::SatTV),
                                B("Multinationals", &MS::Multinationals), B("PrivateVehicles", &MS::PrivateVehicles)};
using MJ = MinistryOfJusticeManager;
constexpr Bind<MJ> JusticeBinds[]{I("JailTime", &MJ::JailTime),       I("FreePress", &MJ::FreePress),
                                  I("FreeEnterprise", &MJ::FreeEnterprise), I("Firearms", &MJ::Firearms),
                                  I("SpeedLimit", &MJ::SpeedLimit),   I("IdentityCard", &MJ::IdentityCard),
                                  I("PoliceWages", &MJ::PoliceWages), I("SecretPoliceWages", &MJ::SecretPoliceWages),
                                  B("Curfew", &MJ::Curfew)};
using FA = MinistryOfForeignAffairsManager;
constexpr Bind<FA> ForeignBinds[]{
    F("BlueEmpireRelation", &FA::BlueEmpireRelation), F("RedEmpireRelation", &FA::RedEmpireRelation),
    F("NW_NationRelation", &FA::NW_NationRelation),   F("W_NationRelation", &FA::W_NationRelation),
    F("SW_NationRelation", &FA::SW_NationRelation),   F("SE_NationRelation", &FA::SE_NationRelation),
    F("E_NationRelation", &FA::E_NationRelation),     F("NE_NationRelation", &FA::NE_NationRelation),
    B("BlueEmpireWar", &FA::BlueEmpireWar),           B("RedEmpireWar", &FA::RedEmpireWar),
    B("NW_NationWar", &FA::NW_NationWar),             B("W_NationWar", &FA::W_NationWar),
    B("SW_NationWar", &FA::SW_NationWar),             B("SE_NationWar", &FA::SE_NationWar),
    B("E_NationWar", &FA::E_NationWar),               B("NE_NationWar", &FA::NE_NationWar),
    B("BlueEmpireEmbassyAllowed", &FA::BlueEmpireEmbassyAllowed),
    B("RedEmpireEmbassyAllowed", &FA::RedEmpireEmbassyAllowed),
    B("NW_NationEmbassyAllowed", &FA::NW_NationEmbassyAllowed),
    B("W_NationEmbassyAllowed", &FA::W_NationEmbassyAllowed),
    B("SW_NationEmbassyAllowed", &FA::SW_NationEmbassyAllowed),
    B("SE_NationEmbassyAllowed", &FA::SE_NationEmbassyAllowed),
    B("E_NationEmbassyAllowed", &FA::E_NationEmbassyAllowed),
    B("NE_NationEmbassyAllowed", &FA::NE_NationEmbassyAllowed)};

// Appends one Field per table entry, in table order, so the order of entries is the order of keys.
// An empty prefix gives unprefixed keys. The table is taken by reference to keep its length N,
// which spares a separate count.
template <class M, std::size_t N>
void Add(std::vector<Field>& out, std::string_view prefix, M& m, const Bind<M> (&table)[N]) {
    for (const Bind<M>& b : table) {
        Field f{std::string(prefix) + std::string(b.Name)};
        // A null member pointer means the entry is of another type. The test also holds for a
        // manager's very first member, since a pointer to it is still not null.
        if (b.I) f.I = &(m.*b.I);
        if (b.F) f.F = &(m.*b.F);
        if (b.B) f.B = &(m.*b.B);
        out.push_back(std::move(f));
    }
}

// Exact, case-sensitive comparison with the bare name: "Rank" matches, "URank" and "rank" do not.
template <class M, std::size_t N> bool Names(std::string_view name, const Bind<M> (&table)[N]) {
    for (const Bind<M>& b : table)
        if (b.Name == name) return true;
    return false;
}

// Used for recognising keys only. ClockFields spells the same four names itself, so a change to
// one has to be made in both.
constexpr std::string_view ClockNames[]{"GameMonths", "GameDays", "GameHours", "GameMinutes"};

// Record families of the slots, the Soviet slot's own and the shared nation keys: the family, then
// a decimal number.
constexpr std::string_view NumberedSlotFamilies[]{"BuildTypeNr", "BuildPosX", "BuildPosY", "BuildPosZ",
                                                  "BuildRotX",   "BuildRotY", "BuildRotZ", "SectorUnlocked"};
// Matched after the "U" has been cut off, unlike the shared families below, which are compared
// with the whole key.
constexpr std::string_view NumberedSovietFamilies[]{
    "OilBuildTypeNr", "OilBuildPosX", "OilBuildPosY", "OilBuildPosZ",     "OilBuildRotX",
    "OilBuildRotY",   "OilBuildRotZ", "ReservoirWater", "HousingCapRegion", "TanksDeployedReg"};
constexpr std::string_view NumberedSharedFamilies[]{
    "CityFaction", "OilfieldPosX", "OilfieldPosY", "OilfieldPosZ", "OilfieldRotY", "OilfieldScaleZ",
    "OilfieldOil", "WaterfieldPosX", "WaterfieldPosY", "WaterfieldPosZ", "WaterfieldRotY",
    "WaterfieldScaleZ", "WaterfieldWater", "OilWellOilfieldIDnr", "WaterWellWaterfieldIDnr"};
// Slot keys that no Bind table holds, listed so that PlainSlotKey still recognises them.
constexpr std::string_view OtherSlotNames[]{"Mode",       "MissionCurrent", "PlayerPosX",     "PlayerPosY",
                                            "PlayerPosZ", "PlayerRotY",     "ArmyBranchType", "SavedBuildCount"};

// Empty text is refused, so a bare family name without its number is no record key. A minus sign
// is refused too.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The whole remainder must be the number: with the family "BuildPosX", "BuildPosX12" passes, while
// "BuildPosX" and "BuildPosX1a" fail.
bool Numbered(std::string_view key, std::string_view family) {
    return !family.empty() && key.starts_with(family) && AllDigits(key.substr(family.size()));
}

// The slot's own unnumbered keys, after the prefix; the nation's only in the Soviet slot.
bool PlainSlotKey(std::string_view name, bool soviet) {
    for (std::string_view n : ClockNames)
        if (n == name) return true;
    for (std::string_view n : OtherSlotNames)
        if (n == name) return true;
    if (Names(name, HealthBind) || Names(name, RankXp) || Names(name, SkillBinds) || Names(name, CounterBinds) ||
        Names(name, StockBinds))
        return true;
    // Everything below is nation data, so a Finnish key with such a name is not counted as part of
    // its slot.
    if (!soviet) return false;
    if (name == "SavedOilBuildCount" || Names(name, BankBinds) || Names(name, OilBinds) || Names(name, WaterBinds) ||
        Names(name, PeopleBinds) || Names(name, LoyaltyBinds) || Names(name, StateBinds) ||
        Names(name, JusticeBinds) || Names(name, ForeignBinds))
        return true;
    // Accepts "TankReg0" to "TankReg2" followed by a four-letter tail: 7 + 1 + 4 = 12 characters.
    // The length test has to come before name[7] is read.
    if (name.starts_with("TankReg") && name.size() == 12 && name[7] >= '0' && name[7] <= '2') {
        const std::string_view tail = name.substr(8);
        if (tail == "PosX" || tail == "PosY" || tail == "PosZ" || tail == "RotY") return true;
    }
    return false;
}

// "BaseF3Sec10": the family, a number, "Sec", a number.
bool StrongholdKey(std::string_view name) {
    if (!name.starts_with("BaseF") && !name.starts_with("BaseR")) return false;
    // Both families are five characters long, so one offset serves them. For "BaseF3Sec10" the
    // rest is "3Sec10", "Sec" is found at 1, and "3" and "10" remain to be checked. The sector's
    // range is not tested here.
    const std::string_view rest = name.substr(5);
    const std::size_t sec = rest.find("Sec");
    return sec != std::string_view::npos && AllDigits(rest.substr(0, sec)) && AllDigits(rest.substr(sec + 3));
}

// "PlotIDx13z38".
bool PlotKey(std::string_view key) {
    if (!key.starts_with("PlotIDx")) return false;
    // Skips the seven characters of "PlotIDx"; "13z38" then splits at the z into two numbers, and
    // both must be present.
    const std::string_view rest = key.substr(7);
    const std::size_t z = rest.find('z');
    return z != std::string_view::npos && AllDigits(rest.substr(0, z)) && AllDigits(rest.substr(z + 1));
}

} // namespace

// Code that joins Prefix and a name by itself misses the two irregular Finnish keys, so single
// slot keys should be formed here.
std::string Side(bool soviet, std::string_view name) {
    if (!soviet && name == "Saber") return "CSAber";
    if (!soviet && name == "SaveTime") return "CSAveTime";
    return std::string(Prefix(soviet)) + std::string(name);
}

std::string_view SavedFlag(bool soviet) { return soviet ? "GameSavedUSA" : "GameSavedCSA"; }

// The numbers are not padded, so the text does not sort by time: "10/1/1969 9:5" comes before
// "9/1/1969 9:5".
std::string SaveTime(int month, int day, int year, int hour, int minute) {
    return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year) + " " +
           std::to_string(hour) + ":" + std::to_string(minute);
}

// The number should not be negative: Record("BuildPosX", -1) gives "BuildPosX-1", which Numbered
// does not recognise.
std::string Record(std::string_view family, int n) { return std::string(family) + std::to_string(n); }

std::string Plot(float x, float z) {
    // Dropping the sign keeps a minus out of the key, which PlotKey would refuse. nearbyint
    // follows the current rounding mode; by default 12.5 becomes 12 and 13.5 becomes 14, so
    // writing and reading need the same mode to meet at one key.
    const auto whole = [](float v) { return static_cast<long long>(std::nearbyint(std::fabs(v))); };
    return "PlotIDx" + std::to_string(whole(x)) + "z" + std::to_string(whole(z));
}

// Carries no side prefix; InSlot counts it with the Soviet slot.
std::string CityFaction(int i) { return Record("CityFaction", i); }

// The side whose save it is and the start list are independent: (true, false, 3, 10) gives
// "UBaseR3Sec10", a Soviet save's flag for point 3 of the other list. StrongholdKey must be able
// to take apart what is built here.
std::string Stronghold(bool soviet, bool finnishList, int index, int sector) {
    return std::string(Prefix(soviet)) + (finnishList ? "BaseF" : "BaseR") + std::to_string(index) + "Sec" +
           std::to_string(sector);
}

// Keeps the addresses of the four ints, so a caller passing locals must finish with the list
// before they go out of scope.
std::vector<Field> ClockFields(bool soviet, int& months, int& days, int& hours, int& minutes) {
    const std::string p(Prefix(soviet));
    return {{p + "GameMonths", &months}, {p + "GameDays", &days}, {p + "GameHours", &hours},
            {p + "GameMinutes", &minutes}};
}

std::vector<Field> PlayerFields(bool soviet, PlayerStats& stats, SkillManager& skills) {
    std::vector<Field> out;
    const std::string_view p = Prefix(soviet);
    Add(out, p, stats, HealthBind);
    Add(out, p, skills, RankXp);
    Add(out, p, skills, SkillBinds);
    // Add has just produced "CSaber" on the Finnish side, and this turns it into "CSAber". On the
    // Soviet side Side returns "USaber" again and nothing changes.
    for (Field& f : out)
        if (f.Key == std::string(p) + "Saber") f.Key = Side(soviet, "Saber");
    Add(out, p, stats, CounterBinds);
    return out;
}

std::vector<Field> StockFields(bool soviet, ResManager& stocks) {
    std::vector<Field> out;
    Add(out, Prefix(soviet), stocks, StockBinds);
    return out;
}

std::vector<Field> HallOfFameFields(GameManager& gm) {
    std::vector<Field> out;
    // The empty prefix makes these keys common to both sides.
    Add(out, "", gm, FameBinds);
    return out;
}

std::vector<Field> PlayTimeFields(GameManager& gm) {
    std::vector<Field> out;
    Add(out, "", gm, PlayTimeBinds);
    return out;
}

Nation Nation::Running() {
    // The order must follow the members of Nation. A manager that is not there is taken over as
    // null, and Missing reports it.
    return {NationalBankManager::Instance, OilManager::Instance,         WaterManager::Instance,
            NationManager::Instance,       MinistryOfStateManager::Instance, MinistryOfJusticeManager::Instance,
            MinistryOfForeignAffairsManager::Instance};
}

// Checks in member order and names only the first gap: with Water and State both null it returns
// "WaterManager".
const char* Nation::Missing() const {
    if (!Bank) return "NationalBankManager";
    if (!Oil) return "OilManager";
    if (!Water) return "WaterManager";
    if (!People) return "NationManager";
    if (!State) return "MinistryOfStateManager";
    if (!Justice) return "MinistryOfJusticeManager";
    if (!Foreign) return "MinistryOfForeignAffairsManager";
    return nullptr;
}

std::vector<Field> NationFields(const Nation& n) {
    std::vector<Field> out;
    // All or nothing: one absent manager gives an empty list, because the lines below dereference
    // every pointer. A caller that wants the reason asks Missing.
    if (n.Missing()) return out;
    Add(out, "U", *n.Bank, BankBinds);
    Add(out, "U", *n.Oil, OilBinds);
    Add(out, "U", *n.Water, WaterBinds);
    Add(out, "U", *n.People, PeopleBinds);
    Add(out, "U", *n.People, LoyaltyBinds);
    Add(out, "U", *n.State, StateBinds);
    Add(out, "U", *n.Justice, JusticeBinds);
    Add(out, "U", *n.Foreign, ForeignBinds);
    return out;
}

// Sectors 6 and 7 are left out, so SaveStrongholds writes nothing while one of them is active.
bool StrongholdSector(int sector) { return (sector >= 1 && sector <= 5) || (sector >= 8 && sector <= 10); }

bool InSlot(std::string_view key, bool soviet) {
    // The saved flag starts with "G", not with a side's prefix, so it has to be matched before the
    // prefix test further down.
    if (key == SavedFlag(soviet)) return true;
    // After its prefix "CSAber" would read "SAber", which is in no table, so the irregular
    // spellings are compared as whole keys.
    if (key == Side(soviet, "SaveTime") || key == Side(soviet, "Saber")) return true;
    if (soviet)
        for (std::string_view family : NumberedSharedFamilies)
            if (Numbered(key, family)) return true;
    // Plot keys, like the shared families above, have no "U" in front and would fail the prefix
    // test.
    if (soviet && PlotKey(key)) return true;
    const std::string_view prefix = Prefix(soviet);
    if (!key.starts_with(prefix)) return false;
    // Relies on both prefixes being one character long. A shared key such as "CityFaction3" gets
    // this far on the Finnish side because of its "C", but the remaining "ityFaction3" matches
    // nothing, so deleting that slot leaves the cities alone.
    const std::string_view name = key.substr(1);
    // The Finnish spellings stand for these two; "CSaber" is no key of the save.
    if (!soviet && (name == "Saber" || name == "SaveTime")) return false;
    if (PlainSlotKey(name, soviet) || StrongholdKey(name)) return true;
    for (std::string_view family : NumberedSlotFamilies)
        if (Numbered(name, family)) return true;
    if (soviet)
        for (std::string_view family : NumberedSovietFamilies)
            if (Numbered(name, family)) return true;
    return false;
}

} // namespace SaveKeys
