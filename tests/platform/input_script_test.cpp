// Scripted play: a script's taps, keys and sticks reach the game as a player's would.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/Describe.h"
#include "platform/Input.h"
#include "platform/InputScript.h"
#include "platform/Object.h"
#include "platform/StateDump.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/TestWorld.h"

namespace {

// Counts taps and walks with the left stick, as a soldier's motor would.
class ScriptWalker : public Component {
public:
    // The walking test expects 4 m from two seconds of full stick, so it relies on the scene
    // setting 2 here in place of this default.
    float Speed = 1.f;
    int Taps = 0;
    // Counts presses, not frames held: a key down for 0.3 s adds one.
    int Spaces = 0;
    void Count() { ++Taps; }
    void OnFrame() override {
        const Vector3 step(Input::GetAxis("Horizontal"), 0.f, Input::GetAxis("Vertical"));
        // Scaled by the frame's time, so the distance walked depends on how long the stick is held
        // and not on the number of frames.
        GetTransform().SetPosition(GetTransform().Position() + step * Speed * Time::DeltaTime());
        if (Input::GetKeyDown("space")) ++Spaces;
    }
    static void Describe(TypeInfo<ScriptWalker>& t) {
        t.Field("Speed", &ScriptWalker::Speed);
        t.Field("Taps", &ScriptWalker::Taps);
        t.Field("Spaces", &ScriptWalker::Spaces);
        // Nothing in these tests calls Count directly; it is registered under its name, and a tap
        // shows in Taps only by coming through it.
        t.Method("Count", &ScriptWalker::Count);
    }
};
REGISTER_COMPONENT(ScriptWalker);

// Plain copies of what a run left behind, since the world and its walker are gone once Play
// returns.
struct Played {
    double X = 0, Z = 0;
    int Taps = 0, Spaces = 0;
    std::string Dump;
};

// Runs a script in a freshly loaded scene until the world's clock reaches seconds, then reads the
// walker and dumps the state. Because it returns a value it can use only EXPECT, not ASSERT, so a
// script that fails to parse is reported and the run goes on.
Played Play(const std::string& script, double seconds) {
    auto w = TestWorld::Load("tests/scenes/script/pad.json");
    InputScript s;
    std::string error;
    EXPECT_TRUE(s.Parse(script, "play.txt", error)) << error;
    EXPECT_TRUE(s.Bind(w.GetWorld(), error)) << error;
    while (w->Now() < seconds) {
        // Fed before the frame is stepped, so that input due now is there for that frame's
        // OnFrame.
        EXPECT_TRUE(s.Feed(w.GetWorld(), error)) << error;
        w.Frames(1);
    }
    auto* walker = w.Find("Walker").GetComponent<ScriptWalker>();
    const Vector3 p = w.Find("Walker").GetTransform().Position();
    return {p.x, p.z, walker->Taps, walker->Spaces, StateDump::Text(w.GetWorld())};
}

const char* const Script =
    "# two taps, a held key and a walk forward\n"
    "0.5 tap CountButton\n"
    "1.0 tap CountButton\n"
    "1.2 key space 0.3\n"
    "1.5 stick left 0 1 2.0\n";

TEST(InputScript, TapsKeysAndSticksReachTheGameAsAPlayersWould) {
    const Played p = Play(Script, 5.0);
    EXPECT_EQ(p.Taps, 2);
    EXPECT_EQ(p.Spaces, 1);
    EXPECT_NEAR(p.X, 0.0, 1e-4);
    // The tolerance of 0.3 m is 0.15 s of walking, room for the frames on which the stick starts
    // and stops.
    EXPECT_NEAR(p.Z, 4.0, 0.3) << "two seconds of full stick at 2 m/s";
}

TEST(InputScript, TheSameScriptGivesTheSameDump) {
    EXPECT_EQ(Play(Script, 4.0).Dump, Play(Script, 4.0).Dump);
}

TEST(InputScript, ARecordingPlaysBackToTheSameState) {
    // Record raw events while a script plays, then play the recording alone.
    const std::string recordPath = testing::TempDir() + "recorded.txt";
    // Declared outside the block so that it outlives the recorder, which must be destroyed before
    // its file is read back.
    Played original;
    {
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(recordPath, error)) << error;
        original = Play(Script, 4.0);
    }
    std::ifstream in(recordPath);
    std::stringstream recorded;
    recorded << in.rdbuf();
    // The recording is itself a script and goes through the same Play. The length must match the
    // original's 4 seconds, or the two dumps would be of different moments.
    const Played replayed = Play(recorded.str(), 4.0);
    EXPECT_EQ(replayed.Taps, original.Taps);
    EXPECT_EQ(replayed.Dump, original.Dump);
}

// Every pressed finger is a finger of its own, however far down the script its line is: the
// press on line 1001 is no mouse, and two held presses never share a finger.
TEST(InputScript, PressesFarDownALongScriptHoldFingersOfTheirOwn) {
    std::string script;
    for (int i = 0; i < 1000; ++i) script += "0 mouse 1 1\n";
    script += "0.5 press CountButton\n0.6 press CountButton\n0.8 release CountButton\n1.0 tap CountButton\n";
    const Played p = Play(script, 1.5);
    EXPECT_EQ(p.Taps, 3) << "each of the two pressed fingers clicks the button as it lifts, and the tap once more";
}

TEST(InputScript, BadScriptsNameTheLine) {
    struct Case {
        const char* Text;
        const char* Message;
    };
    const Case cases[] = {
        {"1.0 jump high\n", "play.txt:1: unknown verb \"jump\""},
        {"# fine\n2.0 tap CountButton\n1.0 tap CountButton\n", "play.txt:3: the time goes backwards"},
        {"soon tap CountButton\n", "play.txt:1: a line starts with its time"},
        {"1.0 key nosuchkey 1\n", "play.txt:1: no key is named \"nosuchkey\""},
        {"1.0 stick middle 0 1 1\n", "play.txt:1: stick takes left or right"},
        {"1.0 drag 1 2 3\n", "play.txt:1: drag takes two points"},
    };
    for (const Case& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.Text, "play.txt", error)) << c.Text;
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
    }
    // One world serves the four scripts below and its clock is not reset. The first stops at about
    // 1.0 s, and the others must fail before 1.5 s; a script starting later than that would never
    // be fed and fed would stay true.
    auto w = TestWorld::Load("tests/scenes/script/pad.json");
    struct Unbound {
        const char* Text;
        const char* Message;
    };
    // A name the scene lacks may belong to a scene loaded later: the run stops when its line comes.
    for (const Unbound& u : {Unbound{"0.1 tap CountButton\n1.0 tap NoSuchButton\n", "play.txt:2: no button named \"NoSuchButton\""},
                             Unbound{"0 stick right 1 0 1\n", "play.txt:1: the scene has no right stick"},
                             Unbound{"# hidden\n0.2 tap HiddenButton\n", "play.txt:2: the button \"HiddenButton\" is not shown at"},
                             Unbound{"0.3 press HiddenButton\n", "play.txt:1: the button \"HiddenButton\" is not shown"}}) {
        InputScript s;
        std::string error;
        ASSERT_TRUE(s.Parse(u.Text, "play.txt", error)) << error;
        EXPECT_TRUE(s.Bind(w.GetWorld(), error));
        bool fed = true;
        while (fed && w->Now() < 1.5) {
            fed = s.Feed(w.GetWorld(), error);
            w.Frames(1);
        }
        EXPECT_FALSE(fed);
        EXPECT_NE(error.find(u.Message), std::string::npos) << error;
    }
    struct Unreadable {
        std::string Path;
        const char* Message;
    };
    const std::string big = testing::TempDir() + "big-script.txt";
    {
        // Each line is 1023 characters and a newline, 1 KiB, so 17 * 1024 of them make 17 MiB.
        // They are all comments, which leaves the size as the only thing to refuse. The block
        // closes the stream before the file is loaded.
        std::ofstream out(big);
        const std::string line(1023, '#');
        for (int i = 0; i < 17 * 1024; ++i) out << line << '\n';
    }
    // /dev/zero opens and never ends, so the kind of file has to be checked before its contents
    // are read.
    for (const Unreadable& u : {Unreadable{"no/such/script.txt", "no/such/script.txt: cannot be read"},
                                Unreadable{"/dev/zero", "/dev/zero: not a regular file"},
                                Unreadable{testing::TempDir(), "not a regular file"},
                                Unreadable{big, "MiB at most"}}) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.Load(u.Path, error)) << u.Path;
        EXPECT_NE(error.find(u.Message), std::string::npos) << error;
    }
}

} // namespace
