// The battle every menu road leads to, as a player meets it: a wide walled field, a fight at
// Hill 203 that waits for him, no one who falls off the world, a resume that keeps him on the
// ground, the road itself from the splash to his first kill, and the scripted road from the splash
// through the nation layer's officers' quarter to the front, where he drives a tank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/program.h"
#include "frame/GameManager.h"
#include "front/ConfederacyStrategyManager.h"
#include "front/StrongpointControl.h"
#include "front/UnionStrategyManager.h"
#include "frame/game_main.h"
#include "infantry/SoldierMotor.h"
#include "persistence/LoadManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/PlayerTools.h"
#include "player/SkillManager.h"
#include "support/TestWorld.h"

namespace {

// How long the README runs the front script.
const char* const FrontScriptSeconds = "111";

// The fields of an object's component in a dump.
nlohmann::json Fields(const nlohmann::json& state, const char* object, const char* component) {
    for (const auto& o : state["objects"])
        if (o["name"] == object)
            for (const auto& c : o["components"])
                if (c["type"] == component) return c["fields"];
    ADD_FAILURE() << "no " << component << " on " << object << " in the dump";
    return nlohmann::json::object();
}

bool Holds(const nlohmann::json& state, const char* object) {
    for (const auto& o : state["objects"])
        if (o["name"] == object) return true;
    return false;
}

// GameMain as a new game enters it, after the start-up's settling moment.
TestWorld SettledBattle() {
    TestWorld w = EnterGameMain();
    w.Seconds(0.5);
    return w;
}

int Living(TestWorld& w, const char* tag, const Vector3& near, float within) {
    int count = 0;
    for (Object* o : w->Objects())
        if (o->Tag == tag && o->GetComponent<SoldierMotor>() &&
            glm::length(o->GetTransform().Position() - near) < within)
            ++count;
    return count;
}

// Stands him still at a place and heading, then lets the body go again.
void Stand(Object& body, Vector3 at, float heading) {
    Rigidbody& rb = *body.GetComponent<Rigidbody>();
    rb.Teleport(at, Math::Euler({0.f, heading, 0.f}));
    rb.SetVelocity(Vector3(0.f));
}

TEST(Battlefield, TheGroundIsWideEnoughAndItsWallHoldsInAPlayerWalkingAtIt) {
    TestWorld w = SettledBattle();
    const Vector3 size = w.Find("Terrain").GetComponent<Terrain>()->Data().Size();
    EXPECT_GE(size.x, 400.f);
    EXPECT_GE(size.z, 400.f);

    Object& player = w.Find("Player");
    Stand(player, {-220.f, 2.05f, -200.f}, 270.f);          // 20 m from the west wall, facing it
    // Pushing against it he hops now and then (a hop's push is drawn at random and rises half a
    // metre to a metre), but never gets over or into it: his feet stay far below its top at 6 m.
    // Let go, he stands on the ground at its foot.
    w.PressKey("w");
    float highest = 0.f;
    for (int frame = 0; frame < 15 * 30; ++frame) {
        w.Frames(1);
        highest = std::max(highest, player.GetTransform().Position().y);
    }
    w.ReleaseKey("w");
    w.Seconds(3);
    const Vector3 p = player.GetTransform().Position();
    EXPECT_LT(highest, 3.5f) << "no climbing the wall";
    EXPECT_GT(p.x, -237.f) << "still inside the wall";
    EXPECT_NEAR(p.y, 2.f, 0.2f) << "on the ground";
}

// Past the edge there is nothing under a body: it drops, and is put back where it last stood.
TEST(Battlefield, APersonAndThePlayerPastTheGroundsEdgeArePutBackOnIt) {
    TestWorld w = SettledBattle();
    Object& man = w.Spawn("SoldierN", {-200.f, 2.f, -200.f});
    Object& player = w.Find("Player");
    Stand(player, {-210.f, 2.05f, -190.f}, 0.f);
    w.Seconds(4);                                          // both have stood on the ground a while
    const Vector3 manStood = man.GetTransform().Position();
    const Vector3 playerStood = player.GetTransform().Position();

    Stand(man, {-260.f, 2.f, -200.f}, 0.f);
    Stand(player, {-260.f, 2.05f, -190.f}, 0.f);
    float lowest = 1e9f;
    for (int frame = 0; frame < 90; ++frame) {
        w.Frames(1);
        lowest = std::min({lowest, man.GetTransform().Position().y, player.GetTransform().Position().y});
    }
    EXPECT_GT(lowest, -5.f) << "nobody falls far";
    for (Object* body : {&man, &player}) {
        SCOPED_TRACE(body->Name);
        const Vector3 p = body->GetTransform().Position();
        EXPECT_GT(p.x, -237.f) << "back inside";
        EXPECT_NEAR(p.y, 2.f, 0.3f) << "on the ground";
    }
    EXPECT_LT(glm::length(man.GetTransform().Position() - manStood), 10.f);
    EXPECT_LT(glm::length(player.GetTransform().Position() - playerStood), 1.f);
}

// He needs some 90 s to walk from his start place to his squad: the fight must not be over by then.
// The sides' planners may order an attack on any pass (a tenth of the Soviet passes), which marches
// the squad off; whether one comes within the 100 s hangs on the dice, so here neither plans one.
TEST(Battlefield, BothSidesStillHoldTheirGroundAtHill203WhenThePlayerArrives) {
    TestWorld w = SettledBattle();
    UnionStrategyManager::Instance->ArmyAttackChanceFactor = 0.f;
    ConfederacyStrategyManager::Instance->ArmyAttackChanceFactor = 0.f;
    const Vector3 hill = w.Find("Hill203").GetTransform().Position();
    const Vector3 squad(-17.5f, 2.f, -20.f);
    // Six riflemen and their drummer on each side; the Soviet squad's flag bearer stands with it.
    ASSERT_EQ(Living(w, "SoldierS", hill, 30.f), 7);
    ASSERT_EQ(Living(w, "SoldierN", squad, 30.f), 8);
    const float gap = glm::length(hill - squad);
    EXPECT_GT(gap, 175.f) << "beyond a rifleman's sight";

    w.Seconds(100);
    EXPECT_GE(Living(w, "SoldierS", hill, 60.f), 4);
    EXPECT_GE(Living(w, "SoldierN", squad, 60.f), 4);
    EXPECT_EQ(w.Find("Hill203").GetComponent<StrongpointControl>()->Faction, 1) << "the Finns still hold it";
}

// A save that holds no place for him (a save written before the writer kept it, or a lost key)
// must not put him at the origin, under the ground.
TEST(Battlefield, AResumeWithNoSavedPlaceStandsThePlayerOnTheGroundAtTheStartPlace) {
    TestWorld w = TestWorld::Empty();
    EnterGameMain(w, [](GameManager& gm) {
        gm.UnionFaction = true;
        ASSERT_NE(LoadManager::Instance, nullptr);
        LoadManager::Instance->LoadingGame = true;
        Prefs::SetFloat("UPlayerPosX", 5.f);                // a place missing one of its keys
        Prefs::SetFloat("UPlayerPosZ", 5.f);
    });
    const Vector3 start = w.Find("QuelmiraCityRespawnPos").GetTransform().Position();
    Object& player = w.Find("Player");
    EXPECT_LT(glm::length(player.GetTransform().Position() - start), 1e-3f);
    w.Seconds(3);
    const Vector3 p = player.GetTransform().Position();
    EXPECT_LT(glm::length(Vector2(p.x - start.x, p.z - start.z)), 0.1f);
    EXPECT_NEAR(p.y, 2.f, 0.1f) << "standing on the ground";
}

// The whole road by taps alone, from the first scene: the splash, the main menu, a new Soviet
// infantry game, the battle; there the left stick walks him, the tool button opens the tool menu,
// the rifle button takes the rifle and the fire button shoots the rebel sentry ahead of him.
TEST(PlayersRoad, FromTheSplashToHisFirstKillByTapsAlone) {
    TestWorld w = TestWorld::Load("Boot");
    w.Seconds(1);
    ASSERT_NE(w.TryFind("NewGameButton"), nullptr) << "the splash opens the main menu";
    for (const char* button : {"NewGameButton", "InfantryButton", "ConfirmBranchButton", "JoinArmyButton"}) {
        SCOPED_TRACE(button);
        ui::Click(w.Find(button));
        w.Seconds(0.3);
    }
    w.Seconds(1.5);
    ASSERT_NE(w.TryFind("RebelSentry"), nullptr) << "the battle is in";
    EXPECT_TRUE(GameManager::Instance->UnionFaction);
    Object& player = w.Find("Player");
    Object& sentry = w.Find("RebelSentry");
    const Vector3 start = player.GetTransform().Position();
    const int kills = PlayerStats::Instance->Kills;
    const float xp = SkillManager::Instance->Xp;

    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    w.HoldStick(stick, {0.f, 100.f}, 0.5);
    w.Seconds(0.3);
    EXPECT_GT(player.GetTransform().Position().z - start.z, 0.5f) << "the left stick walks him ahead";

    ui::Click(w.Find("ToolButton"));
    ASSERT_TRUE(w.Find("ToolMenuUI").ActiveInHierarchy()) << "the tool button opens the tool menu";
    ui::Click(w.Find("MusketRifleMenuButton"));
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, 4) << "the rifle in hand";
    ui::Press(w.Find("MusketFireButton"));
    ui::Release(w.Find("MusketFireButton"));
    w.Seconds(2);

    EXPECT_TRUE(sentry.GetComponent<SoldierMotor>()->Dead);
    EXPECT_EQ(sentry.Tag, "Corpse");
    EXPECT_EQ(PlayerStats::Instance->Kills, kills + 1);
    EXPECT_GT(SkillManager::Instance->Xp, xp);
}

// The README's example of scripted play is this repository's script of the same road, run as the
// README shows it: from the first scene, headless, seeded.
TEST(PlayersRoad, TheRoadScriptTakesTheProgramFromTheSplashToHisFirstKill) {
    const std::string dump = testing::TempDir() + "road-dump.json";
    const std::string prefs = testing::TempDir() + "road-script-prefs.sqlite";
    std::remove(prefs.c_str());
    const program::RunResult run = program::Frontline(
        "--prefs " + prefs + " --input " + TestWorld::SourcePath("data/scripts/road.txt") + " --dump " + dump +
            " --seconds 9",
        "data", 1);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << "a JSON dump";
    const auto fields = [&](const char* object, const char* component) { return Fields(state, object, component); };
    EXPECT_EQ(fields("RebelSentry", "SoldierMotor").value("Dead", false), true);
    EXPECT_EQ(fields("Player", "PlayerStats").value("Kills", 0), 1);
    EXPECT_GT(fields("Player", "SkillManager").value("Xp", 0.0), 0.0);
}


// The README's script of the road to the front, run as the README shows it: from the first scene
// through a new game, the nation layer's officers' quarter, its transfer and the main menu's sector
// menu into GameMain, where he walks from his side's start place of sector 1 to the Soviet tank and
// drives it.
TEST(PlayersRoad, TheFrontScriptTakesTheProgramFromTheSplashToTheWheelOfATankInGameMain) {
    const std::string dump = testing::TempDir() + "front-dump.json";
    const std::string prefs = testing::TempDir() + "front-script-prefs.sqlite";
    std::remove(prefs.c_str());
    const program::RunResult run = program::Frontline(
        "--prefs " + prefs + " --input " + TestWorld::SourcePath("data/scripts/front.txt") + " --dump " + dump +
            " --seconds " + FrontScriptSeconds,
        "data", 1);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << "a JSON dump";
    EXPECT_TRUE(Holds(state, "Hill203") && Holds(state, "OfficersQuarterRUS1")) << "GameMain is in";
    EXPECT_FALSE(Holds(state, "RebelSentry")) << "the nation layer is gone";
    EXPECT_FALSE(Holds(state, "StartMenuCanvas")) << "the menu is gone";
    EXPECT_EQ(Fields(state, "WarManager", "WarManager").value("ActiveSector", 0), 1);
    EXPECT_EQ(Fields(state, "Player", "PlayerMotor").value("DrivingTank", false), true);
    for (const auto& o : state["objects"])
        if (o["name"] == "SovietTank") {
            const double dx = o["position"][0].get<double>() - 170.0, dz = o["position"][2].get<double>() + 150.0;
            EXPECT_GT(std::hypot(dx, dz), 3.0) << "he has driven it off its place";
        }
}

} // namespace
