// The side tunes: the one the last run played opens the next, a change of side swaps them, the
// fade-out; and the car-radio slot that the music manager frees once the car's music is over.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "frame/MusicManager.h"
#include "platform/AudioSource.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// What every run makes of the first scene, whether it goes on to the splash or straight to a scene.
MusicManager& StartRun(TestWorld& w) {
    // A load failure is recorded without ending the helper: gtest's ASSERT macros need a void
    // function, and this one has to return a reference.
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
    } catch (const DataError& e) {
        ADD_FAILURE() << "the first scene failed: " << e.what();
    }
    // Callers get a reference, so when the scene brought no music a bare MusicManager is made for
    // them, after the failure is recorded.
    if (!MusicManager::Instance) {
        ADD_FAILURE() << "the first scene holds the music";
        return *w.GetWorld().CreateObject("missing music").AddComponent<MusicManager>();
    }
    return *MusicManager::Instance;
}

AudioSource& Source(const MusicManager& music) { return *music.MusicAudioSource; }

// Checks the clip, the two side flags and the stored side together, so they cannot drift apart.
// The stored side is 1 for Finnish and 2 for Soviet.
void ExpectTune(const MusicManager& music, bool finnish) {
    const AudioSource& source = *music.MusicAudioSource;
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Clip, finnish ? music.SakkijarvenPolka : music.SovietAnthemInstrumental);
    EXPECT_EQ(music.FinnishMusicPlaying, finnish);
    EXPECT_EQ(music.SovietMusicPlaying, !finnish);
    EXPECT_EQ(Prefs::GetInt("LastFaction"), finnish ? 1 : 2);
}

// The process id in the name keeps test processes running side by side off each other's store, and
// the constructor clears a leftover from an earlier run.
struct StoreFile {
    fs::path Path = fs::temp_directory_path() / ("frontline_music_" + std::to_string(getpid()) + ".sqlite");
    StoreFile() { fs::remove(Path); }
    ~StoreFile() {
        // The store is closed before its file is deleted; the journal is SQLite's own side file
        // and may not exist, which remove accepts.
        Prefs::Close();
        fs::remove(Path);
        fs::remove(Path.string() + "-journal");
    }
};

TEST(Music, ARunOpensWithTheTuneOfTheSideLastPlayedAndTheSovietOneByDefault) {
    struct Case {
        const char* What;
        int Stored;                          // 0: no key
        bool Finnish;
    };
    // A stored 7 matches neither side, so the run opens with the Soviet tune and ExpectTune then
    // finds the key rewritten to 2.
    for (const Case& c : {Case{"first run", 0, false}, Case{"Finnish last", 1, true}, Case{"Soviet last", 2, false},
                          Case{"unknown side", 7, false}}) {
        SCOPED_TRACE(c.What);
        TestWorld w = TestWorld::Empty();
        if (c.Stored) Prefs::SetInt("LastFaction", c.Stored);
        MusicManager& music = StartRun(w);
        ASSERT_TRUE(music.MusicAudioSource);
        ExpectTune(music, c.Finnish);
        // Two null clips would compare equal in ExpectTune, so the wiring is checked separately.
        EXPECT_TRUE(music.SakkijarvenPolka && music.SovietAnthemInstrumental) << "both tunes are wired";
    }
}

TEST(Music, ChangingSidesSwapsTheTuneAndTheNextRunOpensWithTheNewOne) {
    // Declared before the worlds so that it is destroyed after them, and the same file carries the
    // side from run to run.
    StoreFile file;
    {
        TestWorld w = TestWorld::Empty();
        // Opened before the first scene loads, because the opening tune depends on the stored
        // LastFaction.
        ASSERT_TRUE(Prefs::Open(file.Path.string()));
        MusicManager& music = StartRun(w);
        // Playing past one second first makes the later reading below 0.1 s prove a restart.
        w.Seconds(2);
        ASSERT_GT(Source(music).PlaybackTime(), 1.f);
        music.FinnishFactionMusic();
        ExpectTune(music, true);
        w.Frames(1);
        EXPECT_LT(Source(music).PlaybackTime(), 0.1f) << "the Finnish tune starts from its beginning";
    }
    {
        TestWorld w = TestWorld::Empty();
        ASSERT_TRUE(Prefs::Open(file.Path.string()));
        MusicManager& music = StartRun(w);
        ExpectTune(music, true);
        music.SovietFactionMusic();
        ExpectTune(music, false);
    }
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(Prefs::Open(file.Path.string()));
    ExpectTune(StartRun(w), false);
}

TEST(Music, TheFadeTakesATenthOffEveryHalfSecondAndStopsTheMusicOnceBelowAThousandth) {
    TestWorld w = TestWorld::Empty();
    MusicManager& music = StartRun(w);
    AudioSource& source = Source(music);
    source.Loop = true;                      // outlasts the fade
    music.SovietFactionMusic();
    ASSERT_TRUE(music.StartRoutine("VolumeFadeDown"));
    // One step has run by 0.6 s. Each step takes a tenth of the current volume, so the next would
    // give 0.81, not 0.8.
    w.Seconds(0.6);
    EXPECT_NEAR(source.Volume, 0.9f, 1e-5f);
    w.Seconds(32.3);                         // 65 steps: 0.9^65 is still above a thousandth
    EXPECT_GE(source.Volume, 0.001f);
    EXPECT_TRUE(source.IsPlaying());
    // Now at 33.1 s, just past step 66 at 33 s: 0.9^66 is about 0.00096, the first value below the
    // limit.
    w.Seconds(0.2);
    EXPECT_LT(source.Volume, 0.001f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(music.IsRoutineRunning("VolumeFadeDown"));
}

TEST(Music, TheCarRadioSlotIsFreedAtTheNextFiveSecondCheckOnceTheCarsMusicIsOver) {
    for (bool carGoes : {true, false}) {
        SCOPED_TRACE(carGoes ? "the car is destroyed" : "the car's music plays out");
        TestWorld w = TestWorld::Empty();
        MusicManager& music = StartRun(w);
        Object& car = w->CreateObject("Car");
        AudioSource& speaker = *car.AddComponent<AudioSource>();
        speaker.Clip = music.SovietAnthemInstrumental;     // about 8 s
        // Looping leaves destruction as the only end of the music; unlooped, the clip started at
        // 0.5 s runs out at about 8.5 s.
        speaker.Loop = carGoes;
        // The half second keeps the later readings, at 5.5, 9.5 and 10.5 s, clear of the checks at
        // 5 and 10 s.
        w.Seconds(0.5);
        speaker.Play();
        music.CarSpeakerMusicPlaying = true;                // as the road traffic takes the slot
        music.CarMusicAudioSource = &speaker;

        w.Seconds(5);                                       // past the check at 5 s
        EXPECT_TRUE(music.CarSpeakerMusicPlaying) << "the radio still plays";
        EXPECT_TRUE(music.CarMusicAudioSource);
        if (carGoes) w.Kill(car);
        w.Seconds(4);                                       // over, but not yet checked
        EXPECT_TRUE(music.CarSpeakerMusicPlaying);
        w.Seconds(1);                                       // the check at 10 s
        EXPECT_FALSE(music.CarSpeakerMusicPlaying);
        EXPECT_FALSE(music.CarMusicAudioSource);
    }
}

} // namespace
