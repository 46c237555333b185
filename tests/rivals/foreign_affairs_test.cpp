// The foreign-affairs panel as the player uses it (tests/scenes/foreign/panel_ministry.json, with
// the nation layer's own panel): the ministry's building opens it as he walks up, and its buttons
// declare war, sign treaties and open embassies, the labels following on the panel's 1 s refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/QuickTextUI.h"
#include "frame/front_road.h"
#include "government/IntelManager.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/MinistryOfForeignAffairsUI.h"
#include "rivals/NationsUnitedManager.h"
#include "support/TestWorld.h"
#include "support/enter_fixture.h"

namespace {

using M = MinistryOfForeignAffairsManager;

constexpr const char* Fixture = "tests/scenes/foreign/panel_ministry.json";
const Vector3 AtTheBuilding{0.f, 0.05f, 45.f};            // 15 m short of its door
const Vector3 AwayFromIt{0.f, 0.05f, 0.f};                 // 60 m off

// One power's row on the panel: its buttons and labels by name, and its fields in the manager.
struct Power {
    const char* Name;
    const char* DeclareWar;
    const char* MakePeace;
    const char* Embassy;
    const char* RelationLabel;
    const char* EmbassyLabel;
    bool M::*War;
    float M::*Relation;
    bool M::*EmbassyAllowed;
    float M::*EmbassyFactor;
    const char* DelayedOffer;                              // empty: the player's declaration brings none
};

const Power Powers[] = {
    {"USA", "DeclareWarButtonBlueEmpire", "MakePeaceButtonBlueEmp", "EmbassyButtonBlueEmpire", "RelationBlueEmpire",
     "EmbassyBlueEmpire", &M::BlueEmpireWar, &M::BlueEmpireRelation, &M::BlueEmpireEmbassyAllowed,
     &M::BlueEmpireEmbassyFactor, ""},
    {"Soviet Union", "DeclareWarButtonRedEmpire", "MakePeaceButtonRedEmpire", "EmbassyButtonRedEmpire",
     "RelationRedEmpire", "EmbassyRedEmpire", &M::RedEmpireWar, &M::RedEmpireRelation, &M::RedEmpireEmbassyAllowed,
     &M::RedEmpireEmbassyFactor, ""},
    {"TUN", "DeclareWarButtonNW", "MakePeaceButtonNW", "EmbassyButtonNW", "RelationNationNW", "EmbassyNationNW",
     &M::NW_NationWar, &M::NW_NationRelation, &M::NW_NationEmbassyAllowed, &M::NW_NationEmbassyFactor, "TUN"},
    {"ALG", "DeclareWarButtonW", "MakePeaceButtonW", "EmbassyButtonW", "RelationNationW", "EmbassyNationW",
     &M::W_NationWar, &M::W_NationRelation, &M::W_NationEmbassyAllowed, &M::W_NationEmbassyFactor, "ALG"},
    {"NIR", "DeclareWarButtonSW", "MakePeaceButtonSW", "EmbassyButtonSW", "RelationNationSW", "EmbassyNationSW",
     &M::SW_NationWar, &M::SW_NationRelation, &M::SW_NationEmbassyAllowed, &M::SW_NationEmbassyFactor, "NIR"},
    {"CHA", "DeclareWarButtonSE", "MakePeaceButtonSE", "EmbassyButtonSE", "RelationNationSE", "EmbassyNationSE",
     &M::SE_NationWar, &M::SE_NationRelation, &M::SE_NationEmbassyAllowed, &M::SE_NationEmbassyFactor, "CHA"},
    {"SUD", "DeclareWarButtonE", "MakePeaceButtonE", "EmbassyButtonE", "RelationNationE", "EmbassyNationE",
     &M::E_NationWar, &M::E_NationRelation, &M::E_NationEmbassyAllowed, &M::E_NationEmbassyFactor, "SUD"},
    {"EGY", "DeclareWarButtonNE", "MakePeaceButtonNE", "EmbassyButtonNE", "RelationNationNE", "EmbassyNationNE",
     &M::NE_NationWar, &M::NE_NationRelation, &M::NE_NationEmbassyAllowed, &M::NE_NationEmbassyFactor, "EGY"},
};

const Power& PowerNamed(const std::string& name) {
    for (const Power& p : Powers)
        if (name == p.Name) return p;
    ADD_FAILURE() << "no power " << name;
    return Powers[0];
}

M& Ministry() { return *M::Instance; }

void StandAt(const Vector3& at) { PlayerMotor::Instance->PlayerRigidbody->Teleport(at, Quaternion(1.f, 0.f, 0.f, 0.f)); }

bool PanelShown() {
    return MinistryOfForeignAffairsUI::Instance && Shown(MinistryOfForeignAffairsUI::Instance->MinistryOfForeignAffairsMainUI);
}

std::string Label(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

std::string Headline() {
    const QuickTextUI* q = QuickTextUI::Instance;
    return q && Shown(q->QuickHeadlineTextDisplayUI) ? q->QuickHeadlineTextDisplay->Value : "";
}

bool Reported(const std::string& text) {
    for (const std::string& r : IntelManager::Instance->IntelTexts)
        if (r == text) return true;
    return false;
}

bool ReportedAnything(const std::string& fragment) {
    for (const std::string& r : IntelManager::Instance->IntelTexts)
        if (r.find(fragment) != std::string::npos) return true;
    return false;
}

std::string OfferText(const Power& p) {
    return std::string(p.DelayedOffer) + " is offering Peace. Ministry of Foreign Affiars is awaiting you decision.";
}

// He walks up to the building: its next check opens the panel.
TestWorld EnterPanelAtTheBuilding() {
    TestWorld w = EnterFixtureAfterBoot(Fixture);
    StandAt(AtTheBuilding);
    w.Seconds(3.1);
    EXPECT_TRUE(PanelShown()) << "the building opened the panel";
    return w;
}

int PeacekeepersNear(TestWorld& w, const char* anchor) {
    const Vector3 at = w.Find(anchor).GetTransform().Position();
    int near = 0;
    for (const Object* o : w->Objects()) {
        if (o->Name != "SoldierNU") continue;
        const Vector3 d = o->GetTransform().Position() - at;
        if (std::fabs(d.x) <= 16.5f && std::fabs(d.z) <= 16.5f) ++near;
    }
    return near;
}

TEST(ForeignAffairsPanel, TheBuildingOpensItFreshAsHeComesClosesItAsHeGoesAndBackKeepsItShutTillHeReturns) {
    TestWorld w = EnterFixtureAfterBoot(Fixture);
    w.Seconds(3.5);
    EXPECT_FALSE(PanelShown()) << "60 m from the building";
    StandAt(AtTheBuilding);
    w.Seconds(3.1);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Label(w, "RelationNationNW"), "Friendly") << "the labels written as it opens";
    EXPECT_EQ(Label(w, "EmbassyNationNW"), "No");

    ASSERT_TRUE(front_road::Tap(w, "ForeignAffairsBackButton"));
    w.Seconds(6.5);
    EXPECT_FALSE(PanelShown()) << "closed by Back while he stays";
    StandAt(AwayFromIt);
    w.Seconds(3.1);
    StandAt(AtTheBuilding);
    w.Seconds(3.1);
    EXPECT_TRUE(PanelShown()) << "open again once he has left and come back";
    StandAt(AwayFromIt);
    w.Seconds(3.1);
    EXPECT_FALSE(PanelShown()) << "closed as he walks away";
}

// Each power's label by its relation, rewritten every second while the panel shows and left alone
// while it is hidden.
TEST(ForeignAffairsPanel, TheLabelsReadTheStandingOnTheSecondsRefreshOnlyWhileShown) {
    TestWorld w = EnterPanelAtTheBuilding();
    const struct {
        float Relation;
        const char* Reads;
    } cases[] = {{-0.5f, "Hostile"}, {0.19f, "Hostile"}, {0.2f, "Opposing"}, {0.39f, "Opposing"}, {0.4f, "Neutral"},
                 {0.59f, "Neutral"}, {0.6f, "Good"},     {0.79f, "Good"},    {0.8f, "Friendly"}, {1.5f, "Friendly"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Relation);
        Ministry().NW_NationRelation = c.Relation;         // as the minute's drift leaves it
        w.Seconds(1.05);
        EXPECT_EQ(Label(w, "RelationNationNW"), c.Reads);
    }
    ASSERT_TRUE(front_road::Tap(w, "ForeignAffairsBackButton"));
    Ministry().NW_NationRelation = 0.f;
    w.Seconds(2.1);
    EXPECT_EQ(Label(w, "RelationNationNW"), "Friendly") << "a hidden panel is not rewritten";
}

// Every power's declaration by its button, its embassy open before: "War!", the embassy closed, the
// button gone. The neighbours offer peace 300 to 1200 s later; the great powers neither offer nor
// strike when the player declares.
TEST(ForeignAffairsPanel, EachDeclarationClosesTheEmbassyHidesItsButtonAndOnlyTheNeighboursOfferPeaceLater) {
    TestWorld w = EnterPanelAtTheBuilding();
    for (const Power& p : Powers) {
        SCOPED_TRACE(p.Name);
        ASSERT_TRUE(front_road::Tap(w, p.Embassy));
        ASSERT_EQ(Label(w, p.EmbassyLabel), "Yes");
        ASSERT_TRUE(front_road::Tap(w, p.DeclareWar));
        w.Frames(1);
        EXPECT_TRUE(Ministry().*p.War);
        EXPECT_EQ(Ministry().*p.Relation, 0.f);
        EXPECT_FALSE(Ministry().*p.EmbassyAllowed);
        EXPECT_EQ(Ministry().*p.EmbassyFactor, 0.f);
        EXPECT_EQ(Label(w, p.RelationLabel), "War!");
        EXPECT_EQ(Label(w, p.EmbassyLabel), "No");
        EXPECT_FALSE(w.Find(p.DeclareWar).ActiveSelf());
        EXPECT_EQ(Headline(), "War is declared!");
    }
    w.Seconds(298);
    for (const Power& p : Powers)
        if (*p.DelayedOffer) EXPECT_FALSE(Reported(OfferText(p))) << p.Name << ": not before 300 s";
    w.Seconds(904);
    for (const Power& p : Powers) {
        SCOPED_TRACE(p.Name);
        if (*p.DelayedOffer) {
            EXPECT_TRUE(Reported(OfferText(p)));
            EXPECT_TRUE(w.Find(p.MakePeace).ActiveSelf());
        }
    }
    EXPECT_FALSE(Reported("USA is offering Peace. Ministry of Foreign Affiars is awaiting you decision."));
    EXPECT_FALSE(Reported("The Soviet Union is offering Peace. Ministry of Foreign Affiars is awaiting you decision."));
    EXPECT_FALSE(ReportedAnything("bombed")) << "the USA strikes only on its own declaration";
}

// A treaty by the offer's button: a quarter added to the relation, the buttons swapped, and for a
// neighbour nine peacekeepers at its border anchor; two treaties bring two groups.
TEST(ForeignAffairsPanel, ATreatyAddsAQuarterSwapsTheButtonsAndBringsPeacekeepersToThatNeighboursBorder) {
    TestWorld w = EnterPanelAtTheBuilding();
    for (const char* name : {"TUN", "ALG", "USA"}) ASSERT_TRUE(front_road::Tap(w, PowerNamed(name).DeclareWar));
    Ministry().BlueEmpireRelation = 0.9f;                  // the USA warm enough to offer in the minute's step
    for (int minute = 0; minute < 40 && !w.Find("MakePeaceButtonBlueEmp").ActiveSelf(); ++minute) w.Seconds(60);
    w.Seconds(1200);
    for (const char* name : {"TUN", "ALG", "USA"}) ASSERT_TRUE(w.Find(PowerNamed(name).MakePeace).ActiveSelf()) << name;

    const struct {
        const char* Name;
        float Before, After;
        const char* Reads;
        const char* Anchor;
        int PeacekeepersThere;
        int PeacekeepersInAll;
    } treaties[] = {
        {"TUN", 0.31f, 0.56f, "Neutral", "BorderTUN", 9, 9},
        {"ALG", -0.2f, 0.05f, "Hostile", "BorderALG", 9, 18},
        {"USA", 0.9f, 1.15f, "Friendly", "BorderTUN", 9, 18},   // a great power's treaty brings nobody
    };
    for (const auto& t : treaties) {
        SCOPED_TRACE(t.Name);
        const Power& p = PowerNamed(t.Name);
        Ministry().*p.Relation = t.Before;
        ASSERT_TRUE(front_road::Tap(w, p.MakePeace));
        w.Frames(1);
        EXPECT_FALSE(Ministry().*p.War);
        EXPECT_FLOAT_EQ(Ministry().*p.Relation, t.After) << "no clamp at the treaty";
        EXPECT_EQ(Headline(), "Peace Treaty is signed!");
        w.Seconds(1.05);                                   // the labels were written before the quarter came
        EXPECT_EQ(Label(w, p.RelationLabel), t.Reads);
        EXPECT_TRUE(w.Find(p.DeclareWar).ActiveSelf());
        EXPECT_FALSE(w.Find(p.MakePeace).ActiveSelf());
        EXPECT_EQ(PeacekeepersNear(w, t.Anchor), t.PeacekeepersThere);
        EXPECT_EQ(w.Count("SoldierNU"), t.PeacekeepersInAll);
    }
    EXPECT_TRUE(Reported("Nations United (N.U.) Peace Keepers have been deployed to monitor the border region!"));
}

// An embassy opens and closes by its button, biasing that power's drift by 0.005 while open; at
// war the button does nothing.
TEST(ForeignAffairsPanel, AnEmbassyOpensAndClosesByItsButtonButNotWhileAtWar) {
    TestWorld w = EnterPanelAtTheBuilding();
    for (const Power& p : Powers) {
        SCOPED_TRACE(p.Name);
        ASSERT_TRUE(front_road::Tap(w, p.Embassy));
        EXPECT_TRUE(Ministry().*p.EmbassyAllowed);
        EXPECT_FLOAT_EQ(Ministry().*p.EmbassyFactor, 0.005f);
        EXPECT_EQ(Label(w, p.EmbassyLabel), "Yes");
        ASSERT_TRUE(front_road::Tap(w, p.Embassy));
        EXPECT_FALSE(Ministry().*p.EmbassyAllowed);
        EXPECT_EQ(Ministry().*p.EmbassyFactor, 0.f);
        EXPECT_EQ(Label(w, p.EmbassyLabel), "No");
    }
    const Power& tun = PowerNamed("TUN");
    ASSERT_TRUE(front_road::Tap(w, tun.DeclareWar));
    ASSERT_TRUE(front_road::Tap(w, tun.Embassy));
    EXPECT_FALSE(Ministry().NW_NationEmbassyAllowed) << "no embassy with a power at war";
    EXPECT_EQ(Ministry().NW_NationEmbassyFactor, 0.f);
    EXPECT_EQ(Label(w, tun.EmbassyLabel), "No");
}

} // namespace
