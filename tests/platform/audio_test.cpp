// Audio: clips from files, sources on the game clock headless, culling, and the mix itself heard
// through OpenAL's loopback device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/AudioClip.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/sdl/AlDevice.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// A path of this test process's own under the temporary folder: ctest runs tests side by side.
fs::path Scratch(const std::string& name) {
    return fs::path(testing::TempDir()) / ("frontline_" + std::to_string(getpid()) + "_" + name);
}

// A WAV file of a sine tone, written by hand so the test knows every sample.
void WriteTone(const fs::path& file, float seconds, int channels = 1, int bits = 16, int rate = 22050) {
    // Half a second at 22050 Hz gives 11025 frames; a part of a frame is cut off.
    const int frames = static_cast<int>(seconds * static_cast<float>(rate));
    std::vector<uint8_t> data;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            // Each channel gets the same value, swinging between -0.5 and 0.5. The product is a
            // double before it meets the rate, so the division is not an integer one.
            const double v = 0.5 * std::sin(2.0 * 3.14159265 * 440.0 * i / rate);
            if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so this tone runs from 64 to
                // 191.
                data.push_back(static_cast<uint8_t>(128 + v * 127));
            } else {
                // 16-bit samples are signed and stored low byte first. Every depth but 8 takes
                // this branch, so a 24-bit file differs from a 16-bit one in its header only.
                const int16_t s = static_cast<int16_t>(v * 32767);
                data.push_back(static_cast<uint8_t>(s & 0xff));
                data.push_back(static_cast<uint8_t>((s >> 8) & 0xff));
            }
        }
    std::ofstream out(file, std::ios::binary);
    // Both helpers write the number as it lies in memory, which is RIFF's order on a little-endian
    // machine.
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of
    // the data chunk's head make 36, then the samples.
    u32(static_cast<uint32_t>(36 + data.size()));
    out.write("WAVEfmt ", 8);
    // The format chunk's body is 16 bytes long, and the 1 after it means plain PCM.
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 16-bit mono at 22050 Hz gives 44100 and 2.
    u32(static_cast<uint32_t>(rate * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    out.write("data", 4);
    u32(static_cast<uint32_t>(data.size()));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// A data folder of its own with a half-second tone and a one-second loop.
TestWorld::Options Sounds() {
    // Static, so the files are written once, at the first call, and every later world of this
    // process reads the same folder.
    static const fs::path dir = [] {
        const fs::path d = Scratch("audio_data");
        fs::create_directories(d / "sounds");
        WriteTone(d / "sounds" / "half.wav", 0.5f);
        WriteTone(d / "sounds" / "second.wav", 1.f);
        WriteTone(d / "sounds" / "stereo8.wav", 0.25f, 2, 8, 11025);
        std::ofstream(d / "sounds" / "text.wav") << "this is not a sound";
        WriteTone(d / "sounds" / "wide.wav", 0.1f, 1, 24);
        return d;
    }();
    return {.DataDir = dir.string()};
}

// The source comes back silent and with its clip set by name only; callers set loop, pitch or
// priority before they play it.
AudioSource& AddSource(TestWorld& w, const char* clip, Vector3 at = Vector3(0.f)) {
    Object& o = w->CreateObject(std::string("Speaker ") + clip);
    o.GetTransform().SetPosition(at);
    auto& s = *o.AddComponent<AudioSource>();
    s.Clip.Name = clip;
    return s;
}

// --- clips ---------------------------------------------------------------------------------------

TEST(AudioClips, WavFilesLoadWithTheirLengthAndBadOnesSayWhy) {
    TestWorld w = TestWorld::Empty(Sounds());
    auto half = AudioClip::Get("half");
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->Length(), 0.5f, 1e-4f);
    EXPECT_EQ(half->Channels, 1);
    auto stereo = AudioClip::Get("stereo8");
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->Channels, 2);
    EXPECT_NEAR(stereo->Length(), 0.25f, 1e-3f);
    // Stereo samples interleave, so index 20 is the left sample of frame 10, about 9705 here. One
    // 8-bit step is 256 in 16-bit units, so 400 leaves room for the truncated byte.
    EXPECT_NEAR(stereo->Samples[2 * 10], 32767.f * 0.5f * std::sin(2 * 3.14159265 * 440 * 10 / 11025.0), 400.f)
        << "8-bit samples widen to 16";

    // A clip that cannot be loaded comes back null, and the reason is found in the log alone.
    EXPECT_EQ(AudioClip::Get("text"), nullptr);
    EXPECT_TRUE(w.Logged("text.wav not a WAV file"));
    EXPECT_EQ(AudioClip::Get("wide"), nullptr);
    EXPECT_TRUE(w.Logged("wide.wav is 24-bit"));
    EXPECT_EQ(AudioClip::Get("nosuch"), nullptr);
    EXPECT_TRUE(w.Logged("sound clip \"nosuch\" not found"));
}

TEST(AudioClips, TheGamesOwnSoundsAreShortMonoClips) {
    // Without Sounds() the world reads the game's own data folder, not the tones written above.
    TestWorld w = TestWorld::Empty();
    for (const char* name : {"shot", "footstep", "bugle", "explosion", "engine_hum"}) {
        auto clip = AudioClip::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->Channels, 1) << name;
        EXPECT_EQ(clip->SampleRate, 22050) << name;
        EXPECT_GT(clip->Length(), 0.1f) << name;
        EXPECT_LT(clip->Length(), 5.f) << name;
    }
}

// --- headless: the same state on the game clock --------------------------------------------------

TEST(AudioHeadless, AOneShotPlaysUntilItsLengthHasPassedAtItsPitch) {
    // Pitch divides the playing time: the half-second clip lasts 0.5 s at pitch 1, 0.25 s at 2 and
    // 1 s at 0.5. Both times count from the start, 0.05 s to either side of the end.
    struct Case {
        float Pitch;
        double StillPlaying, Over;
    };
    for (const Case c : {Case{1.f, 0.45, 0.55}, Case{2.f, 0.2, 0.3}, Case{0.5f, 0.95, 1.05}}) {
        TestWorld w = TestWorld::Empty(Sounds());
        // The source's own clip is the longer one, so an end timed by it instead of by the
        // one-shot's clip would fail the second check.
        AudioSource& s = AddSource(w, "second");
        s.Pitch = c.Pitch;
        s.PlayOneShot({"half"});
        EXPECT_TRUE(s.IsPlaying());
        w.Seconds(c.StillPlaying);
        EXPECT_TRUE(s.IsPlaying()) << "pitch " << c.Pitch;
        w.Seconds(c.Over - c.StillPlaying);
        EXPECT_FALSE(s.IsPlaying()) << "pitch " << c.Pitch;
    }
}

// One-shots started in the same frame keep time together; a later one keeps its own.
TEST(AudioHeadless, ASourceSoundsUntilItsLastOneShotHasEnded) {
    struct Shot {
        const char* Clip;
        double After;                        // seconds after the one before
    };
    struct Case {
        const char* Name;
        std::vector<Shot> Shots;
        double StillPlaying, Over;           // seconds after the last shot
    };
    // In the last case the long clip starts at 0 and ends at 1.0, while the short ones start at
    // 0.2 and end at 0.7. The long one therefore decides, 0.8 s after the last shot, between 0.75
    // and 0.85.
    const Case cases[] = {
        {"the same clip twice at once", {{"half", 0}, {"half", 0}}, 0.45, 0.55},
        {"a short and a long clip at once", {{"half", 0}, {"second", 0}, {"half", 0}}, 0.95, 1.05},
        {"the same clip again later", {{"half", 0}, {"half", 0}, {"half", 0.3}}, 0.45, 0.55},
        {"a long clip then a short one later", {{"second", 0}, {"half", 0.2}, {"half", 0}}, 0.75, 0.85},
    };
    for (const Case& c : cases) {
        TestWorld w = TestWorld::Empty(Sounds());
        AudioSource& s = AddSource(w, "second");
        for (const Shot& shot : c.Shots) {
            // No wait means no frame in between, so those shots start together.
            if (shot.After > 0) w.Seconds(shot.After);
            s.PlayOneShot({shot.Clip});
        }
        w.Seconds(c.StillPlaying);
        EXPECT_TRUE(s.IsPlaying()) << c.Name;
        w.Seconds(c.Over - c.StillPlaying);
        EXPECT_FALSE(s.IsPlaying()) << c.Name;
    }
}

TEST(AudioHeadless, LoopsGoOnAndPausingHoldsTheirTime) {
    TestWorld w = TestWorld::Empty(Sounds());
    AudioSource& s = AddSource(w, "half");
    s.Loop = true;
    s.Play();
    // 2.1 s is four rounds of 0.5 s and 0.1 s over; the tolerance allows for time that passes in
    // whole frames.
    w.Seconds(2.1);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.PlaybackTime(), 0.1f, 0.04f) << "wrapped four times";
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    w.Seconds(1.0);
    EXPECT_NEAR(s.PlaybackTime(), 0.1f, 0.04f);
    s.UnPause();
    // It resumes at 0.1 s with 0.4 s to go: still sounding after 0.35 s, over after another 0.1 s.
    s.Loop = false;
    w.Seconds(0.35);
    EXPECT_TRUE(s.IsPlaying());
    w.Seconds(0.1);
    EXPECT_FALSE(s.IsPlaying()) << "no longer looping, it ends at the clip's end";
}

TEST(AudioHeadless, TheListenersPauseFreezesEverySourceAndItsVolumeIsKept) {
    TestWorld w = TestWorld::Empty(Sounds());
    AudioSource& s = AddSource(w, "half");
    s.Play();
    AudioListener::SetPaused(true);
    // Twice the clip's length passes while paused. Had that time counted, the source would have
    // ended before the check that follows the resume.
    w.Seconds(1.0);
    EXPECT_NEAR(s.PlaybackTime(), 0.f, 1e-6f);
    AudioListener::SetPaused(false);
    w.Seconds(0.45);
    EXPECT_TRUE(s.IsPlaying());
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.25f);
    // Volume is clamped, so 3 reads back as 1.
    AudioListener::SetVolume(3.f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.f);
}

TEST(AudioHeadless, ASwitchedOffSourceStopsAndWillNotStart) {
    TestWorld w = TestWorld::Empty(Sounds());
    AudioSource& s = AddSource(w, "second");
    s.Play();
    s.PlayOneShot({"half"});
    // Disabling silences both the source's own clip and the one-shot running beside it.
    s.SetEnabled(false);
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    EXPECT_FALSE(s.IsPlaying()) << "a disabled source refuses to play";
    s.SetEnabled(true);
    s.Play();
    s.GetObject().SetActive(false);
    EXPECT_FALSE(s.IsPlaying());

    AudioSource& music = AddSource(w, "second");
    // Switched off first, so that the flag is already set when the object comes on; that moment is
    // what starts it.
    music.GetObject().SetActive(false);
    music.PlayOnAwake = true;
    music.GetObject().SetActive(true);
    EXPECT_TRUE(music.IsPlaying()) << "play on awake starts it as it is switched on";
}

TEST(AudioCulling, BeyondTheMixersShareTheLeastImportantThenTheQuietestAreCulled) {
    TestWorld w = TestWorld::Empty(Sounds());
    std::vector<AudioSource*> sources;
    // Eight more than can be heard, so eight must be culled each time. Source i stands 2 + i
    // metres away, which makes a higher index a quieter one.
    for (int i = 0; i < AudioSystem::MaxAudibleSources + 8; ++i) {
        AudioSource& s = AddSource(w, "second", {0, 0, 2.f + static_cast<float>(i)});
        s.Positional = true;
        s.Loop = true;
        s.Priority = i < 8 ? 200 : 128;      // the first eight matter least, though nearest
        s.Play();
        sources.push_back(&s);
    }
    w.Frames(1);
    for (int i = 0; i < static_cast<int>(sources.size()); ++i) EXPECT_EQ(sources[i]->IsCulled(), i < 8) << i;
    for (AudioSource* s : sources) s->Priority = 128;
    // Culling is settled in the world's frame, so each change of priority or playing state needs a
    // frame before it shows.
    w.Frames(1);
    for (int i = 0; i < static_cast<int>(sources.size()); ++i)
        EXPECT_EQ(sources[i]->IsCulled(), i >= AudioSystem::MaxAudibleSources) << "the farthest go: " << i;
    EXPECT_TRUE(sources.back()->IsPlaying()) << "a culled source keeps time";
    // One place falls free, and the nearest of the culled sources, the first index past the limit,
    // takes it.
    sources[0]->Stop();
    w.Frames(1);
    EXPECT_FALSE(sources[AudioSystem::MaxAudibleSources]->IsCulled()) << "room for the next one";
}

// --- the mix, through the loopback device ------------------------------------------------------

constexpr int MixRate = 44100;

struct Rms {
    double Left = 0, Right = 0;
};

// Takes interleaved left and right samples. The buffer must hold at least one frame, as an empty
// one would divide zero by zero.
Rms Measure(const std::vector<float>& stereo) {
    Rms r;
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        r.Left += stereo[2 * i] * stereo[2 * i];
        r.Right += stereo[2 * i + 1] * stereo[2 * i + 1];
    }
    r.Left = std::sqrt(r.Left / static_cast<double>(frames));
    r.Right = std::sqrt(r.Right / static_cast<double>(frames));
    return r;
}

class Mix : public testing::Test {
protected:
    // The device is made the backend before the world exists, so the world's sources play through
    // it from the start. A machine without the loopback device skips these tests.
    void SetUp() override {
        std::string error;
        device = AlDevice::OpenLoopback(MixRate, error);
        if (!device) GTEST_SKIP() << "no OpenAL loopback device: " << error;
        AudioSystem::SetBackend(device.get());
        world = std::make_unique<TestWorld>(TestWorld::Empty(Sounds()));
        Object& ear = (*world)->CreateObject("Ear");
        ear.AddComponent<AudioListener>();
    }
    void TearDown() override {
        // The reverse of the setup: the world goes while its device still exists, then the backend
        // is unhooked, then the device is freed. This runs after a skip too, when both pointers
        // are null.
        world.reset();
        AudioSystem::SetBackend(nullptr);
        device.reset();
    }
    // Rendering is what moves the device's time on; world frames do not. 0.2 s is 8820 frames.
    std::vector<float> Listen(double seconds) { return device->Render(static_cast<int>(seconds * MixRate)); }
    // Seconds of sound: from the start to the last sample louder than a whisper.
    double Heard(const std::vector<float>& stereo) const {
        // The last loud sample counts, so the tone's zero crossings and gaps do not end it early.
        // Halving the index turns a sample into a frame; silence gives 0.
        std::size_t last = 0;
        for (std::size_t i = 0; i < stereo.size(); ++i)
            if (std::abs(stereo[i]) > 1e-3f) last = i / 2;
        return static_cast<double>(last) / MixRate;
    }

    std::unique_ptr<AlDevice> device;
    std::unique_ptr<TestWorld> world;
};

TEST_F(Mix, APositionalSourceToTheRightIsLouderInTheRightChannel) {
    struct Case {
        Vector3 At;
        bool RightLouder;
    };
    for (const Case c : {Case{{5, 0, 0}, true}, Case{{-5, 0, 0}, false}}) {
        AudioSource& s = AddSource(*world, "second", c.At);
        s.Positional = true;
        s.Loop = true;
        s.Play();
        world->Frames(1);
        const Rms level = Measure(Listen(0.2));
        ASSERT_GT(level.Left + level.Right, 0.01);
        if (c.RightLouder) EXPECT_GT(level.Right, 2 * level.Left) << "at +x";
        else EXPECT_GT(level.Left, 2 * level.Right) << "at -x";
        // The stop needs a frame to take effect, and the short render drains what is left of this
        // tone so it cannot leak into the next case's level.
        s.Stop();
        world->Frames(1);
        Listen(0.05);
    }
}

TEST_F(Mix, PitchTwoHalvesTheClipsPlayingTime) {
    AudioSource& s = AddSource(*world, "half");
    s.Play();
    world->Frames(1);
    const double normal = Heard(Listen(1.0));
    // Hardly any game time has passed, far less than the clip's half second, so only the device
    // can have told the source that it ended.
    world->Frames(1);
    EXPECT_FALSE(s.IsPlaying()) << "the device said it ended";
    s.Pitch = 2.f;
    s.Play();
    world->Frames(1);
    const double fast = Heard(Listen(1.0));
    EXPECT_NEAR(normal, 0.5, 0.02);
    EXPECT_NEAR(fast, 0.25, 0.02);
}

TEST_F(Mix, EachOneShotOfAClipInTheSameFrameIsHeard) {
    AudioSource& s = AddSource(*world, "second");
    const auto level = [&](int shots) {
        // The tone peaks at 0.5 and half volume makes that 0.25, so two shots peak at 0.5 and the
        // mix cannot clip. They double the level only if they run in step.
        for (int i = 0; i < shots; ++i) s.PlayOneShot({"second"}, 0.5f);
        world->Frames(1);
        const Rms r = Measure(Listen(0.2));
        s.Stop();
        world->Frames(1);
        Listen(0.05);
        return r.Left;
    };
    const double one = level(1);
    ASSERT_GT(one, 0.01);
    EXPECT_NEAR(level(2) / one, 2.0, 0.1) << "two at once sound twice as loud";
}

TEST_F(Mix, APausedListenerIsSilentAndTheVolumeScalesTheMix) {
    AudioSource& s = AddSource(*world, "second");
    s.Loop = true;
    s.Play();
    world->Frames(1);
    // 0.2 s holds 88 whole waves of the 440 Hz tone, so the level does not depend on where in a
    // wave the listening begins.
    const Rms full = Measure(Listen(0.2));
    ASSERT_GT(full.Left, 0.05);
    AudioListener::SetPaused(true);
    world->Frames(1);
    Listen(0.02);                             // the mixer fades out over a few samples
    const Rms paused = Measure(Listen(0.2));
    EXPECT_LT(paused.Left + paused.Right, 1e-4);
    AudioListener::SetPaused(false);
    AudioListener::SetVolume(0.5f);
    world->Frames(1);
    Listen(0.02);
    const Rms half = Measure(Listen(0.2));
    // Compared as a ratio to the full level, so the mixer's own gain drops out.
    EXPECT_NEAR(half.Left / full.Left, 0.5, 0.05);
    EXPECT_TRUE(s.IsPlaying());
}

} // namespace
