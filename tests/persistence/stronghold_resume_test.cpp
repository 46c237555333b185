// A Finnish campaign whose strongholds changed hands, as he plays it: Soviet men walk into Hill 203
// once its garrison is gone, he walks into the Red Camp, and the HUD's quit saves; he resumes from
// the load menu, and when the run comes back to the battle of that sector, the hill is Soviet again
// and held by a Soviet camp's reinforcement, and the camp is his side's.
#include <gtest/gtest.h>

#include <string>

#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "front/hill203_taken.h"
#include "infantry/SoldierMotor.h"
#include "persistence/LoadManager.h"
#include "persistence/campaign.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"

namespace {

void Tap(TestWorld& w, const char* name) {
    ui::Click(w.Find(name));
    w.Frames(1);
}

std::string SceneName(TestWorld& w) { return w->ActiveScene() ? w->ActiveScene()->Name : ""; }

StrongpointControl& Point(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<StrongpointControl>(); }

// From 20 m north of the point's sensor, facing south, he walks until he stands in it.
void WalkInto(TestWorld& w, const char* name) {
    StrongpointControl& point = Point(w, name);
    const Vector3 at = w.Find(name).GetTransform().Position();
    PlayerMotor::Player->GetComponent<Rigidbody>()->Teleport(at + Vector3(0.f, 0.1f, 35.f), Math::Euler({0.f, 180.f, 0.f}));
    w.Frames(2);
    w.PressKey("w");
    for (int step = 0; step < 40 && !point.PlayerNear; ++step) w.Seconds(0.25);
    w.ReleaseKey("w");
    w.Frames(2);
}

int SovietMenIn(const StrongpointControl& point) {
    int men = 0;
    for (const ObjectRef& o : point.UnionSoldiersNear)
        if (o && o->GetComponent<SoldierMotor>() && !o->GetComponent<SoldierMotor>()->Dead) ++men;
    return men;
}

TEST(StrongholdResume, TheStrongholdsThatChangedHandsComeBackInTheirNewOwnersHandsAndGarrisoned) {
    TestWorld w = TestWorld::Empty();
    EnterCampaign(w, "GameMain", false);
    w.Seconds(1);
    ASSERT_EQ(WarManager::Instance->ActiveSector, 1);
    Hill203TakenBySovietMen(w);
    ASSERT_EQ(Point(w, "Hill203").Faction, 2);
    WalkInto(w, "RedCamp");
    ASSERT_TRUE(Point(w, "RedCamp").PlayerNear);
    ASSERT_EQ(Point(w, "RedCamp").Faction, 1);

    Tap(w, "MenuButton");
    Tap(w, "QuitToMenuButton");
    w.Seconds(1.5);
    ASSERT_EQ(SceneName(w), "StartMenu");
    EXPECT_EQ(Prefs::GetInt("CBaseF0Sec1"), 1) << "Hill 203, first of the Finnish start list";
    EXPECT_EQ(Prefs::GetInt("CBaseR0Sec1"), 1) << "the Red Camp, first of the Soviet start list";

    // The Finnish slot resumes on the generated battlefield, which holds no stronghold of the save.
    Tap(w, "LoadGameButton");
    Tap(w, "SavedCSAGameName");
    w.Frames(2);
    ASSERT_EQ(SceneName(w), "SandboxMain");
    ASSERT_TRUE(LoadManager::Instance->LoadingGame);
    w.Seconds(1);
    EXPECT_EQ(Prefs::GetInt("CBaseF0Sec1"), 1);

    // The run goes on to the sector's battle: a resumed scene too. At its start his sensor has not
    // yet found sector 1's zone; the restore takes the sector stored when he walked into it.
    Resume(w, "GameMain");
    w.Seconds(1.5);
    ASSERT_EQ(WarManager::Instance->ActiveSector, 1);
    StrongpointControl& hill = Point(w, "Hill203");
    EXPECT_EQ(hill.Faction, 2);
    EXPECT_EQ(hill.FactionStart, 1) << "handed over before its start, it keeps the owner the scene came with";
    EXPECT_TRUE(hill.UnionFlag->ActiveSelf());
    EXPECT_FALSE(w.Find("Hill203Garrison").ActiveSelf()) << "the hill's Finnish garrison is gone";
    EXPECT_EQ(SovietMenIn(hill), 12) << "a camp's reinforcement of twelve holds it";
    EXPECT_EQ(WarManager::Instance->UnionSectorSpawns[0], 12);
    StrongpointControl& camp = Point(w, "RedCamp");
    EXPECT_EQ(camp.Faction, 1);
    EXPECT_EQ(camp.FactionStart, 2);
    EXPECT_EQ(WarManager::Instance->ConfederateSectorSpawns[0], 0) << "no Finnish barracks sends men to the camp";
    EXPECT_EQ(LoadManager::Instance->FinnishStrongholdsChangingFaction.size(), 1u);
    EXPECT_EQ(LoadManager::Instance->SovietStrongholdsChangingFaction.size(), 1u);

    // Asked again in the same scene, the restore garrisons nothing twice.
    LoadManager::Instance->LoadStrongholds();
    w.Frames(3);
    EXPECT_EQ(WarManager::Instance->UnionSectorSpawns[0], 12);
}

} // namespace
