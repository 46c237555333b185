// The neighbour nations' armies: recruits and light vehicles handed to their barracks, the caps'
// growth, convoys raised at war, and the flyover strike of the three with an air force, with the
// draws scripted by seeding the one generator just before the pass that makes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "air/AirplaneControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "government/IntelManager.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/RandomStreams.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNavi.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/NeighbourManagers.h"
#include "support/TestWorld.h"

namespace {

using M = MinistryOfForeignAffairsManager;

// The two frames run here are the 2.0 / 60.0 s that the strike tests hand to PassWithSeed as time
// already gone. Change the count and those calls must change with it.
TestWorld Army(const char* fixture = "tests/scenes/foreign/neighbour_army.json") {
    TestWorld w = TestWorld::Load(fixture);
    w.Frames(2);
    return w;
}

// Dereferences the component unchecked, so the name must be that of a scene object that carries an
// ArmyBarracksControl.
ArmyBarracksControl& Barracks(TestWorld& w, const std::string& name) { return *w.Find(name).GetComponent<ArmyBarracksControl>(); }

// Leaves the nation the barracks named, empty, in that order.
template <typename T> void KeepBarracks(TestWorld& w, T& nation, const std::vector<std::string>& names) {
    // The list is rebuilt in the order of the names because the order matters to the recruits: the
    // barracks named last is the one that gets no remainder.
    nation.ArmyBarracks.clear();
    for (const std::string& n : names) {
        ArmyBarracksControl& b = Barracks(w, n);
        // Only the barracks named are emptied. One left out keeps its counts, but the nation no
        // longer hands it anything through this list.
        b.SoldiersSimulated = 0;
        b.LightVehiclesSimulated = 0;
        nation.ArmyBarracks.emplace_back(&b);
    }
    // The nation's own totals go back to zero with those of its barracks, so that a test can
    // compare the total with the sum of what the barracks took.
    nation.SoldiersSimulated = 0;
    nation.LightVehiclesSimulated = 0;
}

// A seed whose first plain draw falls below 0.02 and whose next whole draw from 1 to 3 is `warning`.
uint32_t StrikeSeed(int warning) {
    // About one seed in 150 fits (0.02 × 1/3), so the range holds plenty. The search leaves the
    // generator wherever its last try ended, so the caller must seed again with the result.
    for (uint32_t seed = 1; seed < 100000; ++seed) {
        Random::Seed(seed);
        // The second draw is made only after the first has passed, in the order the pass makes
        // them; swapping the two would find seeds for another sequence.
        if (Random::Value() >= 0.02f) continue;
        if (Random::RangeInclusive(1, 3) == warning) return seed;
    }
    // ADD_FAILURE marks the test failed without leaving it, so a usable seed must still be
    // returned.
    ADD_FAILURE() << "no seed gives a strike with warning " << warning;
    return 1;
}

// Time up to just before the 10 s pass that falls at `pass` seconds, a seed, then the pass.
void PassWithSeed(TestWorld& w, double now, double pass, uint32_t seed) {
    // With now = 0.033 and pass = 10 this runs 9.767 s and stops at 9.8 s; the 0.4 s below then
    // carry the clock over the pass to 10.2 s.
    w.Seconds(pass - now - 0.2);
    RandomStreams::ShareOneStream(true);       // the pass draws what StrikeSeed replayed
    // Seeded after the long run and not before it, since draws made on the way would move the
    // generator off the replayed sequence.
    Random::Seed(seed);
    w.Seconds(0.4);
}

// Compares whole texts and looks through the entire list, so a warning counts whenever it was
// added, not just when it is the newest.
bool Has(const std::string& text) {
    for (const std::string& r : IntelManager::Instance->IntelTexts)
        if (r == text) return true;
    return false;
}

} // namespace

// Ten recruits over three barracks make a share of 3 and a remainder of 1. The draw gives that one
// to either of the first two, so they hold 3 and 4 in some order, 7 together, whichever seed is
// used.
TEST(NeighbourRecruits, ShareGoesToEveryBarracksAndTheRemainderNeverToTheLast) {
    TestWorld w = Army();
    TunisiaManager& tun = *TunisiaManager::Instance;
    tun.Soldiers = 10;                         // 0.5 × (30 − 10): ten recruits at peace
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // Emptied anew for each seed, or the counts of the earlier rounds would add up.
        KeepBarracks(w, tun, {"TunBarracks1", "TunBarracks2", "TunBarracks3"});
        Random::Seed(seed);
        tun.SimulatedRecruitsDistribute();
        EXPECT_EQ(tun.Recruits, 10);
        EXPECT_EQ(Barracks(w, "TunBarracks3").SoldiersSimulated, 3) << "the last gets its share alone";
        EXPECT_EQ(Barracks(w, "TunBarracks1").SoldiersSimulated + Barracks(w, "TunBarracks2").SoldiersSimulated, 7);
        EXPECT_GE(Barracks(w, "TunBarracks1").SoldiersSimulated, 3);
        EXPECT_GE(Barracks(w, "TunBarracks2").SoldiersSimulated, 3);
        EXPECT_EQ(tun.SoldiersSimulated, 10);
    }

    KeepBarracks(w, tun, {"TunBarracks2"});
    tun.SimulatedRecruitsDistribute();
    EXPECT_EQ(Barracks(w, "TunBarracks2").SoldiersSimulated, 10) << "one barracks takes share and remainder";

    // A barracks at its capacity drops its recruits; they do not move on.
    KeepBarracks(w, tun, {"TunBarracks1", "TunBarracks2", "TunBarracks3"});
    // The share of 3 is already above this capacity, so the barracks ends at 2 whether or not the
    // remainder falls to it.
    Barracks(w, "TunBarracks1").MaxSoldiers = 2;
    Random::Seed(3);
    tun.SimulatedRecruitsDistribute();
    EXPECT_EQ(Barracks(w, "TunBarracks1").SoldiersSimulated, 2);
    EXPECT_EQ(Barracks(w, "TunBarracks3").SoldiersSimulated, 3);
    EXPECT_LT(tun.SoldiersSimulated, 10);
    // The nation counts what was taken, not what was called up: 2 + 4 + 3 = 9 when the second
    // barracks draws the remainder, 2 + 3 + 3 = 8 when the full one draws it and loses it.
    EXPECT_EQ(tun.SoldiersSimulated, 2 + Barracks(w, "TunBarracks2").SoldiersSimulated + 3);

    // More soldiers alive than the cap: a negative call-up, stored, handing out nothing.
    KeepBarracks(w, tun, {"TunBarracks1"});
    // 0.5 × (30 − 40) = −5. The barracks still has room for 2, so its zero below comes from the
    // negative number and not from its capacity.
    tun.Soldiers = 40;
    tun.SimulatedRecruitsDistribute();
    EXPECT_EQ(tun.Recruits, -5);
    EXPECT_EQ(Barracks(w, "TunBarracks1").SoldiersSimulated, 0);
}

TEST(NeighbourRecruits, CapsGrowByAHalfToEvenTwentieth) {
    TestWorld w = Army();
    TunisiaManager& tun = *TunisiaManager::Instance;
    // The step is a twentieth: 10.5 goes to 10, 11.55 to 12, 31.5 to 32 and 52.5 to 52. Rounding
    // halves upwards would give 11 and 53, so the first and last rows tell the two apart. A cap of
    // 10 therefore never grows.
    const struct { int Before, After; } cases[] = {{10, 10}, {11, 12}, {30, 32}, {50, 52}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Before);
        tun.MaxSoldiersPeace = c.Before;
        tun.MaxSoldiersWar = c.Before;
        tun.MaxSoldiersIncrease();
        EXPECT_EQ(tun.MaxSoldiersPeace, c.After);
        EXPECT_EQ(tun.MaxSoldiersWar, c.After);
    }
}

TEST(NeighbourRecruits, StartUpDistributionComesForThreeNationsAndNotOnAResume) {
    {
        // This world lives in the inner block so that it is destroyed before the resumed one is
        // loaded, and the Instance pointers read further down belong to the second.
        TestWorld w = Army();
        // 0.5 × 30 at the start for the three; the others wait for their first step.
        const struct { const char* Nation; int Recruits; } cases[] = {
            {"TUN", 15}, {"ALG", 15}, {"NIR", 0}, {"CHA", 0}, {"SUD", 0}, {"EGY", 15}};
        // Read in the same order as the rows above, since the loop pairs the two arrays by index
        // alone.
        const int held[] = {TunisiaManager::Instance->SoldiersSimulated, AlgeriaManager::Instance->SoldiersSimulated,
                            NigerManager::Instance->SoldiersSimulated, ChadManager::Instance->SoldiersSimulated,
                            SudanManager::Instance->SoldiersSimulated, EgyptManager::Instance->SoldiersSimulated};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(held[i], cases[i].Recruits) << cases[i].Nation;
        w.Seconds(240);
        // The cap of 30 grows to 31.5, rounded to 32, before the call-up is worked out; the other
        // order would give 15.
        EXPECT_EQ(ChadManager::Instance->SoldiersSimulated, 16) << "0.5 × 32, the cap grown first";
    }
    TestWorld w = Army("tests/scenes/foreign/neighbour_resumed.json");
    EXPECT_EQ(TunisiaManager::Instance->SoldiersSimulated, 0);
    // With the two frames already run the clock stands just past 239 s, and the next 2 s carry it
    // over the step at 240 s.
    w.Seconds(239);
    EXPECT_EQ(TunisiaManager::Instance->SoldiersSimulated, 0);
    w.Seconds(2);
    EXPECT_GT(TunisiaManager::Instance->SoldiersSimulated, 0) << "the first distribution comes with the first step";
}

TEST(NeighbourVehicles, QuotaSubtractsOnlyPlacedVehicles) {
    TestWorld w = Army();
    TunisiaManager& tun = *TunisiaManager::Instance;
    KeepBarracks(w, tun, {"TunBarracks1"});
    // Any object serves as a placed vehicle here, because the quota depends on how many entries
    // the list has.
    tun.LightVehiclesDeployed.emplace_back(&w.Find("Ground"));   // one placed
    tun.LightVehiclesDistribute();
    // The exact figure is 1.5, which rounds to 2.
    EXPECT_EQ(tun.Vehicles, 2) << "rounded(10 × 0.25 − 1) at peace";
    EXPECT_TRUE(w.Logged("TUN Vehicles Spawn 2"));
    EXPECT_EQ(Barracks(w, "TunBarracks1").LightVehiclesSimulated, 2);
    tun.LightVehiclesDistribute();
    EXPECT_EQ(tun.Vehicles, 2) << "the two held as numbers do not count against the quota";
    EXPECT_EQ(Barracks(w, "TunBarracks1").LightVehiclesSimulated, 4);

    M::Instance->NW_NationWar = true;
    tun.LightVehiclesDistribute();
    // War drops the quarter: 10 − 1 = 9, with the one placed vehicle still taken off and the four
    // held as numbers still ignored.
    EXPECT_EQ(tun.Vehicles, 9) << "the whole quota at war";
}

TEST(NeighbourVehicles, SouthEastNeighbourPlacesItsRemainderAtOnce) {
    TestWorld w = Army();
    ChadManager& cha = *ChadManager::Instance;
    KeepBarracks(w, cha, {"ChaBarracks1", "ChaBarracks2", "ChaBarracks3"});
    // Counted beforehand so that the check below measures only what the distribution adds,
    // whatever the scene already holds.
    const int pickups = w.Count("PickupZU23");
    cha.LightVehiclesDistribute();               // rounded(20 × 0.25) = 5: one each, two on the ground
    EXPECT_EQ(cha.Vehicles, 5);
    // Five over three is a share of 1 and a remainder of 2. The sum of 3 shows that the remainder
    // went to none of the barracks' counts.
    EXPECT_EQ(Barracks(w, "ChaBarracks1").LightVehiclesSimulated + Barracks(w, "ChaBarracks2").LightVehiclesSimulated +
                  Barracks(w, "ChaBarracks3").LightVehiclesSimulated, 3);
    w.Frames(1);
    EXPECT_EQ(w.Count("PickupZU23"), pickups + 2);
    EXPECT_EQ(cha.LightVehiclesDeployed.size(), 2u);
    EXPECT_FALSE(w.Logged("Vehicles Spawn")) << "only the north-west neighbour logs its vehicles";
}

TEST(NeighbourConvoys, LightConvoysRiseAtEveryFarBarracksOnceBelowTheCap) {
    TestWorld w = Army();
    TunisiaManager& tun = *TunisiaManager::Instance;
    // Keeps tank convoys out, so that only light ones are at work in this test.
    tun.MaxArmyTankConvoys = 0;
    w.Seconds(5);
    EXPECT_TRUE(tun.LightVehicleArmyConvoys.empty()) << "none at peace";
    M::Instance->NW_NationWar = true;
    w.Seconds(10);                               // the pass at 10 s
    ASSERT_EQ(tun.LightVehicleArmyConvoys.size(), 5u) << "one at each of five far barracks, past the cap of 2";
    EXPECT_EQ(tun.LightVehicleArmyConvoys[0]->GetTransform().Position(), Barracks(w, "TunBarracks1").GetTransform().Position());
    // Each turn takes the new last entry, which works because an ended light convoy leaves the
    // list at once. Three ended leave 5 − 3 = 2.
    for (int ended = 0; ended < 3; ++ended) tun.LightVehicleArmyConvoys.back()->SelfDestruct();
    w.Seconds(20);
    EXPECT_EQ(tun.LightVehicleArmyConvoys.size(), 2u) << "two left: not below the cap";
    tun.LightVehicleArmyConvoys.back()->SelfDestruct();
    w.Seconds(10);
    // One left is below the cap of 2, so the pass adds a full five again: 1 + 5 = 6. The cap
    // decides whether a pass raises convoys, not how many.
    EXPECT_EQ(tun.LightVehicleArmyConvoys.size(), 6u);

    // A barracks within 800 m of the player raises none.
    tun.LightVehicleArmyConvoys.clear();
    Barracks(w, "TunBarracks2").GetTransform().SetPosition(Vector3(0.f, 0.f, 700.f));
    // Called directly, so the count is that of a single raising: five far barracks less the one
    // moved near make 4.
    tun.RaiseLightVehicleArmyConvoy();
    EXPECT_EQ(tun.LightVehicleArmyConvoys.size(), 4u);

    // No convoy template: the 10 s step raises nothing.
    tun.LightVehicleArmyConvoys.clear();
    tun.LightVehicleArmyConvoyPrefab = {};
    w.Seconds(10);
    EXPECT_TRUE(tun.LightVehicleArmyConvoys.empty());
}

TEST(NeighbourConvoys, TankConvoysComeTwoAPassAtTheFirstTankBarracksUntilTheCapIsPassed) {
    TestWorld w = Army();
    TunisiaManager& tun = *TunisiaManager::Instance;
    tun.MaxArmyLightVehicleConvoys = 0;
    M::Instance->NW_NationWar = true;
    w.Seconds(10);
    ASSERT_EQ(tun.TankArmyConvoys.size(), 2u);
    const Vector3 armour = w.Find("TunArmour1").GetTransform().Position();
    // Both convoys of a pass start on the very same spot, the position of the tank barracks,
    // without any offset.
    for (const Ref<ArmyNavi>& c : tun.TankArmyConvoys) EXPECT_EQ(c->GetTransform().Position(), armour);
    w.Seconds(10);
    // Two is below 3, so the second pass adds its whole pair and reaches 4; only then does the
    // test hold the later passes back.
    EXPECT_EQ(tun.TankArmyConvoys.size(), 4u) << "the cap of 3 is tested before the loop";
    // An entry may be empty while still in the list, hence the check before the call. Unlike the
    // light convoys, these are not taken out when they end, so they go on using up the cap.
    for (const Ref<ArmyNavi>& c : tun.TankArmyConvoys)
        if (c) c->SelfDestruct();
    w.Seconds(60);
    EXPECT_EQ(tun.TankArmyConvoys.size(), 4u) << "ended tank convoys stay counted";

    // Near the first infantry barracks, none at all.
    tun.TankArmyConvoys.clear();
    // The tank barracks stays where it was; moving the infantry barracks alone stops the convoys,
    // so that is the one whose distance to the player counts.
    Barracks(w, "TunBarracks1").GetTransform().SetPosition(Vector3(100.f, 0.f, 0.f));
    w.Seconds(10);
    EXPECT_TRUE(tun.TankArmyConvoys.empty());

    // Tank barracks but no infantry barracks: nothing to measure the player by, and no convoy.
    tun.ArmyBarracks.clear();
    w.Seconds(10);
    EXPECT_TRUE(tun.TankArmyConvoys.empty());
}

namespace {

// One nation's expected approach. SpreadOnX tells which axis carries the random sideways offset;
// the other axis holds the fixed 400 m of Lead. Wingman is the second aircraft's offset from the
// first: 36 m behind, 24 m to the side and 2 m higher.
struct StrikeCase {
    const char* Nation;
    int Faction;
    Vector3 Lead;                              // the leader's offset from the player but h and s
    bool SpreadOnX;
    Vector3 Forward;                           // which way both face
    Vector3 Wingman;
    const char* Radar;
};

// The pointer leads into the current manager, so ask for it only after the world is loaded. Any
// faction but 3 and 4 gets the north-east flag, which the table uses for 8.
bool* WarFlag(int faction) {
    M& m = *M::Instance;
    return faction == 3 ? &m.NW_NationWar : faction == 4 ? &m.W_NationWar : &m.NE_NationWar;
}

// Needs a world fresh from Army, as it assumes two frames run and no strike yet. It declares war,
// seeds the pass at 10 s, waits for the aircraft, then checks their place, their releases and that
// no others follow.
template <typename T> void ExpectStrike(TestWorld& w, T& nation, const StrikeCase& c) {
    *WarFlag(c.Faction) = true;
    PassWithSeed(w, 2.0 / 60.0, 10.0, StrikeSeed(2));
    ASSERT_TRUE(nation.FlyoverAirstrikeCoolingDown);
    EXPECT_TRUE(Has(c.Radar));
    EXPECT_TRUE(nation.AircraftsDeployed.empty());
    // Goes frame by frame, for 31 s at most, to stop on the frame the aircraft appear; a longer
    // step would let them fly on before their positions are measured.
    for (int i = 0; i < 31 * 60 && nation.AircraftsDeployed.empty(); ++i) w.Frames(1);
    ASSERT_EQ(nation.AircraftsDeployed.size(), 2u) << "5 to 30 s after the warning";
    const Vector3 lead = nation.Aircraft1->GetTransform().Position() - PlayerMotor::PlayerPos;
    // Splits the offset by the nation's axis: for TUN x is the distance out, near −400, and z the
    // spread; for ALG it is the other way round.
    const float along = c.SpreadOnX ? lead.z : lead.x;
    const float spread = c.SpreadOnX ? lead.x : lead.z;
    EXPECT_NEAR(along, c.SpreadOnX ? c.Lead.z : c.Lead.x, 15.f);
    EXPECT_GE(spread, -51.f);
    EXPECT_LE(spread, 50.f);
    EXPECT_GE(lead.y, 45.f);
    EXPECT_LE(lead.y, 72.f);
    const Vector3 gap = nation.Aircraft2->GetTransform().Position() - nation.Aircraft1->GetTransform().Position();
    EXPECT_NEAR(glm::length(gap - c.Wingman), 0.f, 3.f);
    // A dot product of 0.95 allows about 18 degrees between the nose and the expected heading.
    EXPECT_GT(glm::dot(nation.Aircraft1->GetTransform().Forward(), c.Forward), 0.95f);
    w.Frames(1);                               // armed as they start
    // The word template is needed because the type of Aircraft1 depends on T, and the compiler
    // would otherwise read the angle bracket as less-than.
    const int ammo = nation.Aircraft1->template GetComponent<AirplaneControl>()->BombAmmo;
    ASSERT_GT(ammo, 0);
    // One frame and 2.9 s make about 2.92 s, just short of the first release; the 2.3 s that
    // follow reach 5.22 s, past the second.
    w.Seconds(2.9);
    EXPECT_EQ(nation.Aircraft1->template GetComponent<AirplaneControl>()->BombAmmo, ammo) << "no release before 3 s";
    w.Seconds(2.3);
    EXPECT_EQ(nation.Aircraft1->template GetComponent<AirplaneControl>()->BombAmmo, ammo - 2) << "two releases within 5 s";
    EXPECT_EQ(nation.Aircraft2->template GetComponent<AirplaneControl>()->BombAmmo, ammo - 2);

    // Never a second strike, whatever the draws.
    for (int pass = 0; pass < 5; ++pass) {
        Random::Seed(StrikeSeed(1));
        w.Seconds(10);
    }
    EXPECT_EQ(nation.AircraftsDeployed.size(), 2u);
}

} // namespace

TEST(NeighbourStrike, TwoFightersComeAtThePlayerFromTheNationsSide) {
    // Lead and Forward point opposite ways in each row, so the aircraft start 400 m out on the
    // nation's side and fly towards the player.
    const StrikeCase cases[] = {
        {"TUN", 3, {-400.f, 0.f, 0.f}, false, {1.f, 0.f, 0.f}, {-36.f, 2.f, 24.f},
         "Radar detected enemy aircrafts heading towards your position from the West!"},
        {"ALG", 4, {0.f, 0.f, -400.f}, true, {0.f, 0.f, 1.f}, {24.f, 2.f, -36.f},
         "Radar detected enemy aircrafts heading towards your position from the South!"},
        {"EGY", 8, {400.f, 0.f, 0.f}, false, {-1.f, 0.f, 0.f}, {36.f, 2.f, 24.f},
         "Radar detected enemy aircrafts heading towards your position from the East!"},
    };
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.Nation);
        // A new world for each nation, so that no war flag, warning or aircraft of the row before
        // is left over.
        TestWorld w = Army();
        TunisiaManager::Instance->MaxArmyLightVehicleConvoys = TunisiaManager::Instance->MaxArmyTankConvoys = 0;
        if (c.Faction == 3) ExpectStrike(w, *TunisiaManager::Instance, c);
        else if (c.Faction == 4) ExpectStrike(w, *AlgeriaManager::Instance, c);
        else ExpectStrike(w, *EgyptManager::Instance, c);
    }
}

TEST(NeighbourStrike, WarningsAndTheConditionsThatHoldItBack) {
    const struct {
        const char* Name;
        int Warning;
        int AircraftsSimulated;
        bool Flying;
        bool Comes;
        const char* Text;
    } cases[] = {
        {"first warning", 1, 0, false, true, "Enemy MIGs incoming!"},
        {"third warning", 3, 0, false, true, "Low flying MIGs spotted! Take cover!"},
        {"reserve taken to -1 by an air-base visit", 1, -1, false, false, "Enemy MIGs incoming!"},
        {"the player flying", 1, 0, true, false, "Enemy MIGs incoming!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = Army();
        TunisiaManager& tun = *TunisiaManager::Instance;
        tun.MaxArmyLightVehicleConvoys = tun.MaxArmyTankConvoys = 0;
        // A reserve of 0 does not hold the strike back, while −1 does, so the rows stand on either
        // side of the limit.
        tun.AircraftsSimulated = c.AircraftsSimulated;
        PlayerMotor::Instance->Flying = c.Flying;
        M::Instance->NW_NationWar = true;
        // The seed would bring a strike in every row; where none comes, the reserve or the flying
        // player is the cause and not the draw.
        PassWithSeed(w, 2.0 / 60.0, 10.0, StrikeSeed(c.Warning));
        EXPECT_EQ(tun.FlyoverAirstrikeCoolingDown, c.Comes);
        EXPECT_EQ(Has(c.Text), c.Comes);
        // Longer than the longest delay of 30 s, so an empty list means that no aircraft are
        // coming and not that they are late.
        w.Seconds(31);
        EXPECT_EQ(tun.AircraftsDeployed.size(), c.Comes ? 2u : 0u);
    }
}

TEST(NeighbourStrike, AFighterShotDownBeforeItsReleaseDropsNothing) {
    for (const bool wreckGone : {false, true}) {
        SCOPED_TRACE(wreckGone ? "the wreck gone" : "the wreck falling");
        TestWorld w = Army();
        TunisiaManager& tun = *TunisiaManager::Instance;
        tun.MaxArmyLightVehicleConvoys = tun.MaxArmyTankConvoys = 0;
        // Starts the strike directly, without war, draw or warning, so the release times count
        // from here.
        tun.FlyoverAirstrikeExecute();
        w.Frames(1);
        ASSERT_EQ(tun.AircraftsDeployed.size(), 2u);
        AirplaneControl& lead = *tun.Aircraft1->GetComponent<AirplaneControl>();
        AirplaneControl& second = *tun.Aircraft2->GetComponent<AirplaneControl>();
        // Taken from the wingman but used for both, as the two start with the same load.
        const int ammo = second.BombAmmo;
        ASSERT_GT(ammo, 0);
        lead.PlaneDestroyed();
        if (wreckGone) w.Kill(*tun.Aircraft1);
        w.Seconds(5.2);
        // Read only while the wreck exists: once the object is killed, the reference lead no
        // longer points at a living component and must not be touched.
        if (!wreckGone) EXPECT_EQ(lead.BombAmmo, ammo) << "the wreck releases nothing";
        EXPECT_EQ(static_cast<bool>(tun.Aircraft1), !wreckGone);
        EXPECT_EQ(second.BombAmmo, ammo - 2) << "the wingman still bombs";
    }
}
