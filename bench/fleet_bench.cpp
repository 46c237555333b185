// A minute of game time of 60 warships spread over 2 km of open sea, headless, the player on a rock
// at its southern end: steamer gunboats, flagships and Finnish ironclads on a grid 200 m across and
// 100 to 2000 m north of him, each on a fixed helm, taken over by their AI 30 s after the start
// (untimed), then timed; once with the distance switch (the ships beyond 1000 m are switched off)
// and once with every ship in range. Reported per frame: median, mean and worst, peak memory.
#include "NavalMinute.h"

#include "naval/IroncladCTRL.h"
#include "naval/IroncladMotor.h"
#include "platform/Random.h"

namespace {

constexpr int Ships = 60, PerRow = 3;

void FleetMinute(benchmark::State& state, float range, const char* stem) {
    const char* kinds[] = {"SteamerGunboatRUS", "FlagshipRUS", "IroncladFIN"};
    bench::NavalMinute(
        state, "tests/scenes/naval/player_at_sea.json", Ships,
        [&](int i) {
            return bench::ShipPlace{kinds[i % 3],
                                    {100.f * static_cast<float>(i % PerRow) - 100.f, 0.f, 100.f + 100.f * static_cast<float>(i / PerRow)},
                                    Random::Range(0.f, 360.f)};
        },
        [&](Object& ship) {
            if (IroncladControl* control = ship.GetComponent<IroncladControl>()) control->PassiveShip = false;
            if (IroncladMotor* motor = ship.GetComponent<IroncladMotor>()) motor->TurnLeftRight = Random::Range(-0.3f, 0.3f);
            if (IroncladCTRL* ctrl = ship.GetComponent<IroncladCTRL>()) ctrl->DisablingRange = range;
        },
        stem);
}

void BM_FleetMinuteWithTheSwitch(benchmark::State& state) { FleetMinute(state, 1000.f, "fleet_60_switch"); }
void BM_FleetMinuteAllInRange(benchmark::State& state) { FleetMinute(state, 1e6f, "fleet_60_all_in_range"); }
BENCHMARK(BM_FleetMinuteWithTheSwitch)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_FleetMinuteAllInRange)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
