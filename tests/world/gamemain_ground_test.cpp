// The first battle's ground as a player meets it from his start place, on foot and by the HUD: he
// walks to the tank beside him and drives it off, to the gun line and digs a crater with a shell, to
// the crate of mines by his start and lays one, from the field gun shells the farm before the guns
// until each of its buildings falls, and burns out the croft with a fire bottle.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "artillery/CannonControl.h"
#include "artillery/CannonProjectile.h"
#include "artillery/DestructionControl.h"
#include "artillery/DestructionControlOil.h"
#include "artillery/DestructionControlSubMesh.h"
#include "frame/field_gun.h"
#include "frame/game_main.h"
#include "frame/walk_to.h"
#include "infantry/LandmineControl.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/Terrain.h"
#include "platform/ui.h"
#include "player/LandMineSupplyCrate.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"
#include "vehicles/TankControl.h"
#include "world/TerrainModManager.h"

namespace {

// The battle as the menus enter it, past the start-up's slow moment. The one way in for every
// case here: a road from the first scene to the front would take its place.
TestWorld AtTheStart(const std::function<void(GameManager&)>& choose = {}) {
    TestWorld w = EnterGameMain(choose);
    w.Seconds(1);
    return w;
}

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

using walk_to::Bearing;
using walk_to::Level;
using walk_to::PlayerAt;
using walk_to::Turn;

TEST(GameMainGround, HeWalksToTheTankBesideHisStartTakesItByItsButtonAndDrivesIt) {
    TestWorld w = AtTheStart();
    Object& tank = w.Find("PassiveT26");
    const Transform& at = tank.GetTransform();
    const Vector3 side = at.Position() - 3.f * at.Right();
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, side, [&] { return Level(PlayerAt(), side) < 1.f; }));
    for (int i = 0; i < 30 && !Shown(w, "EnterTankButton"); ++i) w.Seconds(0.1);   // its 2 s look round
    ASSERT_TRUE(Shown(w, "EnterTankButton")) << "the tank offers itself beside him";
    ui::Click(w.Find("EnterTankButton"));
    ASSERT_TRUE(PlayerMotor::Instance->DrivingTank);

    const Vector3 from = at.Position(), ahead = at.Forward();
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 150.f}, 4.0);
    const Vector3 moved = at.Position() - from;
    EXPECT_GT(glm::dot(moved, ahead), 3.f) << "the left stick drives it ahead";
    EXPECT_LT(Level(PlayerAt(), at.Position()), 3.f) << "he rides in it";
}

TEST(GameMainGround, AShellFromTheGunLineDigsACraterWhereItBursts) {
    TestWorld w = AtTheStart();
    Terrain& ground = *w.Find("Terrain").GetComponent<Terrain>();
    CannonControl& gun = ManTheFieldGun(w);
    ASSERT_FALSE(HasFatalFailure());
    // West, over open ground, the barrel 3 degrees down: the shell lands some 20 m off.
    ASSERT_NO_FATAL_FAILURE(Lay(w, gun, 270.f, -200.f, 0.15));
    const HeightBlock before = ground.Data().GetHeights();
    CannonProjectile* shell = Fire(w, gun);
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(shell->Exploded) << "it burst on the ground";
    const Vector3 burst = shell->GetTransform().Position();
    EXPECT_GT(Level(burst, gun.GetTransform().Position()), 10.f);

    const Vector2 f = ground.Normalise(burst);
    const int resolution = ground.Data().HeightmapResolution();
    const int column = TerrainModManager::CellOf(f.x, resolution), row = TerrainModManager::CellOf(f.y, resolution);
    const float metres = ground.Data().Size().y;
    EXPECT_NEAR(before(row, column) * metres + ground.Origin().y, 2.f, 1e-3f) << "the level field";
    // A small crater takes 1.5 × 0.003 of the 30 m height from its middle.
    EXPECT_NEAR((before(row, column) - ground.Data().GetHeights()(row, column)) * metres, 0.135f, 1e-3f);
    EXPECT_LT(ground.SampleHeight(burst) + ground.Origin().y, 1.95f) << "the ground under the burst is lower";
}

// A crate of mines stands a few steps from either start place (the early start's is another).
TEST(GameMainGround, HeTakesAMineFromTheCrateByHisStartAndLaysItByTheHudsButtons) {
    struct Case {
        int StartYear;
        const char* Crate;
    };
    for (const Case& c : {Case{1969, "MineCrateStart"}, Case{1966, "MineCrateEarlyStart"}}) {
        SCOPED_TRACE(c.Crate);
        TestWorld w = AtTheStart([&](GameManager& gm) { gm.StartYear = c.StartYear; });
        Object& crate = w.Find(c.Crate);
        EXPECT_GT(Level(PlayerAt(), crate.GetTransform().Position()), 5.f);
        EXPECT_FALSE(Shown(w, "TakeLandMineButton")) << "nothing is offered where he starts";
        const int stock = crate.GetComponent<LandMineSupplyCrate>()->MinesInCrate;
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, crate.GetTransform().Position(), [&] { return Shown(w, "TakeLandMineButton"); }));
        EXPECT_LT(Level(PlayerAt(), crate.GetTransform().Position()), 10.f) << "a few steps from his start";

        ui::Click(w.Find("TakeLandMineButton"));
        EXPECT_EQ(crate.GetComponent<LandMineSupplyCrate>()->MinesInCrate, stock - 1);
        EXPECT_EQ(PlayerTools::Instance->ActiveTool, 6) << "a mine in hand";
        EXPECT_FALSE(Shown(w, "TakeLandMineButton"));
        ASSERT_TRUE(Shown(w, "PlaceLandMineButton"));

        // He steps back from the crate and lays it.
        w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, -100.f}, 0.6);
        w.Seconds(0.5);
        const Transform& belt = PlayerTools::Instance->GetTransform();
        const Vector3 spot = belt.Position() - 0.1f * belt.Up() + 1.5f * belt.Forward();
        ui::Click(w.Find("PlaceLandMineButton"));
        Object* mine = PlayerTools::Instance->LandMine.Get();
        ASSERT_NE(mine, nullptr);
        EXPECT_LT(glm::length(mine->GetTransform().Position() - spot), 0.05f) << "1.5 m ahead of him, on the ground";
        EXPECT_FALSE(Shown(w, "PlaceLandMineButton"));
        w.Seconds(1);
        const LandmineControl& laid = *mine->GetComponent<LandmineControl>();
        EXPECT_TRUE(laid.PlantedByPlayer);
        EXPECT_FALSE(laid.Exploded) << "laid, not stepped on";
        EXPECT_TRUE(laid.WarningDisplayText->ActiveSelf()) << "his own mine keeps its label";
    }
}

// Each building of the farm on its own line of fire from the field gun, laid on with the barrel
// level: every shell that strikes lowers its hit points, until the last one brings it down. The
// house steps down a damage state at a time (to its stumps at 20); the fuel store and a section of
// the yard wall fall to one shell, the store taking its direct hit and its burst.
TEST(GameMainGround, ShellsFromTheFieldGunBringDownEachBuildingOfTheFarm) {
    struct Case {
        const char* Target;
        std::vector<float> HpAfterEachShell;
        std::function<bool(Object&)> Fallen;
    };
    const Case cases[] = {
        {"FarmHouse", {100.f, 60.f, 20.f},
         [](Object& o) {
             const DestructionControl& house = *o.GetComponent<DestructionControl>();
             return house.State == 2 && house.SpawnObjectHeavyDmg && house.SpawnObjectHeavyDmg->ActiveInHierarchy() &&
                    !house.OriginalObjects.front()->ActiveSelf();
         }},
        {"FarmFuelTank", {-20.f},
         [](Object& o) {
             const DestructionControlOil& tank = *o.GetComponent<DestructionControlOil>();
             return tank.Destroyed && tank.SpawnObjectFireDmg && !tank.OriginalObjects.front()->ActiveSelf();
         }},
        {"FarmYardWall2", {-40.f},
         [](Object& o) {
             const DestructionControlSubMesh& wall = *o.GetComponent<DestructionControlSubMesh>();
             return wall.Destroyed && o.GetComponent<MeshRenderer>()->Mesh.Name == "quad";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Target);
        TestWorld w = AtTheStart();
        Object& target = w.Find(c.Target);
        auto hp = [&] {
            if (auto* house = target.GetComponent<DestructionControl>()) return house->HP;
            if (auto* tank = target.GetComponent<DestructionControlOil>()) return tank->HP;
            return target.GetComponent<DestructionControlSubMesh>()->HP;
        };
        CannonControl& gun = ManTheFieldGun(w);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(Lay(w, gun, Bearing(target.GetTransform().Position() - gun.GetTransform().Position())));
        for (size_t shot = 0; shot < c.HpAfterEachShell.size(); ++shot) {
            SCOPED_TRACE(shot);
            EXPECT_FALSE(c.Fallen(target)) << "still standing";
            CannonProjectile* shell = Fire(w, gun);
            ASSERT_NE(shell, nullptr);
            EXPECT_TRUE(shell->Exploded);
            EXPECT_FLOAT_EQ(hp(), c.HpAfterEachShell[shot]);
        }
        EXPECT_TRUE(c.Fallen(target)) << "down after " << c.HpAfterEachShell.size() << " shells";
    }
}

// The fire bottle of his hand: thrown at the croft's wall from a few steps off, it sets the house
// alight, and the fire burns it out at six tenths of its length.
TEST(GameMainGround, AFireBottleThrownAtTheCroftBurnsItOut) {
    TestWorld w = AtTheStart([](GameManager& gm) { gm.UnionFaction = false; });
    Object& croft = w.Find("CroftHouse");
    const Vector3 house = croft.GetTransform().Position();
    const Vector3 before = house + Vector3(8.f, 0.f, 0.f);               // 4 m short of its east wall
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, before, [&] { return Level(PlayerAt(), before) < 0.7f; }));
    ASSERT_NO_FATAL_FAILURE(Face(w, house));
    w.Seconds(0.5);
    const DestructionControl& building = *croft.GetComponent<DestructionControl>();
    ASSERT_FALSE(building.FireStarted);

    Object& bottle = w.Find("MolotovThrowButton");
    ASSERT_TRUE(bottle.ActiveInHierarchy());
    ui::Press(bottle);
    w.Frames(1);
    ui::Release(bottle);
    w.Seconds(2);
    ASSERT_TRUE(building.FireStarted) << "the bottle bursts on the wall";
    ASSERT_TRUE(building.Fire);
    w.Seconds(0.6 * building.FireDuration - 3.0);
    EXPECT_FALSE(building.SpawnObjectFireDmg) << "still burning";
    EXPECT_TRUE(building.OriginalObjects.front()->ActiveSelf());
    w.Seconds(2.0);
    ASSERT_TRUE(building.SpawnObjectFireDmg) << "burnt out";
    EXPECT_EQ(building.SpawnObjectFireDmg->Name, "HouseBurnt");
    EXPECT_FALSE(building.OriginalObjects.front()->ActiveSelf());
}

} // namespace
