#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Ref.h"
#include "platform/Scheduler.h"

class Component;
class Object;
class World;
struct TemplateRef;
struct TypeData;

// A part of the engine that hooks into the frame: the physics world steps, the UI, rendering and
// audio run after the game's own work. Systems are owned by the world.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}                  // input
    virtual void PhysicsStep(float /*dt*/) {}     // the world step and its trigger and contact callbacks
    virtual void EndFrame(float /*dt*/) {}        // UI, rendering, audio
};

// Engine systems register a maker once (from a static initialiser); every world makes its own, in
// the order of their priority (lower first: input, physics, UI, rendering, audio).
using SystemMaker = std::unique_ptr<EngineSystem> (*)(World&);
void RegisterSystem(int priority, SystemMaker maker);

enum class LoadMode { Single, Additive };

// A scene request that finishes in a later frame's load phase.
struct SceneLoadOperation {
    bool Done = false;
    bool Failed = false;
    int SceneId = 0;
};

struct SceneInfo {
    int Id = 0;
    std::string Name;
    int BuildIndex = -1;
    bool Additive = false;
};

// Everything in play: objects, scenes, templates, game time and the frame loop. One world is
// current at a time; game code reaches it through the static helpers (Instantiate, Destroy, Time).
class World {
public:
    static World* Current;
    static constexpr int KeptSceneId = -1;       // objects that survive single loads

    struct Options {
        std::string DataDir;                      // empty: the folder set in Resources
        double FixedFrameSeconds = 1.0 / 30.0;    // headless frame time
    };
    explicit World(Options options);
    World() : World(Options{}) {}
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // --- the frame ---------------------------------------------------------------------------
    void Frame();                                 // one frame of the fixed headless frame time
    void Frame(double realSeconds);
    void RunSeconds(double gameSeconds);          // frames until that much game time has passed

    // --- objects -----------------------------------------------------------------------------
    Object& CreateObject(std::string name);       // an empty live object in the active scene
    Object* Instantiate(const Object& source, const Vector3& position, const Quaternion& rotation, Object* parent = nullptr);
    Object* Instantiate(const TemplateRef& source, const Vector3& position, const Quaternion& rotation, Object* parent = nullptr);
    Object* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation, Object* parent = nullptr);
    void Destroy(Object& object, float delaySeconds = 0.f);
    const std::vector<Object*>& Objects() const { return objects; }   // live objects, for tools and tests

    // A template by name, loaded once (data/templates/NAME.json); throws DataError on bad data.
    Object& Template(std::string_view name);

    // --- scenes ------------------------------------------------------------------------------
    // Loading happens in the frame's load phase; the Now forms load at once (start-up and tools) and
    // throw DataError on bad data.
    bool LoadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    bool LoadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    bool UnloadScene(std::string_view name);
    bool UnloadScene(int buildIndex);
    int LoadSceneNow(std::string_view nameOrPath, LoadMode mode = LoadMode::Single, bool keptOnly = false);
    // The start of a run: the kept objects of scene 0, then the named scene, as if the player had
    // come through the menus. An empty name loads scene 0 whole.
    void StartIn(std::string_view sceneName);
    const std::vector<SceneInfo>& LoadedScenes() const { return scenes; }
    const SceneInfo* ActiveScene() const;
    std::string SceneNameForIndex(int buildIndex) const;    // "" when the list has none
    int BuildIndexOf(std::string_view sceneName) const;     // -1 when the list has none
    const std::map<int, std::string>& SceneList() const { return sceneList; }
    // Why a scene asked for in play failed to load ("" while none has): the program ends the run on
    // it, as on bad data at start, rather than leave the player before a scene that never comes.
    const std::string& LoadFailure() const { return loadFailure; }

    // --- time --------------------------------------------------------------------------------
    Scheduler& GetScheduler() { return scheduler; }
    int64_t NowTicks() const { return scheduler.Now(); }
    double Now() const { return static_cast<double>(scheduler.Now()) / Scheduler::TicksPerSecond; }
    float DeltaTime() const { return inPhysicsStep ? FixedDeltaTime() : deltaTime; }
    float FixedDeltaTime() const { return static_cast<float>(static_cast<double>(fixedStepTicks) / Scheduler::TicksPerSecond); }
    void SetFixedDeltaTime(float seconds);
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale);
    uint64_t FrameCount() const { return frameCount; }
    uint64_t PhysicsStepCount() const { return physicsSteps; }
    bool InPhysicsStep() const { return inPhysicsStep; }
    double RealtimeSinceStartup() const;

    // --- systems -----------------------------------------------------------------------------
    template <typename T> T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems.push_back(std::move(system));
        return raw;
    }
    template <typename T> T* GetSystem() const {
        for (const auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- used by Object, Component and the scene loader ----------------------------------------
    Object& NewObject(std::string name, int sceneId);      // not yet in play: the caller awakens it
    void Awaken(const std::vector<Object*>& batch, bool startNow);
    void ComponentAdded(Component& c);
    void SetActive(Object& object, bool active);
    void SetEnabled(Component& c, bool enabled);
    void Reparent(Object& child, Object* parent);
    int NewSceneId(std::string name, int buildIndex, bool additive);
    int TemplateSceneId() const { return templateSceneId; }
    Object* CloneTree(const Object& source, int sceneId);  // a copy not yet in play, references remapped
    void Discard(const std::vector<Object*>& unborn);       // objects never put in play

private:
    struct PendingLoad {
        std::string Name;
        LoadMode Mode;
        std::shared_ptr<SceneLoadOperation> Operation;
        bool Unload = false;
    };
    struct DelayedDestroy {
        int64_t Due;
        ObjectRef Target;
    };

    void ReadSceneList();
    void RunPendingStarts();
    void PhysicsSteps(int64_t scaledTicks);
    void EachActive(std::vector<Handle>& list, void (Component::*callback)());
    void DeferredPhase();
    void DestroyNow(Object& object);
    void DestroyScene(int sceneId);
    void UnloadEverythingButKept(int except);
    void ApplyLoad(PendingLoad& load);
    void ActivationChanged(Object& object, bool nowActive);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void CompactLists();
    void Forget(Object& object);
    bool QueueLoad(std::string name, LoadMode mode, std::shared_ptr<SceneLoadOperation> op);

    Options options;
    Scheduler scheduler;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::vector<Object*> objects;                  // every object in play (not templates)
    std::vector<std::unique_ptr<Object>> owned;    // every object, templates included
    std::vector<Handle> frameList, physicsList;     // compacted when something was destroyed
    std::vector<Handle> startQueue;
    std::vector<ObjectRef> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<PendingLoad> pendingLoads;
    std::map<std::string, ObjectRef, std::less<>> templates;
    std::vector<SceneInfo> scenes;
    std::map<int, std::string> sceneList;          // build index -> scene name
    std::string loadFailure;
    int nextSceneId = 1;
    uint64_t nextSerial = 1;
    int activeSceneId = 0;
    int templateSceneId = 0;
    uint64_t frameCount = 0, physicsSteps = 0;
    int64_t fixedStepTicks = Scheduler::TicksPerSecond / 50;
    int64_t physicsAccumulator = 0;
    double scaleCarry = 0.0;
    float timeScale = 1.f;
    float deltaTime = 0.f;
    bool inPhysicsStep = false;
    bool listsDirty = false;
    double startRealtime = 0.0;
};

// The helpers game code calls; they act on the current world.
Object* Instantiate(const TemplateRef& source, const Vector3& position, const Quaternion& rotation, Object* parent = nullptr);
Object* Instantiate(const Object& source, const Vector3& position, const Quaternion& rotation, Object* parent = nullptr);
void Destroy(Object* object, float delaySeconds = 0.f);
