// The Nations United (tests/scenes/foreign/nu_*.json): the war a peacekeeper's death by the
// player's rifle brings, and its end by itself 300 to 310 s later; the peacekeepers sent where
// civilians were killed, never within 300 s of a deployment; the border anchors the scene must give.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/rebel_sentry.h"
#include "government/IntelManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/NationsUnitedManager.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Field = "tests/scenes/foreign/nu_field.json";

NationsUnitedManager& Nu() { return *NationsUnitedManager::Instance; }
bool AtWar() { return MinistryOfForeignAffairsManager::CheckFactionWarState(12); }

std::string Headline() {
    const QuickTextUI* q = QuickTextUI::Instance;
    return q && Shown(q->QuickHeadlineTextDisplayUI) ? q->QuickHeadlineTextDisplay->Value : "";
}

int Reports(const std::string& text) {
    int n = 0;
    for (const std::string& r : IntelManager::Instance->IntelTexts) n += r == text ? 1 : 0;
    return n;
}

// Peacekeepers within the deployment's 16 m of a point, counted as they arrive (they walk off later).
int PeacekeepersNear(TestWorld& w, const Vector3& at) {
    int near = 0;
    for (const Object* o : w->Objects()) {
        if (o->Name != "SoldierNU") continue;
        const Vector3 d = o->GetTransform().Position() - at;
        if (std::fabs(d.x) <= 16.5f && std::fabs(d.z) <= 16.5f) ++near;
    }
    return near;
}

// Entered as a new infantry game enters it, so that he carries the rifle.
TestWorld EnterField() {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        GameManager::Instance->ArmyBranchType = 1;
        w->LoadSceneNow(TestWorld::SourcePath(Field));
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering the field failed: " << e.what();
    }
    w.Frames(2);
    return w;
}

std::string LoadFailure(const char* fixture) {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow(TestWorld::SourcePath(fixture));
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

TEST(NationsUnited, APeacekeeperShotByThePlayerIsAWarCrimeWhoseWarEndsAtThe31stTick) {
    TestWorld w = EnterField();
    w.Seconds(1);
    ASSERT_FALSE(AtWar());
    ASSERT_NO_FATAL_FAILURE(ShootDown(w, *w.Find("Peacekeeper").GetComponent<SoldierMotor>()));
    ASSERT_TRUE(AtWar()) << "the bullet declared the war";
    EXPECT_EQ(Headline(), "War Crime Comitted!") << "the killing shot came under 3 s ago";
    // The first tick after the crime, then thirty more: the war lasts until the 31st.
    for (int frame = 0; frame < 60 * 11 && Nu().TimeSinceWarWithPlayer < 10.f; ++frame) w.Frames(1);
    ASSERT_EQ(Nu().TimeSinceWarWithPlayer, 10.f);
    w.Seconds(299.5);
    EXPECT_TRUE(AtWar()) << "still at war before the 31st tick";
    EXPECT_EQ(Nu().TimeSinceWarWithPlayer, 300.f);
    w.Seconds(1);
    EXPECT_FALSE(AtWar()) << "over at the 31st tick";
    EXPECT_EQ(Nu().TimeSinceWarWithPlayer, 0.f);
}

// Requests for protection: none heeded within 300 s of the start or of a deployment; a heeded one
// sends nine 30 s later, and each pending call goes where the last request was made.
TEST(NationsUnited, ProtectionComesOnly300sAfterTheLastDeploymentAnd30sAfterTheRequestAtTheLastPlaceAsked) {
    TestWorld w = EnterField();
    const std::string sentIn = "Nations United (N.U.) Peace Keepers have been sent in to protect civilians!";
    const Vector3 first{100.f, 0.f, 100.f}, second{-100.f, 0.f, 100.f};
    w.Seconds(200);
    Nu().DeployPeaceKeepersToProtectCivilians(first.x, first.y, first.z);
    w.Seconds(40);
    EXPECT_EQ(PeacekeepersNear(w, first), 0) << "too soon after the start";

    w.Seconds(80);                                         // 320 s: the gate has opened
    const int before = w.Count("SoldierNU");
    Nu().DeployPeaceKeepersToProtectCivilians(first.x, first.y, first.z);
    w.Seconds(10);
    Nu().DeployPeaceKeepersToProtectCivilians(second.x, second.y, second.z);
    w.Seconds(19.9);
    EXPECT_EQ(w.Count("SoldierNU"), before) << "not yet 30 s after the first request";
    w.Seconds(0.2);
    EXPECT_EQ(PeacekeepersNear(w, first), 0) << "the first call goes where the last request was";
    EXPECT_EQ(PeacekeepersNear(w, second), 9);
    EXPECT_EQ(w.Count("SoldierNU"), before + 9);
    EXPECT_EQ(Reports(sentIn), 1);
    w.Seconds(10);
    EXPECT_EQ(w.Count("SoldierNU"), before + 18) << "the second request, made before the gate closed, comes too";
    EXPECT_EQ(Reports(sentIn), 2);

    Nu().DeployPeaceKeepersToProtectCivilians(first.x, first.y, first.z);
    w.Seconds(40);
    EXPECT_EQ(w.Count("SoldierNU"), before + 18) << "the deployment closed the gate again";
}

// A neighbour's border deployment needs its anchor: a scene without one is refused at load, and an
// anchor gone from play leaves that treaty without peacekeepers; other codes have none.
TEST(NationsUnited, ABorderDeploymentNeedsItsNeighboursAnchor) {
    const struct {
        const char* Fixture;
        const char* Says;
    } refused[] = {{"tests/scenes/foreign/nu_short_anchors.json", "at least 9 entries"},
                   {"tests/scenes/foreign/nu_missing_anchor.json", "entry 5 is empty"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Fixture);
        const std::string failure = LoadFailure(c.Fixture);
        EXPECT_NE(failure.find("BorderDeployPositions"), std::string::npos) << failure;
        EXPECT_NE(failure.find(c.Says), std::string::npos) << failure;
    }

    TestWorld w = EnterField();
    const Vector3 tun = w.Find("BorderTUN").GetTransform().Position();
    w.Kill(w.Find("BorderTUN"));
    w.Frames(2);
    const int before = w.Count("SoldierNU");
    for (const int code : {3, 2, 9, 10, 11, 12}) Nu().DeployPeaceKeepers(code);
    w.Frames(1);
    EXPECT_EQ(w.Count("SoldierNU"), before) << "no anchor, no deployment";
    EXPECT_EQ(PeacekeepersNear(w, tun), 0);
    Nu().DeployPeaceKeepers(8);
    w.Frames(1);
    EXPECT_EQ(PeacekeepersNear(w, w.Find("BorderEGY").GetTransform().Position()), 9);
}

} // namespace
