// The player's two sensors as he walks about: the guns, horses, sector zones, crates and engines he
// walks up to and away from, and the men, riders and formations of his side that come within
// command range and go.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "artillery/ArtilleryManager.h"
#include "frame/GameManager.h"
#include "front/WarManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"
#include "squad/FormationManager.h"
#include "squad/FormationStats.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"
#include "vehicles/HorseManager.h"
#include "vehicles/TankManager.h"
#include "vehicles/TankUI.h"
#include "vehicles/TrainEngine.h"
#include "vehicles/TrainManager.h"
#include "world/SectorTerrainManager.h"

namespace {

// One scene serves all the tests by keeping its things on separate lanes 30 m apart: guns at x 0,
// horses at 30, the sector zone at 60, the crate at 90 and the engine at 120. StandAt picks the
// lane and WalkTo goes up it. The command tests mostly stand at z -100, away from all of these.
constexpr const char* Sensors = "tests/scenes/squad/sensors.json";

Object& Player(TestWorld& w) { return w.Find("Player"); }

// Turns him north, so that holding w afterwards carries him along his lane, and stops him, so that
// no speed from an earlier walk carries him on. The two frames let the sensors notice what he has
// left and what he has come to.
void StandAt(TestWorld& w, Vector3 at) {
    Rigidbody& rb = *Player(w).GetComponent<Rigidbody>();
    rb.Teleport(at, Math::Euler({0.f, 0.f, 0.f}));
    rb.SetVelocity(Vector3(0.f));
    w.Frames(2);
}

// He walks north (w held) until he is past the given distance along his lane.
void WalkTo(TestWorld& w, float z) {
    w.PressKey("w");
    // The bound of 1800 frames ends the walk if something blocks him; the assert below then
    // reports that he never arrived.
    for (int frame = 0; frame < 60 * 30 && Player(w).GetTransform().Position().z < z; ++frame) w.Frames(1);
    w.ReleaseKey("w");
    w.Frames(1);
    ASSERT_GE(Player(w).GetTransform().Position().z, z) << "he got there";
}

bool Shown(TestWorld& w, const char* panel) { return w.Find(panel).ActiveSelf(); }

TEST(PlayerDetect, TheFirstGunWalkedUpToStaysActiveUntilHeWalksAwayFromIt) {
    auto w = TestWorld::Load(Sensors);
    const ArtilleryManager& artillery = *ArtilleryManager::Instance;
    Object& mg = w.Find("MachineGun");

    // The lane brings him to the machine gun first, then into reach of both guns, then out of the
    // machine gun's reach while still in the field gun's. Each stop checks one of these stretches.
    WalkTo(w, 8.5f);                                       // at the machine gun
    EXPECT_EQ(artillery.ActiveCannon.Get(), &mg);
    EXPECT_EQ(artillery.CannonType, 3) << "so the squad's manning order treats it as a machine gun";
    EXPECT_TRUE(Shown(w, "GatlingGunUI"));

    WalkTo(w, 11.8f);                                      // both guns within reach
    EXPECT_EQ(artillery.ActiveCannon.Get(), &mg) << "the second gun stays inactive";
    EXPECT_EQ(artillery.CannonType, 3);
    EXPECT_FALSE(Shown(w, "CannonUI")) << "no panel for a gun that is not the active one";

    // He came into the field gun's reach while the machine gun was active, and a gun is taken up
    // on arrival only. Letting go of the machine gun therefore leaves no gun active, though he
    // still stands near one.
    WalkTo(w, 12.6f);                                      // past the machine gun
    EXPECT_EQ(artillery.ActiveCannon.Get(), nullptr) << "the field gun waits to be walked up to again";
    EXPECT_FALSE(Shown(w, "GatlingGunUI"));
    EXPECT_FALSE(Shown(w, "CannonUI")) << "no gun panel is left with no gun active";
    EXPECT_EQ(artillery.CannonType, 3) << "the kind keeps its value";

    StandAt(w, {0, 0.05f, 20});                            // away from the field gun, then back to it
    // At z 13 he is beyond the 12.6 where the machine gun had already let him go, so only the
    // field gun can answer this fresh arrival.
    StandAt(w, {0, 0.05f, 13});
    EXPECT_EQ(artillery.ActiveCannon.Get(), &w.Find("FieldGun"));
    EXPECT_EQ(artillery.CannonType, 0);
    StandAt(w, {0, 0.05f, 20});
    EXPECT_FALSE(Shown(w, "CannonUI"));
}

TEST(PlayerDetect, ARiddenHorseIsPassedByAndARiderlessOneIsOffered) {
    auto w = TestWorld::Load(Sensors);
    StandAt(w, {30, 0.05f, 0});
    HorseManager& horses = *HorseManager::Instance;

    // The ridden horse comes first on this lane. Passing it must set neither the active horse nor
    // the panel, or the riderless one further on could not be told from it.
    WalkTo(w, 7.f);
    EXPECT_EQ(horses.Activehorse.Get(), nullptr);
    EXPECT_FALSE(Shown(w, "HorseUI"));

    WalkTo(w, 13.f);
    EXPECT_EQ(horses.Activehorse.Get(), &w.Find("RiderlessHorse"));
    EXPECT_TRUE(Shown(w, "HorseUI"));

    StandAt(w, {30, 0.05f, 25});
    EXPECT_EQ(horses.Activehorse.Get(), nullptr);
    EXPECT_FALSE(Shown(w, "HorseUI"));
}

TEST(PlayerDetect, ASectorZoneBecomesTheActiveSectorAndIsRemembered) {
    auto w = TestWorld::Load(Sensors);
    StandAt(w, {60, 0.05f, 0});
    WalkTo(w, 8.f);
    // The zone's number has to reach three places: the war manager, the terrain manager and the
    // saved preferences. Checking one would not show that the others agree.
    EXPECT_EQ(WarManager::Instance->ActiveSector, 3);
    EXPECT_EQ(SectorTerrainManager::Instance->ActiveSector, 3);
    EXPECT_EQ(Prefs::GetInt("ActiveSector"), 3);

    StandAt(w, {60, 0.05f, 30});
    EXPECT_EQ(WarManager::Instance->ActiveSector, 3) << "leaving the zone unloads its terrain only";
}

TEST(PlayerDetect, TheCrateAndTheEngineAreOfferedWhileHeStandsAtThem) {
    auto w = TestWorld::Load(Sensors);
    StandAt(w, {90, 0.05f, 0});
    WalkTo(w, 9.f);
    EXPECT_EQ(PlayerTools::Instance->ActiveLandMineSupply.Get(), &w.Find("MineCrate"));
    EXPECT_TRUE(Shown(w, "LandMineSupplyCrateUI"));
    StandAt(w, {90, 0.05f, 25});
    EXPECT_EQ(PlayerTools::Instance->ActiveLandMineSupply.Get(), nullptr);
    EXPECT_FALSE(Shown(w, "LandMineSupplyCrateUI"));

    StandAt(w, {120, 0.05f, 0});
    WalkTo(w, 9.f);
    // The train and its engine are held in two references. The first must be the scene's train; of
    // the second it is only asked that there is one.
    EXPECT_EQ(TrainManager::Instance->ActiveTrain.Get(), &w.Find("Train"));
    EXPECT_NE(TrainManager::Instance->ActiveTrainEngine.Get(), nullptr);
    EXPECT_TRUE(Shown(w, "NearTrainUI"));
    StandAt(w, {120, 0.05f, 25});
    EXPECT_EQ(TrainManager::Instance->ActiveTrain.Get(), nullptr);
    EXPECT_FALSE(Shown(w, "NearTrainUI"));
}

TEST(PlayerDetectCommand, MenOfHisSideComingNearAreListedAndBringUpTheSquadPanelUntilTheLastLeaves) {
    for (bool soviet : {true, false}) {
        SCOPED_TRACE(soviet ? "Soviet side" : "Finnish side");
        auto w = TestWorld::Load(Sensors);
        // The side is chosen before anybody is spawned, so the sensor judges both arrivals by it.
        // The second round swaps the two tags and expects the same result.
        GameManager::Instance->UnionFaction = soviet;
        const char* own = soviet ? "SoldierN" : "SoldierS";
        const char* enemy = soviet ? "SoldierS" : "SoldierN";
        StandAt(w, {0, 0.05f, -100});

        // The enemy comes alone and stands about 7 m away, as near as the comrade will. The empty
        // list is then due to his side and not to his distance.
        Object& foe = w.Spawn(enemy, {5, 0, -95});
        w.Frames(2);
        EXPECT_TRUE(SoldierManager::Instance->SoldiersNear.empty()) << "the enemy takes no orders";
        EXPECT_FALSE(Shown(w, "SoldierUI"));

        Object& man = w.Spawn(own, {-5, 0, -95});
        w.Frames(2);
        ASSERT_EQ(SoldierManager::Instance->SoldiersNear.size(), 1u);
        EXPECT_EQ(SoldierManager::Instance->SoldiersNear[0].Get(), &man);
        EXPECT_TRUE(Shown(w, "SoldierUI"));
        EXPECT_TRUE(Shown(w, "FormationCreateButton")) << "no formation yet";
        EXPECT_FALSE(Shown(w, "FormationButton"));

        // Both are moved to 40 m from the player. With the only listed man gone the list empties,
        // and the squad and formation panels must close with it.
        man.GetComponent<Rigidbody>()->Teleport({-5, 0, -60}, Math::Euler({0.f, 0.f, 0.f}));
        foe.GetComponent<Rigidbody>()->Teleport({5, 0, -60}, Math::Euler({0.f, 0.f, 0.f}));
        w.Frames(2);
        EXPECT_TRUE(SoldierManager::Instance->SoldiersNear.empty());
        EXPECT_FALSE(Shown(w, "SoldierUI"));
        EXPECT_FALSE(Shown(w, "FormationUI"));
    }
}

TEST(PlayerDetectCommand, AManWalkingUpWhileAGunsPanelIsShownIsListedButTheSquadPanelStaysHidden) {
    auto w = TestWorld::Load(Sensors);
    // The gun's panel has to be up before the man arrives, since it is what holds the squad panel
    // back. He then appears about 4.3 m away, near enough to be listed.
    StandAt(w, {0, 0.05f, 13.5f});                         // at the field gun, clear of the machine gun
    ASSERT_TRUE(Shown(w, "CannonUI"));
    Object& man = w.Spawn("SoldierN", {4, 0, 12});
    w.Frames(2);
    ASSERT_EQ(SoldierManager::Instance->SoldiersNear.size(), 1u);
    EXPECT_EQ(SoldierManager::Instance->SoldiersNear[0].Get(), &man);
    EXPECT_FALSE(Shown(w, "SoldierUI"));
}

// The newest formation takes a man while it holds 15 or fewer; at 16 a new one is offered. A man
// already in a formation is offered neither (both buttons start shown on the HUD).
TEST(PlayerDetectCommand, TheNewestFormationsRoomDecidesWhichFormationButtonAManBringsUp) {
    struct Case {
        int Members;
        bool InFormation;
        bool JoinShown, CreateShown;
    };
    // The first two cases sit on either side of the limit. The last two repeat them with a man
    // already in a formation: at 15 both buttons stay as they started, while at 16 the join button
    // is hidden all the same.
    for (const Case& c : {Case{15, false, true, false}, Case{16, false, false, true}, Case{15, true, true, true},
                          Case{16, true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.Members) + (c.InFormation ? ", he is in one" : ""));
        auto w = TestWorld::Load(Sensors);
        StandAt(w, {0, 0.05f, -100});
        Object& formation = w->CreateObject("Formation");
        FormationStats& stats = *formation.AddComponent<FormationStats>();
        // Bare objects are enough as members, because the choice of button depends on how many
        // there are and not on what they can do.
        for (int i = 0; i < c.Members; ++i) stats.Soldiers.push_back(&w->CreateObject("Member"));
        FormationManager::Instance->Formations.push_back(&formation);

        // He starts 40 m off so that InFormation can be set before the sensor meets him; the
        // teleport then brings him to 5 m. Spawned close by, he could be judged before the flag
        // was in place.
        Object& man = w.Spawn("SoldierN", {40, 0, -100});
        man.GetComponent<SoldierMotor>()->InFormation = c.InFormation;
        w.Frames(1);
        man.GetComponent<Rigidbody>()->Teleport({5, 0, -100}, Math::Euler({0.f, 0.f, 0.f}));
        w.Frames(2);
        ASSERT_EQ(SoldierManager::Instance->SoldiersNear.size(), 1u);
        EXPECT_EQ(Shown(w, "FormationButton"), c.JoinShown);
        EXPECT_EQ(Shown(w, "FormationCreateButton"), c.CreateShown);
    }
}

void Move(Object& o, Vector3 to) {
    o.GetComponent<Rigidbody>()->Teleport(to, Math::Euler({0.f, 0.f, 0.f}));
}

// Taking the wheel is the vehicles' own step: he is set driving as it sets him.
TEST(PlayerDetectCommand, WhileHeDrivesTheVehiclesOfHisSideHeDoesNotDriveTakeHisCommands) {
    auto w = TestWorld::Load(Sensors);
    StandAt(w, {0, 0.05f, -100});
    Object& own = w.Find("OwnVehicle");
    Object& enemy = w.Find("EnemyVehicle");
    Object& driven = w.Find("DrivenVehicle");

    Move(own, {8, 0, -100});                             // on foot: no vehicle commands
    w.Frames(2);
    EXPECT_TRUE(TankManager::Instance->TanksNear.empty());
    // The vehicle is taken away again so that it can come near a second time once he is driving.
    // Both approaches end at the same spot, and only DrivingTank differs between them.
    Move(own, {200, 0, -200});
    w.Frames(2);

    PlayerMotor::Instance->DrivingTank = true;
    Move(own, {8, 0, -100});
    Move(enemy, {-8, 0, -100});
    // All three vehicles now stand 8 m from him, so distance cannot decide between them. One
    // entry, his own side's vehicle, shows that the enemy's and the one marked as driven were both
    // passed over.
    Move(driven, {0, 0, -92});
    w.Frames(2);
    ASSERT_EQ(TankManager::Instance->TanksNear.size(), 1u);
    EXPECT_EQ(TankManager::Instance->TanksNear[0].Get(), &own);
    const Object& panel = *TankUI::Instance->TankCommandUI;
    EXPECT_TRUE(panel.ActiveSelf());

    Move(own, {200, 0, -200});
    w.Frames(2);
    EXPECT_TRUE(TankManager::Instance->TanksNear.empty());
    EXPECT_FALSE(panel.ActiveSelf());
}

} // namespace
