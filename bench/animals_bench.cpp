// A minute of game time of the land's beasts round a walking player, headless: 100 wild animals,
// donkeys, goats and camels wandering on their timers (a quarter each) and 50 reindeer, whose
// brains and switches check him every 2 and 6 s and whose motors step every 0.033 s once he has
// come near. He walks at 1.5 m/s through the middle of the herd. Reported per frame of the fixed
// frame time: the median, mean and worst, the peak memory, and how far the beasts walked.
#include "BenchMinute.h"

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

namespace {

constexpr const char* Fixture = "tests/scenes/vehicles/animals.json";
constexpr double GameSeconds = 60.0;
constexpr float WalkSpeed = 1.5f;                  // m/s along +z
constexpr int Wanderers = 100, Reindeer = 50;

void BM_AnimalsMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/templates/Reindeer.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/vehicles/animals.json)");
        return;
    }
    const char* kinds[] = {"WildAnimal", "Donkey", "Goat", "Camel"};
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ObjectRef> beasts;
        auto world = bench::SetUpScene(state, repository, Fixture, [&](World& w) {
            for (int i = 0; i < Wanderers; ++i) {
                const Vector3 at(Random::Range(-60.f, 60.f), 0.05f, Random::Range(-20.f, 120.f));
                beasts.emplace_back(w.Instantiate(kinds[i % 4], at, Math::Euler({0.f, Random::Range(0.f, 360.f), 0.f})));
            }
            for (int i = 0; i < Reindeer; ++i) {
                const Vector3 at(Random::Range(-30.f, 30.f), 0.05f, Random::Range(-10.f, 100.f));
                beasts.emplace_back(w.Instantiate("Reindeer", at, Math::Euler({0.f, Random::Range(0.f, 360.f), 0.f})));
            }
        });
        if (!world) return;
        std::vector<Vector3> start;
        for (const ObjectRef& b : beasts) start.push_back(b ? b->GetTransform().Position() : Vector3(0.f));
        double last = world->Now();
        state.ResumeTiming();

        // He walks on between frames, outside their time.
        frameMs = bench::TimedFrames(*world, GameSeconds, [&] {
            const double now = world->Now();
            if (Object* player = PlayerMotor::Player.Get()) {
                Transform& t = player->GetTransform();
                t.SetPosition(t.Position() + Vector3(0.f, 0.f, WalkSpeed * static_cast<float>(now - last)));
            }
            last = now;
        });

        state.PauseTiming();
        double walked = 0.0;
        for (std::size_t i = 0; i < beasts.size(); ++i)
            if (const Object* b = beasts[i].Get()) walked += glm::distance(b->GetTransform().Position(), start[i]);
        state.counters["distance_m"] = walked;
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "animals_150");
}
BENCHMARK(BM_AnimalsMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
