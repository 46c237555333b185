/*
 * Turns button presses into bounded changes of the GameManager's sandbox fields and shows the
 * result. A press moves its field within the limits, through a shared step function or, for the
 * terrain type, in the method itself, and then calls the display method of that field. Counts
 * appear as numbers, while terrain values index a table of English and Russian words. Without a
 * GameManager a press changes nothing and leaves the texts alone. Two macros generate the steppers
 * and number displays that differ only in their names.
 */
#include "frame/SandboxMenuControl.h"

#include <array>
#include <cmath>
#include <string>

#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Text.h"

namespace {

constexpr int MostSoldiers = 295;              // both sides together
// Applies to each kind on each side separately; unlike the soldiers, the two sides don't share
// this limit.
constexpr int MostOfAKind = 30;
constexpr float MostTerrain = 4.f;

// Fetched anew at each use, so no pointer is held between presses. It may be null, and callers
// test for that.
GameManager* Game() { return GameManager::Instance; }

// From 10 on, the count is compared with what the other side leaves of the 295. With 95 on the
// other side the bound is 200: a count of 195 goes to 200, and at 200 a press does nothing.
void SoldiersUp(int& count, int other) {
    if (count < 10) ++count;
    else if (count < MostSoldiers - other) count += 5;
}

// The step is chosen by the count before the press, so 10 drops straight to 5 and then goes 4, 3,
// 2. Going up again from 5 takes single steps until 10.
void SoldiersDown(int& count) {
    if (count < 10) --count;
    else count -= 5;
    // A press at 0 gives -1 for a moment, and this brings it back to 0.
    if (count < 0) count = 0;
}

void KindUp(int& count) {
    if (count < MostOfAKind) ++count;
}

void KindDown(int& count) {
    if (count > 0) --count;
}

// The test leaves room for a whole step: 3 goes to 4, while 3.5 and 4 stay. A step therefore can't
// pass 4, and a whole number stays whole, which WriteWord needs to find its word.
void TerrainUp(float& value) {
    if (value <= MostTerrain - 1.f) value += 1.f;
}

// The mirror of TerrainUp: 1 goes to 0, while 0.5 and 0 stay, so a step can't end below zero.
void TerrainDown(float& value) {
    if (value >= 1.f) value -= 1.f;
}

void Write(const Ref<Text>& text, int value) {
    if (Text* t = text.Get()) t->Value = std::to_string(value);
}

// One row of a word table. The row's position is the value it names, so the order of the rows
// matters.
struct Wording {
    const char* English;
    const char* Russian;
};

// English for languages 1 and below, Russian for 2; other languages, and values off the table,
// keep the text as it is.
template <std::size_t N> void WriteWord(const Ref<Text>& text, float value, const std::array<Wording, N>& table) {
    Text* t = text.Get();
    const GameManager* gm = Game();
    // These tests must come before the cast below, since converting a negative or too large float
    // to an index would be undefined or read past the table. With five rows, 2 picks the third
    // row, while 2.5, -1 and 5 return here. A NaN also returns, because it differs from its own
    // floor.
    if (!t || !gm || gm->Language > 2 || value != std::floor(value) || value < 0.f || value >= static_cast<float>(N)) return;
    const Wording& w = table[static_cast<std::size_t>(value)];
    t->Value = gm->Language <= 1 ? w.English : w.Russian;
}

// Shared by water, hills and trees. The five rows cover 0 to 4, the range of the terrain steppers,
// so raising MostTerrain needs more rows here, or the text would keep its old word at the new
// values. A row left out would hold null pointers.
constexpr std::array<Wording, 5> TerrainWords{{{"Rare", "редкий"},
                                               {"Low", "Низкий"},
                                               {"Normal", "Обычный"},
                                               {"High", "Высоко"},
                                               {"Extreme", "крайность"}}};

// Indexed by the terrain type. The weather steppers move between 1 and 3, which read "Snow",
// "Plains" and "Grassland" in English; the first and last rows serve only a value set in some
// other way.
constexpr std::array<Wording, 5> TerrainTypeWords{{{"Snow", "хорошо"},
                                                   {"Snow", "мягкий"},
                                                   {"Plains", "Обычный"},
                                                   {"Grassland", "Грубый"},
                                                   {"Grassland", "крайность"}}};

} // namespace

// --- soldiers ------------------------------------------------------------------------------------

void SandboxMenuControl::SoldiersFinUp() {
    // The other side's count goes in by value: it only limits this step and is not changed by it.
    if (GameManager* gm = Game()) SoldiersUp(gm->SandboxSoldiersFin, gm->SandboxSoldiersRUS);
    SoldiersUpdateFIN();
}

void SandboxMenuControl::SoldiersFinDown() {
    // Going down can't break the shared limit, so the other side's count isn't needed.
    if (GameManager* gm = Game()) SoldiersDown(gm->SandboxSoldiersFin);
    SoldiersUpdateFIN();
}

void SandboxMenuControl::SoldiersRUSUp() {
    if (GameManager* gm = Game()) SoldiersUp(gm->SandboxSoldiersRUS, gm->SandboxSoldiersFin);
    SoldiersUpdateRUS();
}

void SandboxMenuControl::SoldiersRUSDown() {
    if (GameManager* gm = Game()) SoldiersDown(gm->SandboxSoldiersRUS);
    SoldiersUpdateRUS();
}

// --- guns, tanks, vehicles, aircraft -----------------------------------------------------------

#define SANDBOX_KIND(Op, Field, Step, Update)                                                            \
    void SandboxMenuControl::Op() {                                                                     \
        if (GameManager* gm = Game()) Step(gm->Field);                                                  \
        Update();                                                                                       \
    }

// Each line ties a method to its field, step function and display. The display must belong to the
// same field, or a press would change one value and refresh another's text. The step functions
// take a non-const reference, so pairing a float terrain field with an int step, or the reverse,
// doesn't compile.
SANDBOX_KIND(ArtilleryFinUp, SandboxArtilleryFin, KindUp, ArtilleryUpdateFIN)
SANDBOX_KIND(ArtilleryFinDown, SandboxArtilleryFin, KindDown, ArtilleryUpdateFIN)
SANDBOX_KIND(TanksFinUp, SandboxTanksFin, KindUp, TanksUpdateFIN)
SANDBOX_KIND(TanksFinDown, SandboxTanksFin, KindDown, TanksUpdateFIN)
SANDBOX_KIND(VehiclesFinUp, SandboxVehiclesFin, KindUp, VehiclesUpdateFIN)
SANDBOX_KIND(VehiclesFinDown, SandboxVehiclesFin, KindDown, VehiclesUpdateFIN)
SANDBOX_KIND(AirplanesFinUp, SandboxAirplanesFin, KindUp, AirplanesUpdateFIN)
SANDBOX_KIND(AirplanesFinDown, SandboxAirplanesFin, KindDown, AirplanesUpdateFIN)
SANDBOX_KIND(ArtilleryRUSUp, SandboxArtilleryRUS, KindUp, ArtilleryUpdateRUS)
SANDBOX_KIND(ArtilleryRUSDown, SandboxArtilleryRUS, KindDown, ArtilleryUpdateRUS)
SANDBOX_KIND(TanksRUSUp, SandboxTanksRUS, KindUp, TanksUpdateRUS)
SANDBOX_KIND(TanksRUSDown, SandboxTanksRUS, KindDown, TanksUpdateRUS)
SANDBOX_KIND(VehiclesRUSUp, SandboxVehiclesRUS, KindUp, VehiclesUpdateRUS)
SANDBOX_KIND(VehiclesRUSDown, SandboxVehiclesRUS, KindDown, VehiclesUpdateRUS)
SANDBOX_KIND(AirplanesRUSUp, SandboxAirplanesRUS, KindUp, AirplanesUpdateRUS)
SANDBOX_KIND(AirplanesRUSDown, SandboxAirplanesRUS, KindDown, AirplanesUpdateRUS)

// --- terrain -------------------------------------------------------------------------------------

SANDBOX_KIND(TerrainWaterUp, SandboxTerrainWater, TerrainUp, WaterDisplayUpdate)
SANDBOX_KIND(TerrainWaterDown, SandboxTerrainWater, TerrainDown, WaterDisplayUpdate)
SANDBOX_KIND(TerrainHillsUp, SandboxTerrainHills, TerrainUp, HillsDisplayUpdate)
SANDBOX_KIND(TerrainHillsDown, SandboxTerrainHills, TerrainDown, HillsDisplayUpdate)
SANDBOX_KIND(TerrainTreesUp, SandboxTerrainTrees, TerrainUp, TreesDisplayUpdate)
SANDBOX_KIND(TerrainTreesDown, SandboxTerrainTrees, TerrainDown, TreesDisplayUpdate)

#undef SANDBOX_KIND

// The type's buttons are shown again at each step, never hidden: a press past the end only
// refreshes the text.
void SandboxMenuControl::WeatherUp() {
    // The last step up is from 2 to 3.
    if (GameManager* gm = Game(); gm && gm->SandboxTerrainType <= 2) {
        ++gm->SandboxTerrainType;
        // After a step up there is room below, so the button for going down is shown.
        Show(WeatherButtonDown, true);
    }
    WeatherDisplayUpdate();
}

void SandboxMenuControl::WeatherDown() {
    // The last step down is from 2 to 1; type 0 can't be reached from here.
    if (GameManager* gm = Game(); gm && gm->SandboxTerrainType > 1) {
        --gm->SandboxTerrainType;
        Show(WeatherButtonUp, true);
    }
    WeatherDisplayUpdate();
}

// --- displays ------------------------------------------------------------------------------------

#define SANDBOX_COUNT(Op, TextField, Field)                                                              \
    void SandboxMenuControl::Op() {                                                                     \
        if (const GameManager* gm = Game()) Write(TextField, gm->Field);                                \
    }

// These only read the field, so they can be called at any time to bring a text in line with its
// value.
SANDBOX_COUNT(SoldiersUpdateFIN, SoldiersFIN, SandboxSoldiersFin)
SANDBOX_COUNT(ArtilleryUpdateFIN, ArtilleryFIN, SandboxArtilleryFin)
SANDBOX_COUNT(TanksUpdateFIN, TanksFIN, SandboxTanksFin)
SANDBOX_COUNT(VehiclesUpdateFIN, VehiclesFIN, SandboxVehiclesFin)
SANDBOX_COUNT(AirplanesUpdateFIN, AirplanesFIN, SandboxAirplanesFin)
SANDBOX_COUNT(SoldiersUpdateRUS, SoldiersRUS, SandboxSoldiersRUS)
SANDBOX_COUNT(ArtilleryUpdateRUS, ArtilleryRUS, SandboxArtilleryRUS)
SANDBOX_COUNT(TanksUpdateRUS, TanksRUS, SandboxTanksRUS)
SANDBOX_COUNT(VehiclesUpdateRUS, VehiclesRUS, SandboxVehiclesRUS)
SANDBOX_COUNT(AirplanesUpdateRUS, AirplanesRUS, SandboxAirplanesRUS)

#undef SANDBOX_COUNT

void SandboxMenuControl::WaterDisplayUpdate() {
    // The field is a float that serves as a row number, so the text changes only at whole values
    // from 0 to 4.
    if (const GameManager* gm = Game()) WriteWord(TerrainWaterDisplay, gm->SandboxTerrainWater, TerrainWords);
}

void SandboxMenuControl::HillsDisplayUpdate() {
    if (const GameManager* gm = Game()) WriteWord(TerrainHillsDisplay, gm->SandboxTerrainHills, TerrainWords);
}

void SandboxMenuControl::TreesDisplayUpdate() {
    if (const GameManager* gm = Game()) WriteWord(TerrainTreesDisplay, gm->SandboxTerrainTrees, TerrainWords);
}

void SandboxMenuControl::WeatherDisplayUpdate() {
    // The type is an integer, cast because WriteWord takes a float; numbers this small convert
    // exactly.
    if (const GameManager* gm = Game())
        WriteWord(WeatherDisplay, static_cast<float>(gm->SandboxTerrainType), TerrainTypeWords);
}

void SandboxMenuControl::Describe(TypeInfo<SandboxMenuControl>& t) {
    using S = SandboxMenuControl;
    t.Field("SoldiersFIN", &S::SoldiersFIN)
        .Field("ArtilleryFIN", &S::ArtilleryFIN)
        .Field("TanksFIN", &S::TanksFIN)
        .Field("VehiclesFIN", &S::VehiclesFIN)
        .Field("AirplanesFIN", &S::AirplanesFIN)
        .Field("SoldiersRUS", &S::SoldiersRUS)
        .Field("ArtilleryRUS", &S::ArtilleryRUS)
        .Field("TanksRUS", &S::TanksRUS)
        .Field("VehiclesRUS", &S::VehiclesRUS)
        .Field("AirplanesRUS", &S::AirplanesRUS)
        .Field("TerrainWaterDisplay", &S::TerrainWaterDisplay)
        .Field("TerrainHillsDisplay", &S::TerrainHillsDisplay)
        .Field("TerrainTreesDisplay", &S::TerrainTreesDisplay)
        .Field("WeatherDisplay", &S::WeatherDisplay)
        .Field("WeatherButtonUp", &S::WeatherButtonUp)
        .Field("WeatherButtonDown", &S::WeatherButtonDown);
    // Only the steppers are registered by name; they call the display methods directly. The names
    // are plain strings, so renaming a method here doesn't rename its string.
    t.Method("SoldiersFinUp", &S::SoldiersFinUp)
        .Method("SoldiersFinDown", &S::SoldiersFinDown)
        .Method("SoldiersRUSUp", &S::SoldiersRUSUp)
        .Method("SoldiersRUSDown", &S::SoldiersRUSDown)
        .Method("ArtilleryFinUp", &S::ArtilleryFinUp)
        .Method("ArtilleryFinDown", &S::ArtilleryFinDown)
        .Method("TanksFinUp", &S::TanksFinUp)
        .Method("TanksFinDown", &S::TanksFinDown)
        .Method("VehiclesFinUp", &S::VehiclesFinUp)
        .Method("VehiclesFinDown", &S::VehiclesFinDown)
        .Method("AirplanesFinUp", &S::AirplanesFinUp)
        .Method("AirplanesFinDown", &S::AirplanesFinDown)
        .Method("ArtilleryRUSUp", &S::ArtilleryRUSUp)
        .Method("ArtilleryRUSDown", &S::ArtilleryRUSDown)
        .Method("TanksRUSUp", &S::TanksRUSUp)
        .Method("TanksRUSDown", &S::TanksRUSDown)
        .Method("VehiclesRUSUp", &S::VehiclesRUSUp)
        .Method("VehiclesRUSDown", &S::VehiclesRUSDown)
        .Method("AirplanesRUSUp", &S::AirplanesRUSUp)
        .Method("AirplanesRUSDown", &S::AirplanesRUSDown)
        .Method("TerrainWaterUp", &S::TerrainWaterUp)
        .Method("TerrainWaterDown", &S::TerrainWaterDown)
        .Method("TerrainHillsUp", &S::TerrainHillsUp)
        .Method("TerrainHillsDown", &S::TerrainHillsDown)
        .Method("TerrainTreesUp", &S::TerrainTreesUp)
        .Method("TerrainTreesDown", &S::TerrainTreesDown)
        .Method("WeatherUp", &S::WeatherUp)
        .Method("WeatherDown", &S::WeatherDown);
}

REGISTER_COMPONENT(SandboxMenuControl);
