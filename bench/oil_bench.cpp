// A minute of game time in an oil and water network of 200 pump jacks, 40 hubs, 20 pumping
// stations, 20 reservoirs and 10 drilling rigs spread over 1 km, with the player walking a loop
// among them at 4 m/s, headless: every facility's 2 s checks against the registries and the
// player, the wells' 10 s steps, the rigs' bits going down. As in a game, every pump jack stands
// over the field it was built on (a row of wells shares one deep field) and every rig over a field
// of its own at 150 to 510 m, which its bit strikes within the minute. Reported per frame of the
// fixed frame time: the median, the mean and the worst, the peak memory, and what the wells
// pumped: oil and water, the barrels' worth pumped off the network, the metres the rigs' bits went
// down and how many rigs struck their field.
#include <functional>
#include <string>
#include <vector>

#include "BenchMinute.h"

#include "nation/OilDrillingRig.h"
#include "nation/OilField.h"
#include "nation/OilWell.h"
#include "nation/WaterField.h"

#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

namespace {

constexpr double GameSeconds = 60.0;
constexpr const char* Fixture = "tests/scenes/nation/oil_network.json";

// A field as a game's drawing leaves it: a flat footprint (width, 0, length) at its depth.
template <typename Field> Field* PlaceField(World& world, const char* kind, const Vector3& at, float width, float length,
                                            float amount, float Field::*content, float pressure) {
    Object* made = world.Instantiate(kind, at, Quaternion(1.f, 0.f, 0.f, 0.f));
    Field* field = made ? made->GetComponent<Field>() : nullptr;
    if (!field) return nullptr;
    made->GetTransform().SetLocalScale({width, 0.f, length});
    field->PrePlaced = true;
    (*field).*content = amount;
    field->Depth = at.y;
    field->Pressure = pressure;
    return field;
}

// Each kind on a grid of its own, offset so that kinds mix: wells every 50 m, the rest wider. Each
// row of wells pumps a field 1.5 km down that runs along the row, as the pump-jack action links a
// well to the field its rig struck; each rig stands over a small field of its own.
void BuildNetwork(World& world) {
    const auto grid = [&](const char* kind, int count, int perRow, float spacing, Vector3 offset,
                          const std::function<void(Object&, int)>& fit = {}) {
        for (int i = 0; i < count; ++i) {
            const Vector3 at = offset + Vector3(static_cast<float>(i % perRow) * spacing, 0.f,
                                                static_cast<float>(i / perRow) * spacing);
            Object* made = world.Instantiate(kind, at, Quaternion(1.f, 0.f, 0.f, 0.f));
            if (made && fit) fit(*made, i);
        }
    };
    std::vector<OilField*> oilRows;
    for (int row = 0; row < 10; ++row)
        oilRows.push_back(PlaceField<OilField>(world, "OilField", {0.f, -1500.f, -250.f + 50.f * static_cast<float>(row)}, 760.f,
                                               20.f, 40000.f, &OilField::Oil, 500.f));
    std::vector<WaterField*> waterRows;
    for (int row = 0; row < 5; ++row)
        waterRows.push_back(PlaceField<WaterField>(world, "WaterField", {0.f, -1500.f, -220.f + 70.f * static_cast<float>(row)},
                                                   700.f, 20.f, 100000.f, &WaterField::Water, 500.f));
    grid("OilWellPumpJack", 150, 15, 50.f, {-350.f, 0.f, -250.f}, [&](Object& o, int i) {
        if (auto* well = o.GetComponent<OilWell>()) well->RefOilField = oilRows[static_cast<std::size_t>(i / 15)];
    });
    grid("WaterWellPumpJack", 50, 10, 70.f, {-320.f, 0.f, -220.f}, [&](Object& o, int i) {
        if (auto* well = o.GetComponent<OilWell>()) well->RefWaterField = waterRows[static_cast<std::size_t>(i / 10)];
    });
    grid("OilPipelineManifold", 30, 6, 120.f, {-330.f, 0.f, -230.f});
    grid("WaterPipelineManifold", 10, 5, 140.f, {-300.f, 0.f, -200.f});
    grid("OilPumpingStation", 12, 4, 200.f, {-310.f, 0.f, -210.f});
    grid("WaterPumpingStation", 8, 4, 200.f, {-290.f, 0.f, -190.f});
    grid("WaterReservoir", 20, 5, 150.f, {-280.f, 0.f, -180.f});
    grid("ExplorationDrillRig", 10, 5, 160.f, {-340.f, 0.f, -240.f}, [&](Object& o, int i) {
        const Vector3 at = o.GetTransform().Position();
        PlaceField<OilField>(world, "OilField", {at.x, -150.f - 40.f * static_cast<float>(i), at.z}, 30.f, 30.f, 20000.f, &OilField::Oil,
                             500.f);
    });
}

void BM_OilNetworkMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/templates/OilWellPumpJack.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for the oil network fixture)");
        return;
    }
    std::vector<double> frameMs;
    double oil = 0.0, water = 0.0, barrels = 0.0, drilled = 0.0, struck = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        try {
            world->LoadSceneNow(repository + "/" + Fixture);
            BuildNetwork(*world);
            world->Frame();
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        Object* player = PlayerMotor::Player.Get();
        state.ResumeTiming();

        // A loop of 120 m radius at 4 m/s: he passes in and out of many panels' reach.
        frameMs = bench::TimedFramesWalkingLoop(*world, GameSeconds, player, 120.f, 4.f, Vector3(0.f, 0.05f, -100.f));

        state.PauseTiming();
        oil = water = barrels = drilled = struck = 0.0;
        for (Object* o : world->Objects()) {
            if (const auto* well = o->GetComponent<OilWell>()) {
                oil += well->ProductionLifetime;
                water += well->ProductionWaterLifetime;
                barrels += well->ProducedBarrelsSimulated;
            }
            if (const auto* rig = o->GetComponent<OilDrillingRig>()) {
                drilled += rig->Depth;
                if (rig->RefOilFieldHit) struck += 1.0;
            }
        }
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "oil_network");
    state.counters["oil_pumped"] = oil;
    state.counters["water_pumped"] = water;
    state.counters["barrels_off_network"] = barrels;
    state.counters["drilled_m"] = drilled;
    state.counters["rigs_struck"] = struck;
}
BENCHMARK(BM_OilNetworkMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
