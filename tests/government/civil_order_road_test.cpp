// Civil order on a new Soviet game's own road, by taps and sticks from the first scene: the
// townsman east of the start place touched, his passport opened, the police called on him from the
// panel and an officer of the station beside him arresting him; then the shopkeeper by him
// recruited by the panel's button.
#include <gtest/gtest.h>

#include "government/CivilianManager.h"
#include "government/PoliceManager.h"
#include "government/PrisonManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "support/TestWorld.h"
#include "frame/rebel_sentry.h"
#include "frame/walk_to.h"
#include "infantry/citizen_field.h"

namespace {

void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

// With the run's seed 1 the rebels' first passes draw the station's officers away south-east
// before he calls them; this run's keep them in town.
TestWorld NewSovietGame() {
    TestWorld w = TestWorld::Empty({.Seed = 3});
    w->StartIn("StartMenu");
    w.Frames(1);
    Tap(w, "NewGameButton");
    Tap(w, "ConfirmBranchButton");
    Tap(w, "JoinArmyButton");
    w.Frames(2);
    EXPECT_EQ(w->ActiveScene() ? w->ActiveScene()->Name : "", "GameMainNew");
    return w;
}

} // namespace

TEST(CivilOrderRoad, ATouchedTownsmanIsArrestedByTheCalledPoliceAndTheShopkeeperRecruited) {
    TestWorld w = NewSovietGame();
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));
    // East past the parked car to the townsman's corner: north of the car, then down to him; a
    // passer-by or a police car on its rounds may stand on the corner itself.
    for (const Vector3 leg : {Vector3(-60, 2, -30), Vector3(-32, 2, -92)}) {
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, leg, [&] { return walk_to::Level(walk_to::PlayerAt(), leg) < 3.f; }));
    }
    SoldierMotor& townsman = *w.Find("TownsmanAtStart").GetComponent<SoldierMotor>();
    ASSERT_NO_FATAL_FAILURE(Face(w, townsman.GetTransform().Position()));
    w.Seconds(4.5);                            // the near check shows his touch collider
    ASSERT_TRUE(townsman.NearPlayer);
    TapOn(w, townsman);
    ASSERT_TRUE(Shown(w, "PassportCheckUI"));
    EXPECT_FALSE(Shown(w, "FormationCreateButton"));
    Tap(w, "PassportButton");
    ASSERT_TRUE(Shown(w, "PassportOpenUI"));
    EXPECT_EQ(w.Find("PassportName").GetComponent<Text>()->Value, townsman.Name);
    EXPECT_EQ(w.Find("PassportAddress").GetComponent<Text>()->Value, "QuelmiraCity");

    Tap(w, "CallPoliceButton");
    ASSERT_FALSE(PoliceManager::Instance->PoliceOfficersInPlayerArea.empty()) << "the station's officers answer";
    for (int i = 0; i < 120 && !townsman.InPrison; ++i) w.Seconds(0.5);
    ASSERT_TRUE(townsman.InPrison);
    EXPECT_EQ(PrisonManager::Instance->PrisonerCountTotal, 1);
    EXPECT_LT(glm::distance(townsman.GetTransform().Position(), w.Find("Block0Cell0").GetTransform().Position()), 2.f);

    SoldierMotor& keeper = *w.Find("ShopKeeperAtStart").GetComponent<SoldierMotor>();
    const ObjectRef keeperObject(&keeper.GetObject());
    // The officers stay about the townsman's spot, between him and the keeper: he goes round them,
    // south and then east, to stand before the keeper's counter.
    for (const Vector3 leg : {Vector3(-32, 2, -102), Vector3(-22, 2, -101)}) {
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, leg, [&] { return walk_to::Level(walk_to::PlayerAt(), leg) < 1.5f; }));
    }
    ASSERT_NO_FATAL_FAILURE(Face(w, keeper.GetTransform().Position()));
    w.Seconds(10);                             // the panels closed
    TapOn(w, keeper);
    ASSERT_TRUE(Shown(w, "PassportCheckUI"));
    ASSERT_EQ(CivilianManager::Instance->ActiveCitizenMain.Get(), keeperObject.Get());
    for (int press = 0; press < 20 && keeperObject; ++press) Tap(w, "RecruitButton");
    EXPECT_FALSE(keeperObject) << "one press in four recruits him";
}
