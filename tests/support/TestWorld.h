#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/World.h"

class Object;

// A headless world for tests: load a scene or a fixture, let time pass, act as the player would,
// and read what happened. A test fails when the engine logs a programming error it did not expect.
class TestWorld {
public:
    struct Options {
        uint32_t Seed = 1;
        std::string DataDir;            // empty: the repository's data folder
    };

    // A path ending in .json is a fixture (relative to the repository); anything else a scene name,
    // entered as a run with --scene enters it.
    static TestWorld Load(std::string_view sceneOrFixture, Options options);
    static TestWorld Load(std::string_view sceneOrFixture) { return Load(sceneOrFixture, Options{}); }
    static TestWorld Empty(Options options);
    static TestWorld Empty() { return Empty(Options{}); }

    TestWorld(TestWorld&&) noexcept;
    TestWorld& operator=(TestWorld&&) = delete;
    ~TestWorld();

    World& GetWorld() { return *world; }
    World* operator->() { return world.get(); }

    // --- time ----------------------------------------------------------------------------------
    void Frames(int count);
    void Seconds(double gameSeconds);

    // --- acting ---------------------------------------------------------------------------------
    Object& Spawn(std::string_view templateName, Vector3 position, Vector3 eulerDegrees = Vector3(0.f));
    // A copy of a fixture's world-object prototype (a soldier, a rider, a gun: never a panel), which
    // waits inactive in the scene as a spawner's templates do; the copy wakes where it is put, after
    // the setup given has run on it.
    Object& PutIntoPlay(std::string_view prototype, Vector3 position, Quaternion rotation = Quaternion(1.f, 0.f, 0.f, 0.f),
                        const std::function<void(Object&)>& setup = {});
    void Kill(Object& object);                       // destroyed at the end of the next frame
    void PressKey(std::string_view name);
    void ReleaseKey(std::string_view name);
    void TapKey(std::string_view name);              // down for one frame, then up
    void FingerDown(int id, Vector2 at);
    void FingerMove(int id, Vector2 to);
    void FingerUp(int id, Vector2 at);
    // A finger on a stick's centre, pushed by the offset a frame later, held for the time given,
    // then lifted where it is.
    void HoldStick(Vector2 centre, Vector2 push, double seconds, int id = 1);

    // --- reading --------------------------------------------------------------------------------
    Object& Find(std::string_view name);             // fails the test when no live object has it
    Object* TryFind(std::string_view name);
    int Count(std::string_view name);
    const std::vector<std::string>& LogLines() const;
    bool Logged(std::string_view fragment) const;
    // Marks a programming error this test provokes on purpose; fails if none was logged.
    void ExpectProgrammingError(std::string_view fragment);

    static std::string SourcePath(std::string_view relative);   // the repository's own files

private:
    struct Capture;
    explicit TestWorld(Options options);
    std::unique_ptr<Capture> capture;
    std::unique_ptr<World> world;
};
