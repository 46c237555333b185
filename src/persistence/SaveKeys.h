#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GameManager;
class MinistryOfForeignAffairsManager;
class MinistryOfJusticeManager;
class MinistryOfStateManager;
class NationManager;
class NationalBankManager;
class OilManager;
class PlayerStats;
class ResManager;
class SkillManager;
class WaterManager;

// Every key of the campaign save in one place: the side slots ("U" Soviet, "C" Finnish), the keys
// both slots share (hall of fame, city owners, plots, hidden fields) and the record lists. The writer
// and the reader both form their keys here, so the two never drift apart. A key that was never
// written reads as its family's default (0, 0.0 or ""). Not a component; holds no state.
namespace SaveKeys {

// The prefix of a side's slot.
inline std::string_view Prefix(bool soviet) { return soviet ? "U" : "C"; }
// A slot key: the prefix and the name; "Saber" and "SaveTime" are spelt "CSAber" and "CSAveTime"
// on the Finnish side.
std::string Side(bool soviet, std::string_view name);
std::string_view SavedFlag(bool soviet);            // "GameSavedUSA" / "GameSavedCSA"
std::string SaveTime(int month, int day, int year, int hour, int minute);   // "7/4/1969 9:5"
// A record list's key: the family followed by the record's number.
std::string Record(std::string_view family, int n);
// A plot's key from its world x and z: "PlotIDx13z38" for x -12.6, z 38.5 (halves to even).
std::string Plot(float x, float z);
std::string CityFaction(int i);
// A stronghold flag: finnishList picks "BaseF" (the Finnish start list) or "BaseR".
std::string Stronghold(bool soviet, bool finnishList, int index, int sector);

// A manager's field bound to its whole key; exactly one of the pointers is set. A flag is stored as
// 1 or 0 and reads true only for 1.
struct Field {
    std::string Key;
    int* I = nullptr;
    float* F = nullptr;
    bool* B = nullptr;
};

// The slot's fields in the order the writer writes them (the reader applies the same lists).
std::vector<Field> ClockFields(bool soviet, int& months, int& days, int& hours, int& minutes);
// Health, Rank, Xp, the twenty skills, the five counters.
std::vector<Field> PlayerFields(bool soviet, PlayerStats& stats, SkillManager& skills);
std::vector<Field> StockFields(bool soviet, ResManager& stocks);
// Unprefixed: the seven totals the writer writes; the play time is only read.
std::vector<Field> HallOfFameFields(GameManager& gm);
std::vector<Field> PlayTimeFields(GameManager& gm);

// The managers the Soviet slot's nation part reads; every one must be there.
struct Nation {
    NationalBankManager* Bank = nullptr;
    OilManager* Oil = nullptr;
    WaterManager* Water = nullptr;
    NationManager* People = nullptr;
    MinistryOfStateManager* State = nullptr;
    MinistryOfJusticeManager* Justice = nullptr;
    MinistryOfForeignAffairsManager* Foreign = nullptr;
    static Nation Running();                        // the scene's managers
    const char* Missing() const;                    // the first one absent, or none
};
// The bank, the stores, population and loyalty, the two ministries, relations, wars, embassies; the
// housing caps by region are keys "UHousingCapRegion0" to "2" of their own.
std::vector<Field> NationFields(const Nation& n);

// Record families after the slot's prefix: "BuildTypeNr", "BuildPosX" .. "BuildRotZ".
inline constexpr std::string_view StructureFamilies[7]{"BuildTypeNr", "BuildPosX", "BuildPosY", "BuildPosZ",
                                                       "BuildRotX",   "BuildRotY", "BuildRotZ"};
inline constexpr std::string_view OilFamilies[7]{"OilBuildTypeNr", "OilBuildPosX", "OilBuildPosY", "OilBuildPosZ",
                                                 "OilBuildRotX",   "OilBuildRotY", "OilBuildRotZ"};

// Stronghold flags exist for these sectors only; the clearing at a new campaign covers 1..15, 0..15.
bool StrongholdSector(int sector);
inline constexpr int ClearedSectors = 15, ClearedIndices = 16;
// Record counts and list indices above this are not a save's but damage.
inline constexpr int MaxRecords = 100000;

// Whether a key belongs to the slot of the side that the writer writes (its own keys, and on the
// Soviet side the shared nation keys: cities, plots, hidden fields): what deleting that slot
// removes. The hall of fame and the settings belong to no slot.
bool InSlot(std::string_view key, bool soviet);

} // namespace SaveKeys
