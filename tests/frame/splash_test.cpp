// The road into the game: the splash that opens every run on the English main menu and restores
// the stored volume, the language buttons that reopen the menu in another language, and the scaler
// that fits the interface to the screen's shape.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "frame/GameManager.h"
#include "platform/AudioListener.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// With no active scene this gives an empty string, so a failed start shows up as a wrong name in
// the caller's check instead of a null dereference.
std::string SceneName(TestWorld& w) {
    const SceneInfo* scene = w->ActiveScene();
    return scene ? scene->Name : "";
}

// The application as it starts: the first scene whole, then the frame in which the splash's load
// happens.
void StartApplication(TestWorld& w) {
    // A DataError becomes a test failure carrying its text; ADD_FAILURE does not return, so the
    // frames below still run.
    try {
        w->StartIn("");
    } catch (const DataError& e) {
        ADD_FAILURE() << "starting failed: " << e.what();
    }
    w.Frames(2);
}

// A settings file that outlives one world, as the user's does between runs.
struct StoreFile {
    // The process id keeps test processes running side by side from sharing one file.
    fs::path Path = fs::temp_directory_path() / ("frontline_splash_" + std::to_string(getpid()) + ".sqlite");
    // A file left by an earlier process with the same id would bring its old settings into the
    // test.
    StoreFile() { fs::remove(Path); }
    ~StoreFile() {
        // The store is closed before its file is deleted; the journal is the side file SQLite may
        // leave next to a database.
        Prefs::Close();
        fs::remove(Path);
        fs::remove(Path.string() + "-journal");
    }
};

TEST(Splash, EveryRunOpensTheEnglishMainMenuWhateverLanguageWasStored) {
    // 0 stands for a first run: nothing is written, so the splash meets no stored language at all.
    for (int stored : {0, 1, 2, 5}) {
        SCOPED_TRACE(stored ? "stored language " + std::to_string(stored) : "no stored language");
        TestWorld w = TestWorld::Empty();
        if (stored) Prefs::SetInt("Language", stored);
        StartApplication(w);
        EXPECT_EQ(SceneName(w), "StartMenu");
        EXPECT_EQ(w.TryFind("SplashScreen"), nullptr) << "the splash goes with the first scene";
        ASSERT_NE(GameManager::Instance, nullptr);
        // 1 is English, so a stored 5 must be replaced both in the running game and in the
        // settings.
        EXPECT_EQ(GameManager::Instance->Language, 1);
        EXPECT_EQ(Prefs::GetInt("Language"), 1);
        EXPECT_EQ(Prefs::GetInt("LanguageSet"), 1);
    }
}

TEST(Splash, RestoresTheVolumeOnlyOnceTheSettingsHaveSetIt) {
    // Set tells whether the flag is written at all, SetFlag which value it gets. The volume itself
    // is stored in every case.
    struct Case {
        const char* What;
        bool Set;
        int SetFlag;
        float Stored;
        float Expected;
    };
    // The last two cases store 0 but expect 1, so a restore that ignored the flag would show as
    // silence. The first case proves that 0 is a valid volume when the flag is 1.
    for (const Case& c : {Case{"stored silent", true, 1, 0.f, 0.f}, Case{"stored low", true, 1, 0.35f, 0.35f},
                          Case{"never set", false, 0, 0.f, 1.f}, Case{"flag not 1", true, 2, 0.f, 1.f}}) {
        SCOPED_TRACE(c.What);
        TestWorld w = TestWorld::Empty();
        Prefs::SetFloat("AudioListenerVolume", c.Stored);
        if (c.Set) Prefs::SetInt("AudioListenerVolumeSet", c.SetFlag);
        StartApplication(w);
        EXPECT_FLOAT_EQ(AudioListener::Volume(), c.Expected);
    }
}

TEST(LanguageMenu, EachButtonStoresItsLanguageAndOpensTheMenuInIt) {
    struct Case {
        const char* Button;
        int Language;
        const char* Scene;
    };
    for (const Case& c : {Case{"EnglishButton", 1, "StartMenu"}, Case{"RussianButton", 2, "StartMenuRUS"},
                          Case{"SpanishButton", 3, "StartMenuESP"}, Case{"GermanButton", 4, "StartMenuGER"},
                          Case{"FinnishButton", 5, "StartMenuFIN"}}) {
        SCOPED_TRACE(c.Button);
        TestWorld w = TestWorld::Empty();
        StartApplication(w);
        // The start has already set this flag to 1, so it is removed to prove that the click
        // writes it. For English it is the telling check, as scene and language are the same
        // before and after the click.
        Prefs::DeleteKey("LanguageSet");
        ui::Click(w.Find(c.Button));
        w.Frames(2);
        EXPECT_EQ(SceneName(w), c.Scene);
        EXPECT_EQ(GameManager::Instance->Language, c.Language);
        EXPECT_EQ(Prefs::GetInt("Language"), c.Language);
        EXPECT_EQ(Prefs::GetInt("LanguageSet"), 1);
    }
}

TEST(LanguageMenu, FinnishIsWrittenToTheSettingsAndLastsUntilTheNextStart) {
    // Declared before both worlds and so destroyed after them: the file goes only when no world is
    // left.
    StoreFile file;
    {
        // The inner block ends this world before the next one is made, as one run ends before
        // another begins.
        TestWorld w = TestWorld::Empty();
        ASSERT_TRUE(Prefs::Open(file.Path.string()));
        StartApplication(w);
        ui::Click(w.Find("FinnishButton"));
        w.Frames(2);
        EXPECT_EQ(SceneName(w), "StartMenuFIN");
    }
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(Prefs::Open(file.Path.string()));
    // Read before StartApplication, because the start puts the language back to 1 and would wipe
    // out the 5.
    EXPECT_EQ(Prefs::GetInt("Language"), 5) << "the choice reached the file without a quit";
    StartApplication(w);
    EXPECT_EQ(SceneName(w), "StartMenu");
    EXPECT_EQ(GameManager::Instance->Language, 1);
}

TEST(ScreenScaling, WideScreensFollowTheHeightAndUpToThreeByTwoTheWidth) {
    struct Case {
        int Width, Height;
        float Match;
    };
    // A match of 1 follows the height, 0 the width. The limit is 3:2 itself: 1500 x 1000 and 1440
    // x 960 are exactly 1.5 and still give 0, while 1601 x 1067 is about 1.5005 and already gives
    // 1.
    for (const Case& c : {Case{1920, 1080, 1.f}, Case{2400, 1080, 1.f}, Case{1601, 1067, 1.f}, Case{1500, 1000, 0.f},
                          Case{1440, 960, 0.f}, Case{1024, 768, 0.f}, Case{1080, 1920, 0.f}}) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        // The size is set before the scene loads, and no frame is stepped before the check, so the
        // blend must be chosen while loading.
        Application::SetScreenSize(c.Width, c.Height);
        TestWorld w = TestWorld::Load("tests/scenes/frame/splash_scaler.json");
        EXPECT_FLOAT_EQ(w.Find("Canvas").GetComponent<Canvas>()->MatchWidthOrHeight, c.Match);
    }
}

TEST(ScreenScaling, TheSliderSetsTheBlendByHand) {
    TestWorld w = TestWorld::Load("tests/scenes/frame/splash_scaler.json");
    // Held by reference, so the check after the tap reads the canvas's current value.
    const Canvas& canvas = *w.Find("Canvas").GetComponent<Canvas>();
    // Starting from 1 means that the 0.5 below has to come from the slider.
    ASSERT_FLOAT_EQ(canvas.MatchWidthOrHeight, 1.f);          // 1280 x 720
    // A tap on the slider's middle must give the middle blend, 0.5; the tolerance of 0.01 allows
    // for a slightly uneven hit.
    ui::Tap(ui::Center(w.Find("ScalingSlider")));
    EXPECT_NEAR(canvas.MatchWidthOrHeight, 0.5f, 0.01f);
    EXPECT_TRUE(w.Logged("screen scaling"));
}

} // namespace
