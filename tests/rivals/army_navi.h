#pragma once
// Convoys on tests/scenes/armies/convoy_roads.json, made as their creators make them, and draws
// scripted by seed: the generator is seeded just before a hop or a settlement falls due, with a
// seed whose first draws, replayed here, are the ones a case wants. From the first such seed on,
// every draw comes from the one shared stream, so the convoy's own draws are the scripted ones.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "frame/QuickTextUI.h"
#include "government/IntelManager.h"
#include "government/RegimeStrategyManager.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/RandomStreams.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNavi.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"
#include "frame/walk_to.h"
#include "support/TestWorld.h"

namespace army_navi {

constexpr const char* Roads = "tests/scenes/armies/convoy_roads.json";

inline Vector3 At(TestWorld& w, const char* name) { return w.Find(name).GetTransform().Position(); }

// A convoy at a place, in its creator's list; setup sets its template values before it starts.
inline ArmyNavi& MakeConvoy(TestWorld& w, const char* name, Vector3 at, int faction,
                            const std::function<void(ArmyNavi&)>& setup = {}) {
    Object& o = w->CreateObject(name);
    o.GetTransform().SetPosition(at);
    ArmyNavi& convoy = *o.AddComponent<ArmyNavi>();
    convoy.faction = faction;
    convoy.SpeedkmH = 20.f;
    convoy.AttackRange = 300.f;
    if (setup) setup(convoy);
    if (faction == 1) RebelStrategyManager::Instance->RebelArmies.emplace_back(&convoy);
    else if (faction == 2) RegimeStrategyManager::Instance->LightVehicleArmyConvoys.emplace_back(&convoy);
    else if (const NeighbourTally nation = NeighbourTallyOf(faction); nation.LightVehicleArmyConvoys)
        nation.LightVehicleArmyConvoys->emplace_back(&convoy);
    return convoy;
}

// The first seed whose draws, replayed, satisfy the case.
inline uint32_t SeedWhere(const std::function<bool()>& draws) {
    RandomStreams::ShareOneStream(true);
    for (uint32_t seed = 1; seed < 200000; ++seed) {
        Random::Seed(seed);
        if (draws()) return seed;
    }
    ADD_FAILURE() << "no seed gives those draws";
    return 1;
}

// Runs the world to just before `due`, seeds it for the draws, and on past it (delayed calls fall
// due up to a few frames late).
inline void SeedBefore(TestWorld& w, double now, double due, const std::function<bool()>& draws) {
    w.Seconds(due - now - 0.04);
    Random::Seed(SeedWhere(draws));
    w.Seconds(0.25);
}

inline bool In(float v, float lo, float hi) { return v >= lo && v < hi; }

inline std::string ColourLine() {
    return QuickTextUI::Instance && QuickTextUI::Instance->QuickTextColorDisplay ? QuickTextUI::Instance->QuickTextColorDisplay->Value : "";
}
inline std::string MessageLine() {
    return QuickTextUI::Instance && QuickTextUI::Instance->QuickTextDisplay ? QuickTextUI::Instance->QuickTextDisplay->Value : "";
}
inline bool Intel(const std::string& text) {
    for (const std::string& report : IntelManager::Instance->IntelTexts)
        if (report == text) return true;
    return false;
}

inline bool Gone(TestWorld& w, const char* name) { return w.TryFind(name) == nullptr; }

// The player walks to a spot by the sticks, turning to it now and then, until what he came for
// holds; then the world runs on frame by frame until the convoy's forces are out, if asked.
inline void Walk(TestWorld& w, const Vector3& spot, const std::function<bool()>& arrived, double most = 600.0) {
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    for (int i = 0; i < static_cast<int>(most / 0.2) && !arrived(); ++i) {
        if (i % 20 == 0) {
            ASSERT_NO_FATAL_FAILURE(Face(w, spot));
        }
        w.HoldStick(stick, {0.f, 100.f}, 0.2);
    }
    ASSERT_TRUE(arrived()) << "he walked " << most << " s";
}

inline void UntilForcesOut(TestWorld& w, const ArmyNavi& convoy) {
    for (int i = 0; i < 200 && !convoy.ForcesSpawned; ++i) w.Frames(1);
    ASSERT_TRUE(convoy.ForcesSpawned);
}

inline float PlayerDistance(const Vector3& to) {
    const Vector3 d = PlayerMotor::Player->GetTransform().Position() - to;
    return std::sqrt(glm::dot(d, d));
}

} // namespace army_navi
