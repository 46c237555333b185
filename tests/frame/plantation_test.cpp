// The labour camp of the nation layer worked as a player works it: the overseer's page opened from
// the top bar, the coercion level set by its page, a field of each crop planted where he stands and
// listed under its crop, and a labourer picked by a tap, told to follow and sent back to work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camp/FieldControl.h"
#include "camp/FieldManager.h"
#include "frame/labour_camp.h"
#include "government/HumanMotor.h"
#include "government/OverseerManager.h"
#include "government/SlaveManager.h"
#include "platform/Object.h"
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
        // Shut the page, walk on for a second and a half and stop.
        Tap(w, "OverseerBackButton");
        w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 100.f}, 1.5);
        w.Seconds(2);
    }
    const Vector3 first = fields.CottonFields[0]->GetTransform().Position();
    const Vector3 last = fields.YamsFields[0]->GetTransform().Position();
    EXPECT_GT(glm::distance(first, last), 3.f) << "he walked on between the fields";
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

} // namespace
