// A minute of game time of 60 warships under their own sailing, headless: steamer gunboats,
// flagships and Finnish ironclads on a 100 m grid of open sea, each with its own helm, taken over by
// their AI 30 s after the start (untimed), then timed. Reported per frame of the fixed 1/30 s frame
// time: the median, mean and worst, the peak memory, and the outcome of the timed minute: the
// distance sailed, the hits taken and the ships destroyed.
#include "NavalMinute.h"

#include "naval/IroncladMotor.h"
#include "platform/Random.h"

namespace {

constexpr int Ships = 60, PerRow = 10;
constexpr float Spacing = 100.f;

void BM_WarshipsMinute(benchmark::State& state) {
    const char* kinds[] = {"SteamerGunboatRUS", "FlagshipRUS", "IroncladFIN"};
    bench::NavalMinute(
        state, "tests/scenes/naval/motion.json", Ships,
        [&](int i) {
            return bench::ShipPlace{kinds[i % 3],
                                    {Spacing * static_cast<float>(i % PerRow), 0.f, 300.f + Spacing * static_cast<float>(i / PerRow)},
                                    Random::Range(0.f, 360.f)};
        },
        [](Object& ship) {
            // The templates lie passive, having no brain; here the motor sails each on a fixed helm.
            if (IroncladControl* control = ship.GetComponent<IroncladControl>()) control->PassiveShip = false;
            if (IroncladMotor* motor = ship.GetComponent<IroncladMotor>()) motor->TurnLeftRight = Random::Range(-0.3f, 0.3f);
        },
        "warships_60");
}
BENCHMARK(BM_WarshipsMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
