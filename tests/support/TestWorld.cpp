/*
 * Runs a World inside a test by taking over process-wide state: the log sink, input, preferences,
 * random streams and screen size. Construction resets that state before the world is made, Load
 * then brings in a scene, and the test steps time between input events and reads objects or log
 * lines. Destruction turns programming errors nobody claimed into test failures. Since the sink
 * and input are shared, keep one TestWorld alive at a time: a second takes the first one's log,
 * and its end clears the sink for both.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Application.h"
#include "platform/Component.h"
#include "platform/DataError.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RandomStreams.h"
#include "platform/Resources.h"

// Lives on the heap because the log sink holds a raw pointer to it, which must stay good when the
// TestWorld itself is moved.
struct TestWorld::Capture {
    std::vector<std::string> Lines;
    std::vector<std::string> Errors;      // programming errors not yet expected by the test
};

std::string TestWorld::SourcePath(std::string_view relative) {
    return std::string(FRONTLINE_SOURCE_DIR) + "/" + std::string(relative);
}

TestWorld::TestWorld(Options options) : capture(std::make_unique<Capture>()) {
    Capture* c = capture.get();
    // Installed before the world is made, so lines logged during its construction are captured
    // too.
    Log::SetSink([c](std::string_view line, bool programmingError) {
        c->Lines.emplace_back(line);
        if (programmingError) c->Errors.emplace_back(line);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    Input::Reset();
    Application::ClearQuit();
    Prefs::Close();                       // settings in memory only, fresh for every test
    Random::Seed(options.Seed);
    RandomStreams::ShareOneStream(false);
    World::Options wo;
    wo.DataDir = options.DataDir.empty() ? SourcePath("data") : options.DataDir;
    try {
        world = std::make_unique<World>(wo);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the sink must be cleared by hand.
        Log::SetSink({});                 // the capture goes with this half-made test world
        throw;
    }
}

// Leaves the source with a null world, which its destructor takes as the sign to touch nothing
// shared.
TestWorld::TestWorld(TestWorld&& other) noexcept
    : capture(std::move(other.capture)), world(std::move(other.world)) {}

TestWorld::~TestWorld() {
    if (!world) return;
    // The world goes first, while the sink still listens, so errors logged during teardown also
    // fail the test.
    world.reset();
    for (const std::string& e : capture->Errors) ADD_FAILURE() << "the engine logged: " << e;
    Log::SetSink({});
    Input::Reset();
    Application::SetScreenSize(1280, 720);    // a test that resized the screen does not leak it
}

TestWorld TestWorld::Empty(Options options) { return TestWorld(options); }

TestWorld TestWorld::Load(std::string_view sceneOrFixture, Options options) {
    TestWorld w(options);
    // Needs more than five characters: "a.json" is a fixture, a bare ".json" a scene name.
    const bool fixture = sceneOrFixture.size() > 5 && sceneOrFixture.substr(sceneOrFixture.size() - 5) == ".json";
    try {
        if (fixture) w.world->LoadSceneNow(SourcePath(sceneOrFixture));
        else w.world->StartIn(sceneOrFixture);
    } catch (const DataError& e) {
        // A non-fatal failure: the test is marked failed but carries on with whatever was loaded.
        ADD_FAILURE() << "loading " << sceneOrFixture << " failed: " << e.what();
    }
    return w;
}

void TestWorld::HoldStick(Vector2 centre, Vector2 push, double seconds, int id) {
    FingerDown(id, centre);
    // Lets a frame pass with the finger at the centre, so the press and the push are not both
    // delivered before the same frame.
    Frames(1);
    FingerMove(id, centre + push);
    Seconds(seconds);
    FingerUp(id, centre + push);
}

void TestWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame();
}

void TestWorld::Seconds(double gameSeconds) { world->RunSeconds(gameSeconds); }

Object& TestWorld::Spawn(std::string_view templateName, Vector3 position, Vector3 eulerDegrees) {
    Object* o = world->Instantiate(templateName, position, Math::Euler(eulerDegrees));
    if (!o) {
        ADD_FAILURE() << "template " << templateName << " could not be made";
        return world->CreateObject("missing " + std::string(templateName));
    }
    return *o;
}

Object& TestWorld::PutIntoPlay(std::string_view prototype, Vector3 position, Quaternion rotation,
                               const std::function<void(Object&)>& setup) {
    Object* o = world->Instantiate(Find(prototype), position, rotation);
    // Must come before SetActive, so that what wakes finds the values already set.
    if (setup) setup(*o);
    o->SetActive(true);
    return *o;
}

void TestWorld::Kill(Object& object) { world->Destroy(object); }

void TestWorld::PressKey(std::string_view name) { Input::KeyEvent(name, true); }
void TestWorld::ReleaseKey(std::string_view name) { Input::KeyEvent(name, false); }
void TestWorld::TapKey(std::string_view name) {
    PressKey(name);
    Frames(1);
    // No frame follows, so the release takes effect only once the test steps time again.
    ReleaseKey(name);
}
void TestWorld::FingerDown(int id, Vector2 at) { Input::TouchEvent(id, TouchPhase::Began, at); }
void TestWorld::FingerMove(int id, Vector2 to) { Input::TouchEvent(id, TouchPhase::Moved, to); }
void TestWorld::FingerUp(int id, Vector2 at) { Input::TouchEvent(id, TouchPhase::Ended, at); }

Object* TestWorld::TryFind(std::string_view name) {
    for (Object* o : world->Objects())
        if (o->Name == name) return o;
    return nullptr;
}

Object& TestWorld::Find(std::string_view name) {
    if (Object* o = TryFind(name)) return *o;
    ADD_FAILURE() << "no object named " << name;
    // The placeholder keeps the returned reference valid. Its "missing " prefix means a later
    // search for the same name fails again instead of finding it.
    return world->CreateObject("missing " + std::string(name));
}

int TestWorld::Count(std::string_view name) {
    return static_cast<int>(std::count_if(world->Objects().begin(), world->Objects().end(),
                                          [&](const Object* o) { return o->Name == name; }));
}

const std::vector<std::string>& TestWorld::LogLines() const { return capture->Lines; }

// Searches everything since construction, loading included; to tell a repeat from the first
// occurrence, count in LogLines.
bool TestWorld::Logged(std::string_view fragment) const {
    return std::any_of(capture->Lines.begin(), capture->Lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

// Call it after the error has been logged. Each call claims one entry, the earliest match: an
// error logged twice needs two calls, or the one left fails the test at destruction. The line
// stays visible to Logged.
void TestWorld::ExpectProgrammingError(std::string_view fragment) {
    auto& errors = capture->Errors;
    auto it = std::find_if(errors.begin(), errors.end(),
                           [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    if (it == errors.end()) {
        ADD_FAILURE() << "expected a programming error containing \"" << fragment << "\"";
        return;
    }
    errors.erase(it);
}
