// A minute of game time of 60 warships fighting under their own brains, headless: 30 Finnish ships
// (torpedo boats and steamers) in a line facing 30 Soviet steamers 250 m off across open sea, every
// one with its ship sensor, land sensor, feelers and batteries, taken over by their AI 30 s after the
// start (untimed), then timed. Reported per frame of the fixed 1/30 s frame time: the median, mean
// and worst, the peak memory, and the outcome of the timed minute: the distance sailed, the hits
// taken and the ships destroyed.
#include "NavalMinute.h"

namespace {

constexpr int PerSide = 30;
constexpr float Spacing = 60.f, Gap = 250.f;

void BM_NavalFightMinute(benchmark::State& state) {
    bench::NavalMinute(
        state, "tests/scenes/naval/motion.json", 2 * PerSide,
        [](int i) {
            const bool finnish = i < PerSide;
            const float x = Spacing * static_cast<float>(i % PerSide) - 900.f;
            return bench::ShipPlace{finnish && i % 2 == 0 ? "TorpedoBoatFIN" : "SteamerGunboatRUS",
                                    {x, 0.f, finnish ? 500.f : 500.f + Gap}, finnish ? 0.f : 180.f};
        },
        [](Object& ship) {
            if (IroncladControl* control = ship.GetComponent<IroncladControl>()) {
                control->PassiveShip = false;
                control->Faction = ship.GetTransform().Position().z < 500.f + Gap / 2.f ? 1 : 2;   // the nearer line is Finnish
            }
        },
        "naval_fight_60");
}
BENCHMARK(BM_NavalFightMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
