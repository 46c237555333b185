// The installation panel as the player walks up to the air-defence installations: it names the one
// he stands by and says whether it is joined to its network, with its figure when it shows one
// (tests/scenes/nation/sites_installations.json); and the capital's own site reached from the
// first scene.
#include <string>

#include <gtest/gtest.h>

#include "../frame/front_road.h"
#include "../frame/rebel_sentry.h"
#include "../frame/walk_to.h"
#include "nation/Infrastructure.h"
#include "nation/InfrastructureManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "support/TestWorld.h"
#include "support/enter_fixture.h"

namespace {

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

std::string Line(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

bool PanelNames(TestWorld& w, const std::string& name) {
    return Shown(w, "InfrastructurePanelUI") && Line(w, "InfrastructureName") == name;
}

} // namespace

TEST(InstallationPanel, WalkingNorthPastFiveInstallationsEachOpensItAndReadsItsLinkAndFigure) {
    TestWorld w = EnterFixtureAfterBoot("tests/scenes/nation/sites_installations.json");
    struct Case {
        const char* Object;
        std::string Name, Button;
        bool Connected;
        std::string Figure;                    // the figure line as it then reads
    };
    const Case cases[] = {
        {"Decoy", "Decoy Launcher", "Decoy", false, "-"},     // linked to the radar, but of type 0
        {"Radar", "Radar", "Scan", true, "4"},                 // 3.5: a half goes to the even neighbour
        {"Battery", "Battery", "Fire", true, "2"},             // 2.5
        {"Quiet", "Quiet Battery", "Hold", true, "2"},         // shows no figure: the last one stays
        {"Stray", "Stray Battery", "Fire", false, "2"},        // 130 m from the radar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Vector3 at = w.Find(c.Object).GetTransform().Position();
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, at, [&] { return PanelNames(w, c.Name); }));
        EXPECT_EQ(Line(w, "InfrastructureCTRLButtonDisplay"), c.Button);
        EXPECT_EQ(Shown(w, "ConnectedTextDisplay"), c.Connected);
        EXPECT_EQ(Shown(w, "UnconnectedTextDisplay"), !c.Connected);
        EXPECT_EQ(Line(w, "ValueDisplay"), c.Figure);
        ASSERT_EQ(InfrastructureManager::Instance->ActiveInfrastructure.Get(), w.Find(c.Object).GetComponent<Infrastructure>());
    }
    EXPECT_EQ(Line(w, "ConnectedTextDisplay"), "Linked, silent") << "the last connected one's line";

    // He walks on north, out of the last one's reach: the panel shuts and the slot is free.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, {0.f, 0.f, 255.f}, [&] { return !Shown(w, "InfrastructurePanelUI"); }));
    EXPECT_FALSE(InfrastructureManager::Instance->ActiveInfrastructure);
}

TEST(InstallationRoad, FromTheFirstSceneHeWalksToTheCapitalsMissileSiteAndReadsALaunchersPanel) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_EQ(w->ActiveScene()->Name, "GameMainNew");
    EXPECT_FALSE(Shown(w, "InfrastructurePanelUI"));
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));

    // East past the science ministry's south side and the capital's pivot farm, to the site's
    // western launcher.
    for (const Vector3 leg : {Vector3(-125.f, 2.f, -22.f), Vector3(-85.f, 2.f, -22.f), Vector3(-45.f, 2.f, -30.f),
                              Vector3(-5.f, 2.f, -40.f)})
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, leg, [&] { return walk_to::Level(walk_to::PlayerAt(), leg) < 4.f; }));
    const Vector3 launcher = w.Find("SA2SiteHome").GetTransform().Position() + Vector3(-40.f, 0.f, 0.f);
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, launcher, [&] { return PanelNames(w, "SAM Launcher 2"); }));
    EXPECT_EQ(Line(w, "InfrastructureCTRLButtonDisplay"), "Launcher");
    EXPECT_TRUE(Shown(w, "ConnectedTextDisplay")) << "40 m from its radar";
    EXPECT_FALSE(Shown(w, "UnconnectedTextDisplay"));
    EXPECT_EQ(Line(w, "ConnectedTextDisplay"), "Linked to the radar");
}
