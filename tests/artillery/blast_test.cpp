// The one blast rule of shells: who is hurt by how much at what distance, what a bunker, a crouch
// or a corpse changes, what the player's own blast reports and credits, and what it does to
// vehicles, oil installations and plain buildings; on tests/scenes/blast_field.json.
#include <gtest/gtest.h>

#include <string>

#include "air/AirplaneControl.h"
#include "artillery/AACannonShellDmgCol.h"
#include "artillery/CannonCaseShotDmgCol.h"
#include "artillery/CannonShellDmgCol.h"
#include "artillery/DestructionControl.h"
#include "artillery/DestructionControlOil.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "infantry/HumanStats.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "support/TestWorld.h"
#include "vehicles/TankControl.h"
#include "vehicles/TrainEngine.h"

namespace {

constexpr const char* Field = "tests/scenes/artillery/blast_field.json";
const Vector3 Centre(0.f, 0.f, 0.f);   // on the ground, level with the feet

// The flags are set after Spawn returns, so they hold only if the blast does its work in a later
// frame. Each caller steps three frames before it reads a result. The kind must name a template
// that carries CannonShellDmgCol, because the component is dereferenced unchecked.
CannonShellDmgCol& Blast(TestWorld& w, bool byPlayer, bool heavy = false, const char* kind = "BlastShell") {
    CannonShellDmgCol& blast = *w.Spawn(kind, Centre).GetComponent<CannonShellDmgCol>();
    blast.ShotByPlayer = byPlayer;
    blast.Gun42PounderType = heavy;
    return blast;
}

// The distance runs along x from Centre and may be negative: 0.5 and -0.5 put two men on opposite
// sides of one blast, equally far from it.
SoldierMotor& Soldier(TestWorld& w, const char* side, float distance) {
    Object& made = w.Spawn(side, Centre + Vector3(distance, 0.f, 0.f));
    return *made.GetComponent<SoldierMotor>();
}

// The last line the message channel shows.
std::string Said() {
    const QuickTextUI& channel = *QuickTextUI::Instance;
    // The second line counts only while its display is active; otherwise the latest message is the
    // one on the first line.
    const bool second = channel.QuickTextLine2DisplayUI && channel.QuickTextLine2DisplayUI->ActiveSelf();
    return (second ? channel.QuickTextLine2Display : channel.QuickTextDisplay)->Value;
}

TEST(ShellBlast, PeopleLoseKOverTheDistanceClampedToTheRadiusAndABunkerSparesAllButAHeavyBlast) {
    struct Case {
        const char* Name;
        float Distance;
        bool InBunker, Heavy;
        float Loss;
    };
    // The light rows in the open fit 250 over the distance: 250 / 2 m = 125, and 250 / 5 = 50 for
    // the man at 10 m. The 1000 at the centre fits 250 / 0.25, so the distance is held up from
    // below as well and never becomes a division by zero. The heavy row in the open fits 1500 / 5
    // = 300, and in the bunker 100 / 2 = 50.
    const Case cases[] = {
        {"at the centre", 0.f, false, false, 1000.f},
        {"at 10 m, clamped to 5", 10.f, false, false, 50.f},
        {"at 2 m", 2.f, false, false, 125.f},
        {"heavy at 10 m", 10.f, false, true, 300.f},
        {"in a bunker, light", 2.f, true, false, 0.f},
        {"in a bunker, heavy", 2.f, true, true, 50.f},
    };
    for (const Case& c : cases) {
        // Each row loads its own world, so no wound, push or message from one case reaches the
        // next.
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Field);
        SoldierMotor& body = Soldier(w, "SoldierS", c.Distance);
        body.InBunker = c.InBunker;
        HumanStats& sheet = *body.GetComponent<HumanStats>();
        // Raised above the largest loss in the table: even the 1000 at the centre leaves him
        // alive, so the whole loss can be read from his health.
        sheet.Health = 2000.f;
        w.Frames(1);
        // Read after the first frame, so that movement in that frame is not taken for the push of
        // the blast.
        const Vector3 before = body.GetTransform().Position();
        Blast(w, false, c.Heavy);
        w.Frames(3);
        EXPECT_NEAR(sheet.Health, 2000.f - c.Loss, 0.01f);
        EXPECT_FALSE(body.Dead);
        // The push fades to nothing at 10 m.
        if (c.Distance > 0.f && c.Distance < 10.f) { EXPECT_GT(glm::distance(body.GetTransform().Position(), before), 0.01f) << "pushed, bunker or not"; }
    }
}

TEST(ShellBlast, ThePlayerLosesByHowHeStandsRoundedHalvesToEven) {
    struct Case {
        const char* Name;
        bool Crouching, InBunker, Heavy;
        int Loss;
    };
    // At 2 m the standing player loses 250 / 2 = 125 and crouching halves it: 62.5 becomes 62,
    // since a half goes to the even number, and 750 / 2 = 375 needs no rounding. The light bunker
    // row also has him crouching yet expects 30, so cover decides before stance does.
    const Case cases[] = {
        {"standing", false, false, false, 125},   {"crouching", true, false, false, 62},
        {"in a bunker", true, true, false, 30},   {"standing, heavy", false, false, true, 750},
        {"crouching, heavy", true, false, true, 375}, {"in a bunker, heavy", false, true, true, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Field);
        w.Frames(1);
        PlayerMotor::Instance->Crouching = c.Crouching;
        PlayerMotor::Instance->InBunker = c.InBunker;
        // Placed from the player's own position, so the distance is 2 m in each row and only
        // stance, cover and weight of shell change the loss.
        w.Spawn("BlastShell", PlayerMotor::Instance->GetTransform().Position() + Vector3(0.f, 0.f, -2.f))
            .GetComponent<CannonShellDmgCol>()->Gun42PounderType = c.Heavy;
        w.Frames(3);
        EXPECT_EQ(PlayerStats::Instance->Health, 1000 - c.Loss);
    }
}

TEST(ShellBlast, ThePlayersShellReportsWoundsAndKillsAndCountsThemByHisSide) {
    for (bool soviet : {true, false}) {
        SCOPED_TRACE(soviet ? "Soviet side" : "Finnish side");
        TestWorld w = TestWorld::Load(Field);
        // The same victim is used for both sides; only the player's side changes, and with it
        // whether the death goes to Kills or FriendlyKills.
        GameManager::Instance->UnionFaction = soviet;
        SoldierMotor& near = Soldier(w, "SoldierS", 0.5f);
        w.Frames(1);
        Blast(w, true);
        w.Frames(3);
        EXPECT_TRUE(near.Dead);
        EXPECT_EQ(Said(), "Enemy Soldier Killed!") << "side 1 is named the enemy whatever his side";
        const PlayerStats& stats = *PlayerStats::Instance;
        EXPECT_EQ(stats.Kills, soviet ? 1 : 0);
        EXPECT_EQ(stats.FriendlyKills, soviet ? 0 : 1);
        // The sum is checked rather than either total, because which of the two grows depends on
        // the side; the one death must be counted once between them.
        EXPECT_EQ(GameManager::Instance->TotalKills + GameManager::Instance->TotalFriendlyKills, 1);
    }
    TestWorld w = TestWorld::Load(Field);
    // At 2 m an uncovered man would lose 125, more than the 100 this one has, so finding him at
    // full health shows that the cover took the whole loss.
    SoldierMotor& sheltered = Soldier(w, "SoldierS", 2.f);
    sheltered.InBunker = true;
    w.Frames(1);
    Blast(w, true);
    w.Frames(3);
    EXPECT_FLOAT_EQ(sheltered.GetComponent<HumanStats>()->Health, 100.f);
    EXPECT_EQ(Said(), "Enemy Soldier Wounded!") << "a bunker spares him, the report still comes";
}

TEST(ShellBlast, ANeighboursSoldierKilledStartsOneWarAndACorpseIsLeftAlone) {
    TestWorld w = TestWorld::Load(Field);
    SoldierMotor& first = Soldier(w, "SoldierS", 0.5f);
    SoldierMotor& second = Soldier(w, "SoldierS", -0.5f);
    // Both men are given the neighbour's faction before the blast, so that their deaths are
    // already judged as that side's.
    first.FromSoldierAI->Faction = 3;
    second.FromSoldierAI->Faction = 3;
    w.Frames(1);
    Blast(w, true);
    w.Frames(3);
    // Fatal, because the rest of the test needs two corpses on the ground for the second blast to
    // pass over.
    ASSERT_TRUE(first.Dead && second.Dead);
    EXPECT_TRUE(MinistryOfForeignAffairsManager::Instance->NW_NationWar);
    EXPECT_EQ(PlayerStats::Instance->Kills, 2);

    // A second blast over the corpses: no second death, no credit.
    Blast(w, true);
    w.Frames(3);
    EXPECT_EQ(PlayerStats::Instance->Kills, 2);
    EXPECT_EQ(first.GetObject().Tag, "Corpse");
}

TEST(ShellBlast, OnlyFlyingOrDrivingThePlayerGainsExperienceFromBlastKills) {
    for (bool flying : {false, true}) {
        SCOPED_TRACE(flying ? "flying" : "on foot");
        TestWorld w = TestWorld::Load(Field);
        PlayerMotor::Instance->Flying = flying;
        Soldier(w, "SoldierS", 0.5f);
        Soldier(w, "SoldierS", -0.5f);
        w.Frames(1);
        Blast(w, true);
        w.Frames(3);
        // Two men die in the one blast, so the 10 points flying are the sum for both deaths.
        EXPECT_FLOAT_EQ(SkillManager::Instance->Xp, flying ? 10.f : 0.f);
    }
}

TEST(ShellBlast, VehiclesAndLocomotivesLoseTwentyOverTheDistanceOilFortyAndPlainBuildingsNothing) {
    TestWorld w = TestWorld::Load(Field);
    Object& tank = w.Spawn("T26RUS", Centre + Vector3(4.f, 0.f, 0.f));
    TankControl& control = *tank.GetComponent<TankControl>();
    w.Frames(1);
    const float before = control.HP;
    Blast(w, true);
    w.Frames(3);
    // The margin of 0.3 allows the hull to shift a little in the first frames: at 3.8 m the loss
    // would be 5.26 and still pass.
    EXPECT_NEAR(before - control.HP, 5.f, 0.3f) << "20 / 4 m, measured to the hull's origin";
    EXPECT_EQ(Said(), "Vehicle Hit!");

    DestructionControlOil& oil = *w.Find("OilTank").GetComponent<DestructionControlOil>();
    DestructionControl& house = *w.Find("House").GetComponent<DestructionControl>();
    for (Object* target : {&oil.GetObject(), &house.GetObject()}) {
        // Both targets get the same blast 9 m from their origin, so the different outcomes come
        // from the kind of target and not from the distance.
        w.Spawn("BlastShell", target->GetTransform().Position() + Vector3(0.f, 0.f, 9.f));
        w.Frames(3);
    }
    EXPECT_FLOAT_EQ(oil.HP, 60.f) << "40 at any distance";
    EXPECT_FLOAT_EQ(house.HP, 100.f);
    EXPECT_EQ(house.State, 0);

    TrainEngine& engine = *w.Find("Locomotive").GetComponent<TrainEngine>();
    const Vector3 cab = engine.GetTransform().Position();
    w.Spawn("BlastShell", cab + Vector3(2.f, 0.f, 0.f));
    w.Frames(3);
    // 20 / 2 m takes 10 from its 100.
    EXPECT_FLOAT_EQ(engine.HP, 90.f);
    // With 5 left, the same blast, worth 10, is more than enough to bring it to the end.
    engine.HP = 5.f;
    w.Spawn("BlastShell", cab + Vector3(2.f, 0.f, 0.f));
    w.Frames(3);
    EXPECT_TRUE(engine.Destroyed) << "wrecked at 0";
    EXPECT_TRUE(w.TryFind("Locomotive")) << "the wreck stands";
}

TEST(CaseShotBurst, HurtsPeopleOnlyWithoutBunkerCoverAndReportsInEnglish) {
    TestWorld w = TestWorld::Load(Field);
    GameManager::Instance->Language = 2;
    SoldierMotor& sheltered = Soldier(w, "SoldierN", 4.f);
    sheltered.InBunker = true;
    w.Frames(1);
    auto& burst = *w.Spawn("BlastCaseShot", Centre).GetComponent<CannonCaseShotDmgCol>();
    burst.ShotByPlayer = true;
    w.Frames(3);
    // The bunker does not help against this burst: he loses 250 / 4 = 62.5 and keeps 37.5, where a
    // light shell would have left a sheltered man unhurt.
    EXPECT_NEAR(sheltered.GetComponent<HumanStats>()->Health, 100.f - 250.f / 4.f, 0.01f);
    EXPECT_EQ(Said(), "Soviet Soldier Wounded!");
}

TEST(AntiAircraftBurst, HurtsAircraftByAHundredOverTheClampedDistanceAndRunsTheirDamageStep) {
    TestWorld w = TestWorld::Load(Field);
    AirplaneControl& aircraft = *w.Find("Aircraft").GetComponent<AirplaneControl>();
    // The position is read once and both bursts are placed from it, so the expected distances hold
    // only while the aircraft stays where the scene put it.
    const Vector3 at = aircraft.GetTransform().Position();
    auto burst = [&](Vector3 offset) {
        w.Spawn("BlastAA", at + offset).GetComponent<AACannonShellDmgCol>()->ShotByPlayer = true;
        w.Frames(3);
    };
    burst({0.f, 0.f, 4.f});
    EXPECT_NEAR(aircraft.HP, 75.f, 0.01f);
    EXPECT_EQ(Said(), "Airplane Hit!");
    burst({0.5f, 0.f, 0.f});                   // 100 / 1 m: more than it has left
    // 75 are left and the distance of 0.5 m counts as 1 m, so the loss is 100. Health must read
    // exactly 0 afterwards and not -25.
    EXPECT_FLOAT_EQ(aircraft.HP, 0.f);
    EXPECT_TRUE(aircraft.Destroyed);
}

} // namespace
