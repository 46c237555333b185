// The labour camp of the nation layer worked as a player works it: the overseer's page opened from
// the top bar, the coercion level set by its page, a field of each crop planted where he stands and
// listed under its crop, and a labourer picked by a tap, told to follow and sent back to work; how a
// labourer walks after the player, strolls at his work and turns away from what blocks him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "camp/FieldControl.h"
#include "camp/FieldManager.h"
#include "frame/labour_camp.h"
#include "government/HumanMotor.h"
#include "government/OverseerManager.h"
#include "government/SlaveManager.h"
#include "infantry/HumanStats.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"

namespace {

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }
void Tap(TestWorld& w, const char* name) { ui::Click(w.Find(name)); }

TestWorld AtTheCamp() {
    TestWorld w = EnterLabourCamp();
    w.Seconds(1);                                       // the start-up's slow, weightless moment
    return w;
}

TEST(Plantation, TheOverseersPageOpensFromTheTopBarAndItsCoercionPageSetsHowHardTheyAreDriven) {
    TestWorld w = AtTheCamp();
    EXPECT_FALSE(Shown(w, "OverseerUI"));
    Tap(w, "OverseerButton");
    ASSERT_TRUE(Shown(w, "OverseerUI"));
    EXPECT_TRUE(Shown(w, "OverseerMainUI"));
    EXPECT_FALSE(Shown(w, "OverseerCoercionUI"));

    struct Case {
        const char* button;
        int level;
    };
    for (const Case& c : {Case{"OverseerCoercion3Button", 2}, Case{"OverseerCoercion2Button", 1},
                          Case{"OverseerCoercion1Button", 0}}) {
        SCOPED_TRACE(c.button);
        Tap(w, "OverseerCoercionButton");
        EXPECT_TRUE(Shown(w, "OverseerCoercionUI"));
        EXPECT_FALSE(Shown(w, "OverseerMainUI"));
        Tap(w, c.button);
        EXPECT_EQ(OverseerManager::Instance->CoercionLevel, c.level);
        EXPECT_FALSE(Shown(w, "OverseerCoercionUI"));
        EXPECT_TRUE(Shown(w, "OverseerMainUI"));
    }

    // The page shuts by its own button and by the top bar's again.
    Tap(w, "OverseerBackButton");
    EXPECT_FALSE(Shown(w, "OverseerUI"));
    Tap(w, "OverseerButton");
    EXPECT_TRUE(Shown(w, "OverseerUI"));
    Tap(w, "OverseerButton");
    EXPECT_FALSE(Shown(w, "OverseerUI"));
}

// Each field button plants its crop where he stands, numbered on, and lists it under that crop
// alone; between fields he walks on a little.
TEST(Plantation, EachFieldButtonPlantsItsCropWhereHeStandsAndListsItUnderThatCrop) {
    TestWorld w = AtTheCamp();
    FieldManager& fields = *FieldManager::Instance;
    struct Case {
        const char* button;
        std::vector<ObjectRef> FieldManager::*list;
        const char* tag;
        int crop;
    };
    const Case cases[] = {{"BuildFieldButton1", &FieldManager::CottonFields, "CottonField", 1},
                          {"BuildFieldButton2", &FieldManager::TobaccoFields, "TobaccoField", 2},
                          {"BuildFieldButton3", &FieldManager::SugarFields, "SugarField", 3},
                          {"BuildFieldButton4", &FieldManager::YamsFields, "YamsField", 4}};
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(w, "OverseerButton");
        const Vector3 at = PlayerMotor::Player->GetTransform().Position();
        Tap(w, c.button);
        ++number;
        ASSERT_TRUE(fields.ActiveField);
        const Object& field = *fields.ActiveField;
        EXPECT_EQ(field.Tag, c.tag);
        EXPECT_EQ(field.GetComponent<FieldControl>()->FieldType, c.crop);
        EXPECT_EQ(field.GetComponent<FieldControl>()->FieldIdNr, number);
        EXPECT_EQ(fields.FieldIdCount, number);
        EXPECT_NEAR(field.GetTransform().Position().x, at.x, 0.05f);
        EXPECT_NEAR(field.GetTransform().Position().z, at.z, 0.05f);
        EXPECT_NEAR(field.GetTransform().EulerAngles().y, 0.f, 0.01f) << "laid out along the world's axes";
        for (const Case& other : cases) {
            const std::vector<ObjectRef>& list = fields.*other.list;
            if (other.crop == c.crop) {
                ASSERT_EQ(list.size(), 1u);
                EXPECT_EQ(list.back(), fields.ActiveField);
            } else {
                EXPECT_EQ(list.size(), other.crop < c.crop ? 1u : 0u) << other.tag;
            }
        }
        // Shut the page and walk on clear of the field just planted: the placement check keeps
        // the next one off it.
        Tap(w, "OverseerBackButton");
        w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 100.f}, 9.0);
        w.Seconds(2);
    }
    const Vector3 first = fields.CottonFields[0]->GetTransform().Position();
    const Vector3 last = fields.YamsFields[0]->GetTransform().Position();
    EXPECT_GT(glm::distance(first, last), 48.f) << "he walked on between the fields";
}

// A crop outside the four plants the one planted last, and before any field nothing at all; no
// button asks for one, so the planter is asked directly.
TEST(Plantation, AnUnknownCropPlantsTheLastOneAndBeforeAnyFieldNothing) {
    TestWorld w = AtTheCamp();
    FieldManager& fields = *FieldManager::Instance;
    fields.BuildField(0);
    w.Frames(1);
    EXPECT_FALSE(fields.ActiveField);
    EXPECT_EQ(fields.FieldIdCount, 0);
    fields.BuildField(3);
    fields.BuildField(7);
    w.Frames(1);
    ASSERT_TRUE(fields.ActiveField);
    EXPECT_EQ(fields.ActiveField->Tag, "SugarField");
    EXPECT_EQ(fields.ActiveField->GetComponent<FieldControl>()->FieldIdNr, 2);
    EXPECT_EQ(w.Count("SugarField"), 2);
}

TEST(Plantation, APickedLabourerFollowsOnTheOrderAndEveryFollowerGoesBackToWork) {
    TestWorld w = AtTheCamp();
    SlaveManager& slaves = *SlaveManager::Instance;
    HumanMotor& idris = *w.Find("LabourerIdris").GetComponent<HumanMotor>();
    HumanMotor& moussa = *w.Find("LabourerMoussa").GetComponent<HumanMotor>();

    // With nobody picked the order goes to nobody.
    Tap(w, "OverseerButton");
    Tap(w, "SlaveFollowButton");
    EXPECT_TRUE(slaves.SlavesFollowing.empty());
    Tap(w, "OverseerBackButton");

    StandBeforeTheLabourers(w);
    TapOnLabourer(w, "LabourerIdris");
    ASSERT_EQ(slaves.ActiveSlave.Get(), &idris.GetObject());
    Tap(w, "OverseerButton");
    Tap(w, "SlaveFollowButton");
    EXPECT_EQ(idris.Opmode, 1);
    Tap(w, "SlaveFollowButton");                        // told twice, listed twice
    EXPECT_EQ(slaves.SlavesFollowing.size(), 2u);
    Tap(w, "OverseerBackButton");

    TapOnLabourer(w, "LabourerMoussa");
    ASSERT_EQ(slaves.ActiveSlave.Get(), &moussa.GetObject());
    Tap(w, "OverseerButton");
    Tap(w, "SlaveFollowButton");
    EXPECT_EQ(moussa.Opmode, 1);
    ASSERT_EQ(slaves.SlavesFollowing.size(), 3u);
    EXPECT_EQ(slaves.SlavesFollowing.back().Get(), &moussa.GetObject());
    EXPECT_EQ(w.Find("LabourerAmadou").GetComponent<HumanMotor>()->Opmode, 0) << "only the picked ones follow";

    Tap(w, "StayWorkButton");
    EXPECT_EQ(idris.Opmode, 0);
    EXPECT_EQ(moussa.Opmode, 0);
    EXPECT_TRUE(slaves.SlavesFollowing.empty());
}

std::string Shows(TestWorld& w, const char* text) { return w.Find(text).GetComponent<Text>()->Value; }

// The overseer's page shows the picked labourer's name, value and loyalty as they stand, and
// nothing while nobody is picked.
TEST(Plantation, TheOverseersPageShowsThePickedLabourersSheet) {
    TestWorld w = AtTheCamp();
    Tap(w, "OverseerButton");
    EXPECT_EQ(Shows(w, "OverseerName"), "");
    EXPECT_EQ(Shows(w, "OverseerLoyalty"), "");
    Tap(w, "OverseerBackButton");

    StandBeforeTheLabourers(w);
    TapOnLabourer(w, "LabourerMoussa");
    HumanStats& sheet = *w.Find("LabourerMoussa").GetComponent<HumanStats>();
    Tap(w, "OverseerButton");
    EXPECT_EQ(Shows(w, "OverseerName"), "Moussa");
    EXPECT_EQ(Shows(w, "OverseerEstValueAmount"), "Est. Value: " + std::to_string(static_cast<int>(sheet.Value)));
    EXPECT_EQ(Shows(w, "OverseerLoyalty"), "Loyalty: " + std::to_string(static_cast<int>(sheet.Loyalty)));
    sheet.Loyalty = 61.5f;                              // a part point shows as it stands
    w.Frames(1);
    EXPECT_EQ(Shows(w, "OverseerLoyalty"), "Loyalty: 61.5");
}

// Every 30 s a labourer's sheet feels the overseer's coercion: harsh costs him a point of loyalty
// and 8 of energy, mild gains him a point of loyalty for 2 of energy.
TEST(Plantation, TheLabourersFeelTheCoercionLevelEveryThirtySeconds) {
    TestWorld w = AtTheCamp();
    const HumanStats& sheet = *w.Find("LabourerIdris").GetComponent<HumanStats>();
    const float loyalty = sheet.Loyalty, energy = sheet.Energy;
    Tap(w, "OverseerButton");
    Tap(w, "OverseerCoercionButton");
    Tap(w, "OverseerCoercion3Button");
    w.Seconds(30);                                      // the first pass, 30 s after the start
    EXPECT_FLOAT_EQ(sheet.Loyalty, loyalty - 1.f);
    EXPECT_FLOAT_EQ(sheet.Energy, energy - 8.f);
    Tap(w, "OverseerCoercionButton");
    Tap(w, "OverseerCoercion1Button");
    w.Seconds(30);
    EXPECT_FLOAT_EQ(sheet.Loyalty, loyalty);
    EXPECT_FLOAT_EQ(sheet.Energy, energy - 10.f);
}

float LevelDistance(const Vector3& a, const Vector3& b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }

// He walks off 12 m to the north (he is put there, as he would come), and waits.
void WalkOff(TestWorld& w, double seconds) {
    const Vector3 at = PlayerMotor::Player->GetTransform().Position();
    PlayerMotor::Instance->PlayerRigidbody->Teleport(at + Vector3(0.f, 0.f, 12.f), Math::Euler({0.f, 0.f, 0.f}));
    w.Seconds(seconds);
}

TEST(Plantation, AFollowerWalksAfterThePlayerAndStandsNearHimAndBackAtWorkHeStaysBehind) {
    TestWorld w = AtTheCamp();
    StandBeforeTheLabourers(w);
    TapOnLabourer(w, "LabourerIdris");
    Tap(w, "OverseerButton");
    Tap(w, "SlaveFollowButton");
    Tap(w, "OverseerBackButton");
    Object& idris = w.Find("LabourerIdris");
    const Vector3 start = idris.GetTransform().Position();

    WalkOff(w, 16);                                     // 21 m off, at about 1.6 m/s
    const Vector3 him = PlayerMotor::Player->GetTransform().Position();
    EXPECT_GT(LevelDistance(idris.GetTransform().Position(), start), 10.f) << "he walked after the player";
    EXPECT_LE(LevelDistance(idris.GetTransform().Position(), him), 3.5f);
    const Vector3 v = idris.GetComponent<Rigidbody>()->Velocity();
    EXPECT_LT(std::hypot(v.x, v.z), 0.3f) << "within 3 m he stands";
    const Vector3 facing = idris.GetTransform().Forward();
    const Vector3 toHim = him - idris.GetTransform().Position();
    EXPECT_GT(glm::dot(glm::normalize(Vector2(facing.x, facing.z)), glm::normalize(Vector2(toHim.x, toHim.z))), 0.99f)
        << "he faces the player";

    Tap(w, "OverseerButton");
    Tap(w, "StayWorkButton");
    Tap(w, "OverseerBackButton");
    const Vector3 left = idris.GetTransform().Position();
    WalkOff(w, 12);
    EXPECT_GT(LevelDistance(idris.GetTransform().Position(), PlayerMotor::Player->GetTransform().Position()), 6.f)
        << "back at work he no longer follows";
    EXPECT_LT(LevelDistance(idris.GetTransform().Position(), left), 12.f);
}

// At work a labourer walks at an idle pass by his activity: never at 0, at every pass at 1.
TEST(Plantation, ALabourerAtWorkWalksByHisActivity) {
    TestWorld w = AtTheCamp();
    for (const float activity : {0.f, 1.f}) {
        SCOPED_TRACE(activity);
        Object& man = w.Spawn("Labourer", {-120.f, 2.f, -225.f});
        man.GetComponent<HumanMotor>()->MoveActivity = activity;
        const Vector3 start = man.GetTransform().Position();
        float farthest = 0.f;
        for (int i = 0; i < 40; ++i) {
            w.Seconds(0.25);
            farthest = std::max(farthest, LevelDistance(man.GetTransform().Position(), start));
        }
        if (activity == 0.f) EXPECT_LT(farthest, 0.05f);
        else EXPECT_GT(farthest, 3.f);
        w.Kill(man);
        w.Frames(1);
    }
}

// Blocked on both sides with no turn under way, one turn starts, the way his coin says; a second
// waits a second.
TEST(Plantation, ABlockedLabourerTurnsOneWayAndTurnsAgainOnlyASecondLater) {
    TestWorld w = AtTheCamp();
    HumanMotor& body = *w.Find("LabourerAmadou").GetComponent<HumanMotor>();
    const bool left = body.LeftIfBothPositive;
    body.FrontLCollision = body.FrontRCollision = true;
    w.Frames(1);
    EXPECT_EQ(body.TurningLeft, left);
    EXPECT_EQ(body.TurningRight, !left);
    EXPECT_TRUE(body.JustChangedDirection);

    body.FrontLCollision = body.FrontRCollision = false;   // clear, then blocked on the right alone
    w.Frames(1);
    EXPECT_FALSE(body.TurningLeft || body.TurningRight);
    body.FrontRCollision = true;
    w.Seconds(0.5);
    EXPECT_FALSE(body.TurningLeft) << "no new turn within the second";
    w.Seconds(0.6);
    EXPECT_TRUE(body.TurningLeft);
}

} // namespace
