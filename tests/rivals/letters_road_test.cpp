// From the first scene by the main menu's taps into a new game: a foreign ministry's letter comes
// (no rule of the game writes one yet, so the test posts it where letters enter), its sender's
// button and flag come up on the nation layer's screen, and he taps the button and reads it.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "frame/front_road.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "rivals/DiplomacyManager.h"
#include "rivals/RoadNaviSimul.h"
#include "support/TestWorld.h"

TEST(LettersRoad, InANewGameALetterComesAndHeTapsItsButtonAndReadsIt) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_TRUE(DiplomacyManager::Instance) << "the nation layer keeps the letters";
    EXPECT_FALSE(w.Find("DiplomaticLetterButton11").ActiveInHierarchy());
    DiplomacyManager::Instance->NewDiplomaticLetter(11, "Comrades, our ships reach your port in May.");
    w.Seconds(0.5);
    const Object& button = w.Find("DiplomaticLetterButton11");
    ASSERT_TRUE(button.ActiveInHierarchy());
    EXPECT_TRUE(w.Find("DiplomaticLetterFlag11").ActiveInHierarchy());
    ASSERT_TRUE(front_road::Tap(w, "DiplomaticLetterButton11"));
    w.Seconds(0.3);
    ASSERT_TRUE(w.Find("DiplomaticLetterOpenUI").ActiveInHierarchy());
    EXPECT_EQ(w.Find("DiplomaticLetterHeadText").GetComponent<Text>()->Value, "Ministry of Foreign Affairs, Soviet Union.");
    EXPECT_EQ(w.Find("DiplomaticLetterText").GetComponent<Text>()->Value, "Comrades, our ships reach your port in May.");
    ASSERT_TRUE(front_road::Tap(w, "DiplomaticLetterButton11"));
    w.Seconds(0.3);
    EXPECT_FALSE(w.Find("DiplomaticLetterOpenUI").ActiveInHierarchy());
    EXPECT_FALSE(w.Find("DiplomaticLetterButton11").ActiveInHierarchy());
}

// The nation layer's markers travel its roads while he stays at the capital: the southern one,
// from the node below the army's checkpoint, onto the checkpoint's node or away south.
TEST(LettersRoad, InANewGameTheMarkersTravelTheRoadsFarFromHim) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    const char* markers[] = {"RoadMarkerSouth", "RoadMarkerEast", "RoadMarkerNorth"};
    std::vector<Vector3> starts;
    for (const char* name : markers) starts.push_back(w.Find(name).GetTransform().Position());
    const Object& south = w.Find("RoadMarkerSouth");
    Vector3 firstStep = starts[0];
    for (int i = 0; i < 60 && firstStep == starts[0]; ++i) {
        w.Seconds(0.25);
        firstStep = south.GetTransform().Position();
    }
    EXPECT_TRUE(firstStep == w.Find("RoadSouth07").GetTransform().Position() || firstStep == w.Find("RoadSouth09").GetTransform().Position())
        << firstStep.z;
    w.Seconds(10);
    for (std::size_t k = 0; k < std::size(markers); ++k) {
        const Object& marker = w.Find(markers[k]);
        EXPECT_NE(marker.GetTransform().Position(), starts[k]) << markers[k] << " moved";
        EXPECT_FALSE(marker.GetComponent<RoadNaviSimul>()->ForcesSpawned) << markers[k];
    }
}

// Neither is kept in a save: quit by the HUD with a letter unread and the markers on their way, and
// resumed from the load menu, the pile is empty and every marker starts where the scene puts it.
TEST(LettersRoad, AResumedGameHasNoLettersAndItsMarkersStartAfresh) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    const char* markers[] = {"RoadMarkerSouth", "RoadMarkerEast", "RoadMarkerNorth"};
    std::vector<Vector3> starts;
    for (const char* name : markers) starts.push_back(w.Find(name).GetTransform().Position());
    DiplomacyManager::Instance->NewDiplomaticLetter(10, "Unread.");
    w.Seconds(12);
    ASSERT_NE(w.Find("RoadMarkerSouth").GetTransform().Position(), starts[0]) << "on its way";
    for (const char* button : {"MenuButton", "QuitToMenuButton"}) {
        ASSERT_TRUE(front_road::Tap(w, button));
        w.Frames(1);
    }
    w.Seconds(1.5);
    ASSERT_EQ(w->ActiveScene()->Name, "StartMenu");
    for (const char* button : {"LoadGameButton", "SavedUnionGameName"}) {
        ASSERT_TRUE(front_road::Tap(w, button));
        w.Frames(1);
    }
    ASSERT_EQ(w->ActiveScene()->Name, "GameMainNew");
    w.Frames(1);
    ASSERT_TRUE(DiplomacyManager::Instance);
    EXPECT_TRUE(DiplomacyManager::Instance->LetterTexts.empty());
    EXPECT_FALSE(w.Find("DiplomaticLetterButton10").ActiveInHierarchy());
    for (std::size_t k = 0; k < std::size(markers); ++k)
        EXPECT_EQ(w.Find(markers[k]).GetTransform().Position(), starts[k]) << markers[k];
}
