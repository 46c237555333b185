// The royalists' road vehicles (tests/scenes/foreign/royalist_roads.json): a pass every minute
// spots vehicles with a chance of a fifth, and they come a few seconds later, the later the better
// the secret police are paid, to the first road 200 m to 500 m from the player; vehicles he has
// left behind are cleared away once 30 s old. The draws are scripted by seeding the one generator
// just before the pass.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frame/QuickTextUI.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/RandomStreams.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"
#include "rivals/RoyalistManager.h"
#include "support/TestWorld.h"
#include "support/enter_fixture.h"
#include "vehicles/TankControl.h"

namespace {

constexpr const char* Fixture = "tests/scenes/foreign/royalist_roads.json";

RoyalistManager& Royalists() { return *RoyalistManager::Instance; }

void StandAt(const Vector3& at) { PlayerMotor::Instance->PlayerRigidbody->Teleport(at, Quaternion(1.f, 0.f, 0.f, 0.f)); }

std::string Message() {
    const QuickTextUI* q = QuickTextUI::Instance;
    return q && Shown(q->QuickTextDisplayUI) ? q->QuickTextDisplay->Value : "";
}

// The pass's draws from a seed: whether vehicles are spotted, and the wait before they come.
struct PassDraws {
    bool Spotted;
    float Wait;
};

PassDraws Replay(uint32_t seed) {
    Random::Seed(seed);
    const bool spotted = Random::Value() < 0.2f;
    return {spotted, spotted ? Random::Range(2.f, 8.f) : 0.f};
}

uint32_t SeedWhere(bool spotted) {
    for (uint32_t seed = 1; seed < 1000; ++seed)
        if (Replay(seed).Spotted == spotted) return seed;
    ADD_FAILURE() << "no seed";
    return 1;
}

std::vector<std::string> Vehicles() {
    std::vector<std::string> names;
    for (const Ref<TankControl>& v : Royalists().LightVehiclesDeployed)
        if (v) names.push_back(v->GetObject().Name);
    return names;
}

TEST(Royalists, AMinutesPassSpotsVehiclesWithAFifthsChanceAndTheyComeTheWaitTimesThePoliceWagesLater) {
    for (const bool spotted : {true, false}) {
        SCOPED_TRACE(spotted ? "spotted" : "not spotted");
        const uint32_t seed = SeedWhere(spotted);
        const PassDraws draws = Replay(seed);
        TestWorld w = EnterFixtureAfterBoot(Fixture);
        w.Seconds(59.9);
        EXPECT_FALSE(w.Logged("REGIME VEHICLES SPAWNED")) << "no pass before a minute";
        RandomStreams::ShareOneStream(true);     // the minute's pass draws what Replay drew
        Random::Seed(seed);
        w.Seconds(0.2);
        EXPECT_EQ(w.Logged("REGIME VEHICLES SPAWNED"), spotted);
        EXPECT_EQ(Message(), spotted ? "Regime vehicles spotted" : "");
        if (!spotted) {
            w.Seconds(20);
            EXPECT_TRUE(Vehicles().empty());
            continue;
        }
        const float wait = draws.Wait * (10 * 0.1f + 1.f);   // wages 10
        w.Seconds(wait - 0.4);
        EXPECT_TRUE(Vehicles().empty()) << "not before " << wait << " s";
        w.Seconds(0.5);
        const std::vector<std::string> made = Vehicles();
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made.front(), "RoyalistPickupAPC");
        EXPECT_EQ(Royalists().LightVehicle.Get(), &Royalists().LightVehiclesDeployed.back()->GetObject());
    }
}

// One call, over many draws: an armoured pickup first, maybe an armoured or rocket-pod pickup, then
// an anti-aircraft pickup or, with no BMP-1, nothing; all within 8 m of the first node in the band.
TEST(Royalists, OneCallBringsOneToThreeVehiclesToTheFirstRoadInTheBandAndNoneWithoutOne) {
    TestWorld w = EnterFixtureAfterBoot(Fixture);
    const Vector3 east = w.Find("RoadEast").GetTransform().Position();
    std::set<std::size_t> counts;
    std::set<std::string> kinds;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const std::size_t before = Royalists().LightVehiclesDeployed.size();
        Random::Seed(seed);
        Royalists().SpawnRegimeCarsOnRoads();
        std::vector<const TankControl*> made;
        for (std::size_t i = before; i < Royalists().LightVehiclesDeployed.size(); ++i)
            made.push_back(Royalists().LightVehiclesDeployed[i].Get());
        ASSERT_GE(made.size(), 1u);
        ASSERT_LE(made.size(), 3u);
        counts.insert(made.size());
        EXPECT_EQ(made[0]->GetObject().Name, "RoyalistPickupAPC");
        for (std::size_t i = 0; i < made.size(); ++i) {
            const std::string& name = made[i]->GetObject().Name;
            kinds.insert(name);
            const bool third = name == "RoyalistPickupZU23";
            EXPECT_EQ(third, i == 2 || (i == 1 && third)) << name << " as vehicle " << i + 1;
            const Vector3 off = made[i]->GetTransform().Position() - east;
            EXPECT_TRUE(off.x >= -8.f && off.x <= 7.f && off.z >= -8.f && off.z <= 7.f) << off.x << ", " << off.z;
        }
        for (const TankControl* v : made) Destroy(&v->GetObject());
        w.Frames(1);
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2, 3}));
    EXPECT_EQ(kinds, (std::set<std::string>{"RoyalistPickupAPC", "RoyalistPickupS5UB16", "RoyalistPickupZU23"}));

    StandAt({1500.f, 0.05f, 1500.f});                     // every road beyond 500 m
    w.Frames(2);
    w.Seconds(1.1);                                        // the clean-up drops the destroyed
    Royalists().SpawnRegimeCarsOnRoads();
    EXPECT_TRUE(Royalists().LightVehiclesDeployed.empty()) << "no road in the band, no vehicles";
}

// Vehicles he leaves behind are switched off by their distance switch and cleared away at the
// first clean-up after they are 30 s old; those near him are kept.
TEST(Royalists, VehiclesLeftBehindGoOnceThirtySecondsOld) {
    TestWorld w = EnterFixtureAfterBoot(Fixture);
    Random::Seed(SeedWhere(true));
    Royalists().SpawnRegimeCarsOnRoads();
    const std::size_t made = Royalists().LightVehiclesDeployed.size();
    ASSERT_GE(made, 1u);
    w.Seconds(2);
    StandAt({1500.f, 0.05f, 0.f});                         // 1200 m from them
    w.Seconds(26);
    EXPECT_EQ(Royalists().VehiclesDeployedDisabled.size(), made) << "switched off as he went";
    EXPECT_EQ(w.Count("RoyalistPickupAPC") + w.Count("RoyalistPickupS5UB16") + w.Count("RoyalistPickupZU23"),
              static_cast<int>(made));
    w.Seconds(1.5);
    EXPECT_EQ(Royalists().VehiclesDeployedDisabled.size(), made) << "kept until 30 s old";
    w.Seconds(2.5);
    EXPECT_TRUE(Royalists().VehiclesDeployedDisabled.empty());
    EXPECT_EQ(w.Count("RoyalistPickupAPC") + w.Count("RoyalistPickupS5UB16") + w.Count("RoyalistPickupZU23"), 0);
    EXPECT_TRUE(Royalists().LightVehiclesDeployed.empty()) << "the destroyed dropped from the list";
}

} // namespace
