// The program: reads the command line, opens the settings, and runs the world headless, in a window,
// or off-screen for one screenshot.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "platform/Application.h"
#include "platform/AudioSystem.h"
#include "platform/DataError.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RenderSystem.h"
#include "platform/Resources.h"
#include "platform/SceneLoader.h"
#include "platform/StateDump.h"
#include "platform/World.h"
#include "platform/sdl/AlDevice.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/Window.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "frontline: %s\n", message.c_str());
    return 2;
}

// Makes the world (which reads the scene list and the physics settings) and enters the first
// scene; bad data is printed and gives no world.
std::unique_ptr<World> Start(const CommandLine& cl, int& exitCode) {
    try {
        auto world = std::make_unique<World>();
        world->StartIn(cl.Scene);
        return world;
    } catch (const DataError& e) {
        exitCode = Fail(std::string("the game data is broken: ") + e.what());
        return nullptr;
    }
}

// A scene that failed to load in play ends the run as bad data at start does.
bool LoadFailed(const World& world, int& exitCode) {
    if (world.LoadFailure().empty()) return false;
    exitCode = Fail("the game data is broken: " + world.LoadFailure());
    return true;
}

bool TimeIsUp(const World& world, const CommandLine& cl) { return cl.Seconds >= 0 && world.Now() >= cl.Seconds; }

// What a run does around its frames: the input script, the state dumps, the recording.
class Session {
public:
    explicit Session(const CommandLine& cl) : cl(cl), dumpAt(cl.DumpAt) { std::sort(dumpAt.begin(), dumpAt.end()); }

    // After the scene is in: reads and binds the script; false with the message printed.
    bool Begin(World& world, int& exitCode) {
        std::string error;
        if (!cl.InputFile.empty() && (!script.Load(cl.InputFile, error) || !script.Bind(world, error))) {
            exitCode = Fail(error);
            return false;
        }
        if (!cl.RecordFile.empty() && !recorder.Open(cl.RecordFile, error)) {
            exitCode = Fail(error);
            return false;
        }
        return true;
    }

    // False, with the message printed, when the script names a button that never came.
    bool BeforeFrame(World& world, int& exitCode) {
        std::string error;
        if (cl.InputFile.empty() || script.Feed(world, error)) return true;
        exitCode = Fail(error);
        stopped = true;
        return false;
    }

    // The script stopped the run at a line its scenes could not play.
    bool Stopped() const { return stopped; }

    void AfterFrame(World& world) {
        while (next < dumpAt.size() && world.Now() >= dumpAt[next]) {
            dumps.push_back(StateDump::Snapshot(world));
            ++next;
        }
    }

    // Writes the dumps: one snapshot at the end, or the list of those taken at --dump-at times. A
    // run the script stopped writes them too, the list with one more at the stop, so the dump shows
    // where a scripted road broke.
    bool End(World& world) {
        recorder.Close();
        if (cl.DumpFile.empty()) return true;
        if (stopped && !dumpAt.empty()) dumps.push_back(StateDump::Snapshot(world));
        const nlohmann::ordered_json out = dumpAt.empty() ? StateDump::Snapshot(world) : dumps;
        std::string error;
        if (!StateDump::WriteWhole(out.dump(2) + "\n", cl.DumpFile, error)) {
            Fail("cannot write the state dump to " + cl.DumpFile + " (" + error + "); the file is left as it was");
            return false;
        }
        return true;
    }

private:
    const CommandLine& cl;
    std::vector<double> dumpAt;
    std::size_t next = 0;
    bool stopped = false;
    nlohmann::ordered_json dumps = nlohmann::ordered_json::array();
    InputScript script;
    InputRecorder recorder;
};

// The headless frame until the time is up or the run is asked to end; false when the script or
// a scene load stopped it (message printed).
bool RunFixedFrames(World& world, Session& session, const CommandLine& cl, int& exitCode) {
    while (!Application::QuitRequested() && !TimeIsUp(world, cl)) {
        if (!session.BeforeFrame(world, exitCode)) return false;
        world.Frame();
        if (LoadFailed(world, exitCode)) return false;
        session.AfterFrame(world);
    }
    return true;
}

int RunHeadless(const CommandLine& cl) {
    int exitCode = 0;
    const auto made = Start(cl, exitCode);
    if (!made) return exitCode;
    World& world = *made;
    Session session(cl);
    if (!session.Begin(world, exitCode)) return exitCode;
    if (!RunFixedFrames(world, session, cl, exitCode)) {
        if (session.Stopped()) session.End(world);
        return exitCode;
    }
    return session.End(world) ? 0 : 2;
}

// Runs the fixed headless frame until the time is up, then draws one frame and writes it out.
int RunScreenshot(const CommandLine& cl) {
    Window::ChooseOffscreenWithoutDisplay();
    Window::Options options;
    options.Hidden = true;
    options.Resizable = false;
    std::string error;
    auto window = Window::Open(options, error);
    if (!window) return Fail("no screenshot: " + error);
    auto renderer = GlRenderer::Create(error);
    if (!renderer) return Fail("no screenshot: the renderer could not start: " + error);
    int exitCode = 0;
    {
        const auto made = Start(cl, exitCode);
        if (!made) return exitCode;
        World& world = *made;
        Session session(cl);
        if (!session.Begin(world, exitCode)) return exitCode;
        if (!RunFixedFrames(world, session, cl, exitCode)) {
            if (session.Stopped()) session.End(world);
            return exitCode;
        }
        RenderSystem::SetBackend(renderer.get());
        world.Frame();
        RenderSystem::SetBackend(nullptr);
        if (!renderer->SaveScreenshot(cl.Screenshot, error)) exitCode = Fail("no screenshot: " + error);
        if (!session.End(world) && exitCode == 0) exitCode = 2;
    }
    return exitCode;
}

int RunWindowed(const CommandLine& cl) {
    std::string error;
    auto window = Window::Open(Window::Options{}, error);
    if (!window) return Fail(error);
    auto renderer = GlRenderer::Create(error);
    if (!renderer) return Fail("the renderer could not start: " + error);
    auto sound = AlDevice::OpenDefault(error);
    if (!sound) Log::Write("no sound: ", error);
    else if (!cl.RecordFile.empty()) sound->FollowGameClock(true);   // the replay runs without a speaker

    SdlInput::Start();
    Window* w = window.get();
    window->SetEventListener([w](const SDL_Event& e) {
        SdlInput::Handle(e, {w->PointWidth(), w->PointHeight(), w->DrawableWidth(), w->DrawableHeight()});
    });
    RenderSystem::SetBackend(renderer.get());
    AudioSystem::SetBackend(sound.get());
    int exitCode = 0;
    {
        const auto made = Start(cl, exitCode);
        Session session(cl);
        if (made && session.Begin(*made, exitCode)) {
            World& world = *made;
            using Clock = std::chrono::steady_clock;
            Clock::time_point last = Clock::now();
            // A recorded run keeps the headless frame time, so its replay meets every event on the
            // same frame.
            const bool fixedFrames = !cl.RecordFile.empty();
            while (!Application::QuitRequested() && !TimeIsUp(world, cl) && window->PumpEvents()) {
                const Clock::time_point now = Clock::now();
                // A long stall (a load, a dragged window) counts as a tenth of a second, not a leap.
                const double seconds = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.1);
                last = now;
                if (!session.BeforeFrame(world, exitCode)) break;
                if (fixedFrames) world.Frame();
                else world.Frame(seconds);
                if (LoadFailed(world, exitCode)) break;
                session.AfterFrame(world);
                renderer->Present(*window);
                const int fps = fixedFrames ? 30 : Application::TargetFrameRate();
                if (fps > 0)
                    std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
            }
            if (!session.End(world) && exitCode == 0) exitCode = 2;
        }
    }
    RenderSystem::SetBackend(nullptr);
    AudioSystem::SetBackend(nullptr);
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    if (auto exitCode = ParseCommandLine(argc, argv, cl)) return *exitCode;
    Application::QuitOnStopSignals();

    // The log file's first line is written at once, so a file that takes nothing (a full disk)
    // is found before the run rather than after it.
    static std::ofstream logFile;
    static bool logLost = false;
    if (!cl.LogFile.empty()) {
        logFile.open(cl.LogFile, std::ios::trunc);
        logFile << "frontline " << Application::Version() << '\n' << std::flush;
        if (!logFile) return Fail("cannot write the log to " + cl.LogFile);
        Log::SetSink([path = cl.LogFile](std::string_view line, bool) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
            if (logLost) return;
            logFile << line << '\n' << std::flush;
            if (!logFile) logLost = true, Fail("cannot write the log to " + path + "; the run goes on, logging here only");
        });
    }

    Resources::SetDataDir(cl.DataDir.empty() ? Resources::FindDefaultDataDir(argv[0]) : cl.DataDir);
    if (!cl.Scene.empty() && !SceneLoader::SceneExists(cl.Scene)) {
        std::error_code ec;
        const std::string scene = Resources::Path("scenes/" + cl.Scene + ".json");
        std::filesystem::status(scene, ec);
        if (ec == std::errc::permission_denied) return Fail("cannot read " + scene + " (" + ec.message() + ")");
        return Fail("no scene named \"" + cl.Scene + "\" in " + Resources::Path("scenes"));
    }

    if (!cl.Headless && cl.Screenshot.empty() && !Window::HasDisplay())
        return Fail("no display found (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless");
    Application::SetHeadless(cl.Headless);

    const std::string prefsPath = cl.PrefsFile.empty() ? Prefs::DefaultPath() : cl.PrefsFile;
    if (!prefsPath.empty()) Prefs::Open(prefsPath);
    const auto seed = cl.Seed.value_or(static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::Seed(seed);
    int exitCode = !cl.Screenshot.empty() ? RunScreenshot(cl) : cl.Headless ? RunHeadless(cl) : RunWindowed(cl);
    // However the run ended (its time, the game's quit, a signal), the settings are written.
    Prefs::Save();
    if (const std::string unsaved = Prefs::Unsaved(); !unsaved.empty()) Log::Write(unsaved);
    if (logLost && exitCode == 0) exitCode = Fail("the log in " + cl.LogFile + " is incomplete");
    return exitCode;
}
