// The great powers: the USA's air strike on a home barracks near the player at its declaration,
// with its never-emptied target list, and its coastal landing while at war; the Soviet Union's
// manager only answers for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/QuickTextUI.h"
#include "government/IntelManager.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/BlueEmpireManager.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/RedEmpireManager.h"
#include "support/TestWorld.h"

namespace {

const char* const Bombed = "A Barracks has been bombed by the US Airforce.";
const char* const Landed = "The Americans are invading. They have landed M60A1 Tank Units.";

TestWorld Usa() {
    TestWorld w = TestWorld::Load("tests/scenes/foreign/usa_forces.json");
    w.Frames(2);
    return w;
}

int Reports(const std::string& text) {
    int n = 0;
    for (const std::string& r : IntelManager::Instance->IntelTexts) n += r == text;
    return n;
}

std::vector<Vector3> Bombs(TestWorld& w) {
    std::vector<Vector3> at;
    for (const Object* o : w->Objects())
        if (o->Name == "AirplaneBomb" && o->ActiveInHierarchy()) at.push_back(o->GetTransform().Position());
    return at;
}

// The player stands `metres` west of the east barracks.
void StandWestOfEastBarracks(TestWorld& w, float metres) {
    const Vector3 barracks = w.Find("EastBarracks").GetTransform().Position();
    PlayerMotor::Instance->PlayerRigidbody->Teleport(barracks - Vector3(metres, 0.f, 0.f) + Vector3(0.f, 0.05f, 0.f),
                                                     Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Frames(2);
}

// The frames until the bomber passes report, then the bombs as they leave the aircraft.
std::vector<Vector3> StrikeLands(TestWorld& w, int reportsBefore) {
    for (int i = 0; i < 11 * 60 && Reports(Bombed) == reportsBefore; ++i) w.Frames(1);
    return Bombs(w);
}

std::string ColourLine(TestWorld& w) {
    if (!w.Find("QuickTextColorDisplayUI").ActiveSelf()) return "";
    return w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value;
}

} // namespace

TEST(UsaStrike, FirstDeclarationBombsTheBarracksNearThePlayerAndLaterOnesTheSame) {
    TestWorld w = Usa();
    BlueEmpireManager& usa = *BlueEmpireManager::Instance;
    StandWestOfEastBarracks(w, 200.f);
    usa.AirstrikesAgainstQuelmiraBarracks();
    w.Seconds(9.8);
    EXPECT_EQ(Reports(Bombed), 0);
    const std::vector<Vector3> bombs = StrikeLands(w, 0);
    EXPECT_EQ(Reports(Bombed), 4) << "four bombers, all at once";
    ASSERT_EQ(bombs.size(), 32u);
    const Vector3 target = w.Find("EastBarracks").GetTransform().Position();
    for (const Vector3& b : bombs) {
        EXPECT_GE(b.x - target.x, -40.5f);
        EXPECT_LE(b.x - target.x, 39.5f);
        EXPECT_GE(b.z - target.z, -40.5f);
        EXPECT_LE(b.z - target.z, 39.5f);
        EXPECT_GE(b.y - target.y, 175.f) << "a frame's fall at most";
        EXPECT_LE(b.y - target.y, 220.f);
    }

    // After a peace, a declaration with the player far from every barracks strikes the first again.
    StandWestOfEastBarracks(w, 300.f);
    usa.AirstrikesAgainstQuelmiraBarracks();
    StrikeLands(w, 4);
    EXPECT_EQ(Reports(Bombed), 8);
    EXPECT_EQ(usa.ArmyBarracksTargets.size(), 1u);

    // Near a second barracks: it joins the list, and only the report comes, at once.
    PlayerMotor::Instance->PlayerRigidbody->Teleport(Vector3(-300.f, 0.05f, 0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Frames(2);
    usa.AirstrikesAgainstQuelmiraBarracks();
    EXPECT_EQ(usa.ArmyBarracksTargets.size(), 2u);
    EXPECT_EQ(Reports(Bombed), 9);
    w.Seconds(12);
    EXPECT_EQ(Reports(Bombed), 9) << "no bombers";
}

TEST(UsaStrike, NothingComesWithNoBarracksNearOrWithTheTargetGone) {
    {
        TestWorld w = Usa();
        StandWestOfEastBarracks(w, 300.f);
        BlueEmpireManager::Instance->AirstrikesAgainstQuelmiraBarracks();
        w.Seconds(12);
        EXPECT_EQ(Reports(Bombed), 0);
        EXPECT_TRUE(Bombs(w).empty());
        EXPECT_TRUE(BlueEmpireManager::Instance->ArmyBarracksTargets.empty());
    }
    // The barracks destroyed while the bombers fly: they drop nothing and nobody reports.
    TestWorld w = Usa();
    StandWestOfEastBarracks(w, 200.f);
    BlueEmpireManager::Instance->AirstrikesAgainstQuelmiraBarracks();
    w.Seconds(5);
    w.Kill(w.Find("EastBarracks"));
    w.Seconds(7);
    EXPECT_EQ(Reports(Bombed), 0);
    EXPECT_TRUE(Bombs(w).empty());
    // Nor does a later declaration's report for the gone target.
    BlueEmpireManager::Instance->AirstrikesAgainstQuelmiraBarracks();
    EXPECT_EQ(Reports(Bombed), 0);
}

TEST(UsaLanding, AtWarTheTimerLandsOneColumnOnTheCoastForTheScene) {
    TestWorld w = Usa();
    BlueEmpireManager& usa = *BlueEmpireManager::Instance;
    w.Seconds(61);
    EXPECT_TRUE(usa.M60A1TankConvoys.empty()) << "none at peace";
    MinistryOfForeignAffairsManager::Instance->BlueEmpireWar = true;
    w.Seconds(60);
    ASSERT_EQ(usa.M60A1TankConvoys.size(), 1u);
    EXPECT_EQ(Reports(Landed), 1);
    EXPECT_EQ(ColourLine(w), "USA is Invading");
    EXPECT_EQ(usa.M60A1TankConvoy.Get(), usa.M60A1TankConvoys[0].Get());
    const Vector3 shore = w.Find("ShoreRoad").GetTransform().Position();
    EXPECT_LT(glm::length(usa.M60A1TankConvoys[0]->GetTransform().Position() - shore), 1.f);

    w.Kill(*usa.M60A1TankConvoys[0]);
    w.Seconds(180);
    EXPECT_EQ(usa.M60A1TankConvoys.size(), 1u) << "the first, even gone, keeps the timer from landing more";
    EXPECT_EQ(Reports(Landed), 1);

    // The ministry's call at a declaration lands another whatever the list holds.
    usa.LandTankConvoyNearOnRoadNearCoast();
    EXPECT_EQ(usa.M60A1TankConvoys.size(), 2u);

    usa.CoastalLandingRoads.clear();
    usa.LandTankConvoyNearOnRoadNearCoast();
    EXPECT_EQ(usa.M60A1TankConvoys.size(), 2u) << "no coast, no landing";
    EXPECT_EQ(Reports(Landed), 2);
}

TEST(GreatPowers, BothManagersAnswerAndTheSamReportReadsAsWritten) {
    TestWorld w = Usa();
    EXPECT_NE(RedEmpireManager::Instance, nullptr);
    BlueEmpireManager::Instance->AircraftShotDownBySAM();
    EXPECT_EQ(Reports("Our Air defenses has shot down a USA Jet!"), 1);
}
