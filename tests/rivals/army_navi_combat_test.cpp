// What convoys meet on their hops, settled as numbers with scripted draws: the home army's
// battles, the rebels' sieges of barracks and towns, checkpoint attacks, seized wells, raided
// tourists, dropped infantry and the bases they build. On tests/scenes/armies/convoy_roads.json,
// the player far off at the origin.
#include <gtest/gtest.h>

#include <algorithm>

#include "front/StrongpointControl.h"
#include "government/ArmyBarracksControl.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/OilManager.h"
#include "nation/OilWell.h"
#include "nation/TouristManager.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/RoadCheckpointControl.h"
#include "rivals/army_navi.h"

namespace {

using namespace army_navi;

constexpr double FirstHop = 5.0;               // a convoy on a lone node hops onto it 5 s on

int Reports(const std::string& text) {
    const auto& all = IntelManager::Instance->IntelTexts;
    return static_cast<int>(std::count(all.begin(), all.end(), text));
}

// The delay a seed's first draw makes of a siege, 120 to 240 s.
double SiegeDelay(uint32_t seed) {
    RandomStreams::ShareOneStream(true);
    Random::Seed(seed);
    return Random::Range(120.f, 240.f);
}

TEST(ArmyNaviBattles, AHomeConvoyFightsTheFirstRebelConvoyAndThenTheFirstGroupInRange) {
    const struct {
        const char* Case;
        bool T55, GroupNear;
        float BattleLo, BattleHi, GroupLo, GroupHi;
        bool Survives, RebelsLeft, GroupLeft;
        const char* Line;
    } cases[] = {
        {"a T-55 wins both below 0.8 and 0.85", true, true, 0.7f, 0.8f, 0.8f, 0.85f, true, false, false, "Rebel Unit Destroyed"},
        {"a T-55 loses at 0.8 and fights no more", true, true, 0.8f, 1.01f, 0.f, 1.01f, false, true, true, "T55 Unit Lost"},
        {"a T-55 wins, then loses to the group", true, true, 0.f, 0.8f, 0.85f, 1.01f, false, false, true, "Army Convoy Lost"},
        {"a light convoy wins below 0.7", false, false, 0.f, 0.7f, 0.f, 1.01f, true, false, true, "Rebel Convoy Destroyed"},
        {"a light convoy loses at 0.7", false, true, 0.7f, 0.8f, 0.f, 1.01f, false, true, true, "Army Convoy Lost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TestWorld w = TestWorld::Load(Roads);
        ArmyNavi& home = MakeConvoy(w, "HomeConvoy", At(w, "BattleNode"), 2, [&](ArmyNavi& a) { a.TankConvoy = a.T55Convoy = c.T55; });
        MakeConvoy(w, "RebelConvoy", At(w, "BattleNode") + Vector3(0.f, 0.f, 150.f), 1);
        Object& band = w->CreateObject("RebelGroup");
        band.GetTransform().SetPosition(At(w, "BattleNode") + Vector3(0.f, 0.f, c.GroupNear ? -150.f : -900.f));
        ArmyNaviInf& group = *band.AddComponent<ArmyNaviInf>();
        group.faction = 1;
        RebelStrategyManager::Instance->RebelInfantryArmies.emplace_back(&group);
        w.Frames(1);
        SeedBefore(w, 0.0, FirstHop, [&] { return In(Random::Value(), c.BattleLo, c.BattleHi) && In(Random::Value(), c.GroupLo, c.GroupHi); });
        w.Frames(1);
        EXPECT_EQ(!Gone(w, "HomeConvoy"), c.Survives);
        EXPECT_EQ(!Gone(w, "RebelConvoy"), c.RebelsLeft);
        EXPECT_EQ(RebelStrategyManager::Instance->RebelArmies.empty(), !c.RebelsLeft);
        EXPECT_EQ(!Gone(w, "RebelGroup"), c.GroupLeft);
        EXPECT_EQ(ColourLine(), c.Line);
        EXPECT_EQ(RegimeStrategyManager::Instance->LightVehicleArmyConvoys.empty(), !c.Survives);
        (void)home;
    }
}

// 120 to 240 s after the siege began, the player away, a draw above 0.033 a defender falls the
// barracks; 31 defenders always hold. The besiegers are spent either way.
TEST(ArmyNaviSieges, ABarracksFallsToADrawAboveItsDefendersWorthAndTheBesiegersAreSpent) {
    const struct {
        const char* Case;
        int Defenders;
        float Lo, Hi;
        bool Falls;
    } cases[] = {
        {"ten hold below 0.33", 10, 0.f, 0.33f, false},
        {"ten fall above 0.33", 10, 0.331f, 1.01f, true},
        {"thirty-one never fall", 31, 0.999f, 1.01f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TestWorld w = TestWorld::Load(Roads);
        ArmyBarracksControl& barracks = *w.Find("HomeBarracks").GetComponent<ArmyBarracksControl>();
        barracks.SoldiersSimulated = c.Defenders;
        ArmyNavi& convoy = MakeConvoy(w, "RebelConvoy", At(w, "BarracksNode"), 1);
        w.Frames(1);
        const uint32_t seed = SeedWhere([] { return true; });
        w.Seconds(FirstHop - 0.05);
        Random::Seed(seed);
        w.Seconds(0.1);
        EXPECT_TRUE(convoy.StoppedToAttack);
        EXPECT_TRUE(Intel("An Army Barracks is under siege by Rebel forces"));
        EXPECT_EQ(convoy.ArmyBarracksTarget.Get(), &barracks);
        const double due = FirstHop + SiegeDelay(seed);
        SeedBefore(w, FirstHop + 0.05, due, [&] { return In(Random::Value(), c.Lo, c.Hi); });
        w.Frames(2);
        EXPECT_TRUE(Gone(w, "RebelConvoy"));
        EXPECT_EQ(Intel("An Army Barracks was overun by the Rebels, and some vehicles stolen."), c.Falls);
        const StrongpointControl& point = *w.Find("HomeBarracksPoint").GetComponent<StrongpointControl>();
        EXPECT_EQ(point.Faction, c.Falls ? 1 : 2);
        EXPECT_EQ(point.FactionNation, c.Falls ? 1 : 2);
    }
}

// A rebel or USA convoy besieges the first home town in range; 120 to 240 s later, with nobody at
// its point, a draw below 0.5 and a garrison of 8 or less, it falls to the rebels; else the attack
// fails and the convoy travels on below 0.4 (and may besiege it again) or ends. Either way the
// town is no longer under siege once it is settled.
TEST(ArmyNaviSieges, ATownFallsToTheRebelsOrTheAttackFailsAndItMayBeBesiegedAgain) {
    const struct {
        const char* Case;
        int Faction;
        const char* Node;
        const char* Town;
        int Garrison;                          // 0: as the town drew it
        std::function<bool()> Draws;
        bool Falls, TravelsOn;
    } cases[] = {
        {"a rebel convoy takes it below 0.5", 1, "TownNode", "Oasis", 0, [] { return Random::Value() < 0.5f; }, true, false},
        {"a USA convoy takes it for the rebels", 10, "TownNode", "Oasis", 0, [] { return Random::Value() < 0.5f; }, true, false},
        {"repelled at 0.5, it travels on below 0.4", 1, "TownNode", "Oasis", 0,
         [] { return Random::Value() >= 0.5f && Random::Value() < 0.4f; }, false, true},
        {"repelled at 0.5, it ends at 0.4", 1, "TownNode", "Oasis", 0,
         [] { return Random::Value() >= 0.5f && Random::Value() >= 0.4f; }, false, false},
        {"a garrison of 9 holds", 1, "TownNode", "Oasis", 9,
         [] { return Random::Value() < 0.5f && Random::Value() >= 0.4f; }, false, false},
        {"a man at its point holds it", 1, "WalledNode", "Walled", 0, [] { return Random::Value() >= 0.4f; }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TestWorld w = TestWorld::Load(Roads);
        CityControl& town = *w.Find(c.Town).GetComponent<CityControl>();
        ArmyNavi& convoy = MakeConvoy(w, "Besiegers", At(w, c.Node), c.Faction);
        w.Frames(1);
        const uint32_t seed = SeedWhere([] { return true; });
        w.Seconds(FirstHop - 0.05);
        Random::Seed(seed);
        w.Seconds(0.1);
        ASSERT_TRUE(town.UnderSiege);
        EXPECT_TRUE(convoy.StoppedToAttack);
        EXPECT_EQ(Reports(std::string(c.Town) + " is under siege!"), 1);
        if (c.Garrison) town.SimulatedGarrison = c.Garrison;
        SeedBefore(w, FirstHop + 0.05, FirstHop + SiegeDelay(seed), c.Draws);
        w.Frames(1);
        const bool rebel = std::find(RebelStrategyManager::Instance->RebelCities.begin(), RebelStrategyManager::Instance->RebelCities.end(),
                                     &town) != RebelStrategyManager::Instance->RebelCities.end();
        EXPECT_EQ(rebel, c.Falls);
        const auto& home = CityManager::Instance->Cities;
        EXPECT_EQ(std::find(home.begin(), home.end(), &town) == home.end(), c.Falls);
        if (c.Falls) {
            EXPECT_EQ(town.SimulatedGarrison, 8);
            EXPECT_TRUE(Intel("Oasis has fallen to the Rebels. We should counterattack to retake it before they fortify their positions.") ||
                        Intel("Oasis was overrun by Rebel forces. They will recruit more forces there and use it to mount further attacks."));
        } else {
            EXPECT_EQ(MessageLine(), "Rebel Attack Failed");
        }
        EXPECT_EQ(Gone(w, "Besiegers"), !c.TravelsOn);
        if (c.TravelsOn) {
            EXPECT_TRUE(town.UnderSiege) << "besieged again on the hop it travels on";
            EXPECT_EQ(Reports(std::string(c.Town) + " is under siege!"), 2);
        } else {
            EXPECT_FALSE(town.UnderSiege);
        }
    }
}

// A besieger ended from outside (a missile strike) leaves the town free to be besieged again.
TEST(ArmyNaviSieges, ATownBesiegedByAConvoyThatEndsIsFreeAgain) {
    TestWorld w = TestWorld::Load(Roads);
    CityControl& town = *w.Find("Oasis").GetComponent<CityControl>();
    ArmyNavi& first = MakeConvoy(w, "First", At(w, "TownNode"), 1);
    w.Seconds(FirstHop + 0.1);
    ASSERT_TRUE(town.UnderSiege);
    first.SelfDestruct();
    w.Frames(1);
    EXPECT_FALSE(town.UnderSiege);
    ArmyNavi& second = MakeConvoy(w, "Second", At(w, "TownNode"), 1);
    w.Seconds(FirstHop + 0.1);
    EXPECT_TRUE(town.UnderSiege);
    EXPECT_EQ(second.CityTarget.Get(), &town);
    EXPECT_EQ(Reports("Oasis is under siege!"), 2);
}

// A foreign convoy before a home checkpoint with nobody at its point takes it at once; a manned
// one is fought 60 to 119 s later: taken below 0.5, the convoy standing there for good, else the
// convoy ends.
TEST(ArmyNaviSieges, AHomeCheckpointFallsAtOnceUnmannedOrToABattleLater) {
    {
        SCOPED_TRACE("unmanned");
        TestWorld w = TestWorld::Load(Roads);
        ArmyNavi& convoy = MakeConvoy(w, "Rebels", At(w, "GateRoad"), 1);
        w.Seconds(2 * FirstHop + 0.1);
        EXPECT_TRUE(Intel("One of our Checkpoints was lost."));
        EXPECT_EQ(w.Find("HomeGatePoint").GetComponent<StrongpointControl>()->Faction, 1);
        w.Seconds(300);
        EXPECT_FALSE(Gone(w, "Rebels"));
        EXPECT_EQ(convoy.GetTransform().Position(), At(w, "GateRoad")) << "it stands for good";
        EXPECT_EQ(Reports("One of our Checkpoints was lost."), 1);
    }
    // The battle falls due on a whole second, with every other timer of the field: the outcome is
    // read from what happened, over runs until both came about.
    bool taken = false, repelled = false;
    for (uint32_t seed = 1; seed <= 12 && !(taken && repelled); ++seed) {
        SCOPED_TRACE(seed);
        TestWorld w = TestWorld::Load(Roads, {.Seed = seed});
        ArmyNavi& convoy = MakeConvoy(w, "Rebels", At(w, "MannedGateRoad"), 1);
        w.Seconds(2 * FirstHop + 0.1);
        ASSERT_TRUE(Intel("A Checkpoint is under attack."));
        EXPECT_TRUE(convoy.StoppedToAttack);
        w.Seconds(59.8);
        ASSERT_FALSE(Gone(w, "Rebels")) << "not before 60 s";
        ASSERT_FALSE(Intel("Our forces defending a Checkpoint were defeated."));
        w.Seconds(60);
        const bool lost = Intel("Our forces defending a Checkpoint were defeated.");
        EXPECT_EQ(w.Find("MannedGatePoint").GetComponent<StrongpointControl>()->Faction, lost ? 1 : 2);
        EXPECT_EQ(Gone(w, "Rebels"), !lost);
        if (lost) {
            w.Seconds(120);
            EXPECT_TRUE(convoy.StoppedToAttack) << "it stands at the checkpoint taken";
            EXPECT_EQ(convoy.GetTransform().Position(), At(w, "MannedGateRoad"));
        }
        (lost ? taken : repelled) = true;
    }
    EXPECT_TRUE(taken && repelled);
}

// Every connected well in range falls to one hop, and the convoy stands beside the last one.
TEST(ArmyNaviSeizures, ARebelConvoySeizesEveryConnectedWellInRangeAndStandsBesideTheLast) {
    TestWorld w = TestWorld::Load(Roads);
    w.Seconds(3);
    for (const Ref<OilWell>& well : OilManager::Instance->OilWells) ASSERT_TRUE(well && well->ConnectedToNetwork);
    ArmyNavi& convoy = MakeConvoy(w, "Rebels", At(w, "WellNode"), 1);
    w.Seconds(FirstHop + 0.1);
    const auto& seized = RebelStrategyManager::Instance->OilWellsControlled;
    ASSERT_EQ(seized.size(), 2u);
    for (const Ref<OilWell>& well : seized) EXPECT_TRUE(well->RebelControl);
    EXPECT_EQ(Reports("An Oil Well has been seized by the Rebels."), 2);
    const Vector3 d = convoy.GetTransform().Position() - seized.back()->GetTransform().Position();
    EXPECT_LE(std::max(std::abs(d.x), std::abs(d.z)), 16.f);
    w.Seconds(30);
    EXPECT_EQ(Reports("An Oil Well has been seized by the Rebels."), 2) << "a seized well is not seized again";
}

// A rebel convoy in range of a tourist convoy wipes it out; the list drops it on a later pass.
TEST(ArmyNaviSeizures, ARebelConvoyDestroysTheTouristConvoysInRange) {
    TestWorld w = TestWorld::Load(Roads);
    ArmyNavi& tourists = MakeConvoy(w, "Tourists", At(w, "TouristNode") + Vector3(0.f, 0.f, 150.f), 0,
                                    [](ArmyNavi& a) { a.TouristConvoy = true; });
    TouristManager::Instance->TouristConvoysSpawned.emplace_back(&tourists);
    MakeConvoy(w, "Rebels", At(w, "TouristNode"), 1);
    w.Seconds(FirstHop + 0.1);
    EXPECT_TRUE(Gone(w, "Tourists"));
    EXPECT_EQ(ColourLine(), "Tourist Convoy Destroyed!");
    EXPECT_EQ(TouristManager::Instance->TouristConvoysDestroyedTotal, 1);
    w.Seconds(FirstHop);
    EXPECT_TRUE(TouristManager::Instance->TouristConvoysSpawned.empty());
    EXPECT_EQ(TouristManager::Instance->TouristConvoysDestroyedTotal, 1);
}

// Far from the player and under 800 m from its nearest home town, which it knows from its 11th
// second, a rebel convoy drops a group 50 m east of it below 0.2, once. It starts 30 m short of its
// node at 1 km/h, so that its hops fall between the field's whole seconds: 9.33 s on, then every 5 s.
TEST(ArmyNaviSeizures, ARebelConvoyNearATownDropsOneGroupFiftyMetresEast) {
    constexpr double Hop1 = 30.0 * 0.277778 + 1.0, Hop2 = Hop1 + FirstHop;
    for (bool drops : {true, false}) {
        SCOPED_TRACE(drops);
        TestWorld w = TestWorld::Load(Roads);
        ArmyNavi& convoy = MakeConvoy(w, "Rebels", At(w, "DropNode") + Vector3(0.f, 0.f, 30.f), 1, [](ArmyNavi& a) { a.SpeedkmH = 1.f; });
        w.Frames(1);
        w.Seconds(Hop1 + 0.1);
        ASSERT_EQ(convoy.GetTransform().Position(), At(w, "DropNode"));
        EXPECT_FALSE(convoy.InfantryArmyDeployed) << "it knows no town yet";
        const int before = w.Count("FigureForeign");
        SeedBefore(w, Hop1 + 0.1, Hop2, [&] { return (Random::Value() < 0.2f) == drops; });
        EXPECT_EQ(convoy.CityNearest.Get(), w.Find("Ridge").GetComponent<CityControl>());
        EXPECT_EQ(convoy.InfantryArmyDeployed, drops);
        EXPECT_EQ(w.Count("FigureForeign") - before, drops ? 1 : 0);
        if (!drops) continue;
        ASSERT_TRUE(convoy.InfantryArmy);
        const Vector3 d = convoy.InfantryArmy->GetTransform().Position() - At(w, "DropNode");
        EXPECT_FLOAT_EQ(d.x, 50.f);
        EXPECT_GE(d.z, -50.f);
        EXPECT_LE(d.z, -10.f);
        w.Seconds(120);
        EXPECT_EQ(w.Count("FigureForeign") - before, 1) << "one group a convoy";
    }
}

// With two rebel barracks and no workshop the base a convoy builds is a workshop whatever the kind
// draw; it stands 75 to 150 m south-west of the convoy, which waits 45 to 74 s and hops on.
TEST(ArmyNaviExpansion, WithTwoBarracksAndNoWorkshopARebelConvoyBuildsAWorkshopAndWaits) {
    for (int kind : {1, 40, 100}) {
        SCOPED_TRACE(kind);
        TestWorld w = TestWorld::Load(Roads);
        ArmyNavi& convoy = MakeConvoy(w, "Rebels", At(w, "BaseRoad1"), 1);
        w.Frames(1);
        // The second hop, onto the far end of the road 250 m from its start: the road step, then
        // the base draw below 0.025, then the kind.
        SeedBefore(w, 0.0, 2 * FirstHop, [&] {
            Random::Range(0, 1);
            return Random::Value() < 0.025f && Random::RangeInclusive(1, 100) == kind;
        });
        ASSERT_TRUE(convoy.Base);
        EXPECT_TRUE(Intel("Rebels have constructed a Workshop"));
        EXPECT_EQ(convoy.BasePrefab.Name, "FigureLabourer") << "the workshop";
        const Vector3 d = convoy.Base->GetTransform().Position() - At(w, "BaseRoad2");
        EXPECT_GE(d.x, -150.f);
        EXPECT_LE(d.x, -75.f);
        EXPECT_GE(d.z, -150.f);
        EXPECT_LE(d.z, -75.f);
        EXPECT_TRUE(convoy.StoppedToAttack);
        w.Seconds(44.6);
        EXPECT_TRUE(convoy.StoppedToAttack);
        EXPECT_EQ(convoy.GetTransform().Position(), At(w, "BaseRoad2"));
        for (int i = 0; i < 30 * 60 && convoy.StoppedToAttack; ++i) w.Frames(1);
        EXPECT_FALSE(convoy.StoppedToAttack) << "74 s at most";
        EXPECT_EQ(convoy.GetTransform().Position(), At(w, "BaseRoad1")) << "it hops on at once";
    }
}

// Short of the base draw, a draw below 0.01 sets up a rebel checkpoint where the convoy stands,
// facing the node it heads for, while the rebels hold fewer than their towns and four.
TEST(ArmyNaviExpansion, ARebelConvoySetsUpACheckpointFacingItsWay) {
    TestWorld w = TestWorld::Load(Roads);
    ArmyNavi& convoy = MakeConvoy(w, "Rebels", At(w, "BaseRoad1"), 1);
    w.Frames(1);
    SeedBefore(w, 0.0, 2 * FirstHop, [] {
        Random::Range(0, 1);
        return Random::Value() >= 0.025f && Random::Value() < 0.01f;
    });
    ASSERT_TRUE(convoy.RebelCheckpoint);
    const auto& posts = RebelStrategyManager::Instance->RebelCheckpoints;
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(&posts[0]->GetObject(), convoy.RebelCheckpoint.Get());
    EXPECT_EQ(convoy.RebelCheckpoint->GetTransform().Position(), At(w, "BaseRoad2"));
    EXPECT_NEAR(convoy.RebelCheckpoint->GetTransform().EulerAngles().y, 270.f, 0.1f) << "west, towards the node ahead";
    EXPECT_FALSE(convoy.StoppedToAttack) << "it travels on";
}

// The four builders at the rebels' prepared sites: no rule of the game calls them.
TEST(ArmyNaviExpansion, ThePreparedSiteBuildersPlaceABaseAtTheSite) {
    TestWorld w = TestWorld::Load(Roads);
    ArmyNavi& convoy = MakeConvoy(w, "Rebels", At(w, "BattleNode"), 1);
    w.Frames(1);
    for (const char* builder : {"BuildRebelBase", "BuildRebelWorkshop", "BuildRebelFireBase", "BuildRebelAirBase"}) {
        SCOPED_TRACE(builder);
        convoy.Base = {};
        ASSERT_TRUE(convoy.CallMethod(builder));
        ASSERT_TRUE(convoy.Base);
        EXPECT_EQ(convoy.Base->GetTransform().Position(), At(w, "PreparedSite"));
    }
}

} // namespace
