/*
 * Owns the objects of a game, drives their components' callbacks through a fixed frame order, and
 * loads and unloads scenes. NewObject makes an object outside play; Awaken puts it in play and
 * runs its creation and enabling, while starts wait in a queue that RunPendingStarts drains.
 * Destroy and the scene requests only queue work, which DeferredPhase carries out late in the
 * frame, after the callbacks that asked for it. The per-frame lists hold handles, so an entry
 * whose component is gone resolves to null and is skipped until the lists are compacted.
 */
#include "platform/World.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/DataError.h"
#include "platform/Describe.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RandomStreams.h"
#include "platform/Reflection.h"
#include "platform/Resources.h"
#include "platform/SceneLoader.h"

World* World::Current = nullptr;

namespace {
struct SystemEntry {
    int Priority;
    SystemMaker Maker;
};

// A static inside the function exists from its first use, so files that register a system during
// static initialisation need not come after this one.
std::vector<SystemEntry>& SystemMakers() {
    static std::vector<SystemEntry> makers;
    return makers;
}

// The steady clock does not jump when the system time is changed, so differences between two
// readings stay valid.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

// Keeps the list sorted by rising priority, with equal priorities in the order they registered:
// 150 added to 100, 200 goes between them, and a second 200 goes last. World makes and runs its
// systems in this order.
void RegisterSystem(int priority, SystemMaker maker) {
    auto& makers = SystemMakers();
    auto at = std::upper_bound(makers.begin(), makers.end(), priority,
                               [](int p, const SystemEntry& e) { return p < e.Priority; });
    makers.insert(at, {priority, maker});
}


World::World(Options opts) : options(std::move(opts)) {
    if (!options.DataDir.empty()) Resources::SetDataDir(options.DataDir);
    Current = this;
    startRealtime = SteadySeconds();
    // The id stays reserved for templates after its entry is cleared below, so NewObject can tell
    // a template by its scene id, while searches through scenes never come across it.
    templateSceneId = NewSceneId("(templates)", -1, true);
    scenes.clear();                                  // the template store is no scene of the player's
    activeSceneId = NewSceneId("(untitled)", -1, false);   // what is made before any scene loads
    try {
        // The scene list is read before any system is made, so a system's constructor can already
        // look up scenes.
        ReadSceneList();
        for (const SystemEntry& e : SystemMakers()) systems.push_back(e.Maker(*this));
    } catch (...) {
        Current = nullptr;       // bad data (the scene list, a system's file): leave no half-made world current
        throw;
    }
}

// Current is set first so that an OnDestroy that uses the free functions reaches this world. The
// systems are members and outlive this body, so components can still call them while they are
// destroyed.
World::~World() {
    Current = this;
    // Everything in play is destroyed as if its scene were unloaded, so OnDestroy runs and managers
    // clear their Instance.
    std::vector<Object*> roots;
    // The roots are copied out first because DestroyNow reorders and shrinks objects as it goes.
    for (Object* o : objects)
        if (!o->transform.Parent()) roots.push_back(o);
    for (Object* o : roots) DestroyNow(*o);
    for (auto& o : owned) {              // templates and anything not in play
        for (auto& c : o->components) {
            scheduler.Forget(*c);
            Handles::Release(c->handle);
        }
        Handles::Release(o->handle);
    }
    objects.clear();
    owned.clear();
    if (Current == this) Current = nullptr;
}

double World::RealtimeSinceStartup() const { return SteadySeconds() - startRealtime; }

void World::SetFixedDeltaTime(float seconds) {
    if (seconds <= 0.f) {
        Log::ProgrammingError("the physics step must be longer than zero, not ", seconds);
        return;
    }
    fixedStepTicks = Scheduler::ToTicks(seconds);
}

// A negative scale counts as zero, so game time can stop but not run backwards.
void World::SetTimeScale(float scale) { timeScale = std::max(0.f, scale); }

// --- the scene list ---------------------------------------------------------------------------

void World::ReadSceneList() {
    sceneList.clear();
    const std::string path = Resources::Path("scenes/index.json");
    std::error_code ec;
    const bool listed = std::filesystem::exists(path, ec);
    // A folder the program may not read is no folder without scenes.
    if (ec && ec != std::errc::no_such_file_or_directory)
        throw DataError(path + ": cannot be read (" + ec.message() + ")");
    if (!listed) return;  // a data folder without scenes (tests, tools)
    const Json list = SceneLoader::ReadJsonFile(path);
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array())
        throw DataError(path + ": expected {\"scenes\": [{\"name\": ..., \"index\": ...}, ...]}");
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it.key() != "scenes") throw DataError(path + ": unknown key \"" + it.key() + "\" (expected \"scenes\")");
    const Json& entries = list["scenes"];
    // Entries are checked one at a time, and each error carries the file, the entry's number
    // counted from 1 and, where given, its name, so the data can be mended from the message alone.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Json& entry = entries[i];
        std::string where = path + ": scene #" + std::to_string(i + 1);
        if (!entry.is_object()) throw DataError(where + ": expected {\"name\": ..., \"index\": ...}, got " + DescribeJson(entry));
        if (entry.contains("name")) where += " (" + DescribeJson(entry["name"]) + ")";
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "name" && it.key() != "index")
                throw DataError(where + ": unknown key \"" + it.key() + "\" (expected \"name\" and \"index\")");
        if (!entry.contains("name") || !entry["name"].is_string() || !SceneLoader::IsSceneName(entry["name"].get<std::string>()))
            throw DataError(where + ": name: expected the name of a scene file (no folders), got " +
                            (entry.contains("name") ? DescribeJson(entry["name"]) : "none"));
        int index = -1;
        if (!entry.contains("index") || !ReadWholeInt(entry["index"], index) || index < 0)
            throw DataError(where + ": index: expected a whole number from 0, got " +
                            (entry.contains("index") ? DescribeJson(entry["index"]) : "none"));
        const std::string name = entry["name"].get<std::string>();
        if (sceneList.count(index)) throw DataError(where + ": index: build index " + std::to_string(index) + " is given twice");
        // BuildIndexOf searches the entries accepted so far, so a repeated name is caught at its
        // second appearance.
        if (BuildIndexOf(name) >= 0) throw DataError(where + ": name: scene \"" + name + "\" is listed twice");
        sceneList[index] = name;
    }
}

std::string World::SceneNameForIndex(int buildIndex) const {
    auto it = sceneList.find(buildIndex);
    return it == sceneList.end() ? std::string() : it->second;
}

// Returns -1 for a scene that is not in the list; such a scene can still be loaded by name and
// carries that index.
int World::BuildIndexOf(std::string_view sceneName) const {
    for (const auto& [index, name] : sceneList)
        if (name == sceneName) return index;
    return -1;
}

const SceneInfo* World::ActiveScene() const {
    for (const SceneInfo& s : scenes)
        if (s.Id == activeSceneId) return &s;
    return nullptr;
}

int World::NewSceneId(std::string name, int buildIndex, bool additive) {
    const int id = nextSceneId++;
    scenes.push_back({id, std::move(name), buildIndex, additive});
    return id;
}

// --- objects ----------------------------------------------------------------------------------

Object& World::NewObject(std::string name, int sceneId) {
    owned.push_back(std::unique_ptr<Object>(new Object(*this, std::move(name))));
    Object& o = *owned.back();
    o.ownedIndex = owned.size() - 1;
    o.serial = nextSerial++;
    o.handle = Handles::Acquire(&o);
    o.sceneId = sceneId;
    o.isTemplate = sceneId == templateSceneId;
    return o;
}

Object& World::CreateObject(std::string name) {
    Object& o = NewObject(std::move(name), activeSceneId);
    // The random key has to be in place before Awaken, whose OnCreate calls already run inside
    // this object's random scope.
    RandomStreams::KeyMade(o);
    Awaken({&o}, false);
    return o;
}

void World::ComponentAdded(Component& c) {
    Object& o = *c.owner;
    if (o.isTemplate || !o.inPlay) return;          // templates and objects being loaded wait
    if (c.type->HasFrame) frameList.push_back(c.handle);
    if (c.type->HasPhysicsStep) physicsList.push_back(c.handle);
    // On an inactive object, creation waits until ActivationChanged first turns it on. The frame
    // lists take the component at once, since EachActive passes over whatever has not started.
    if (o.activeInHierarchy) {
        c.created = true;
        RandomStreams::Scope scope(o);
        c.OnCreate();
        EnableComponent(c);
    }
}

// Puts a whole batch in play. All objects are listed before the first OnCreate, so a creation step
// can find any other object of its batch. With startNow the start queue is drained before
// returning; otherwise starts wait for the next RunPendingStarts.
void World::Awaken(const std::vector<Object*>& batch, bool startNow) {
    for (Object* o : batch) {
        o->inPlay = true;
        o->playIndex = objects.size();
        objects.push_back(o);
        for (auto& c : o->components) {
            if (c->type->HasFrame) frameList.push_back(c->handle);
            if (c->type->HasPhysicsStep) physicsList.push_back(c->handle);
        }
    }
    // Every creation step of the batch runs before any start step.
    for (Object* o : batch) {
        if (!o->activeInHierarchy) continue;
        // Indexed because OnCreate may add components to this object and move the vector's
        // storage. ComponentAdded creates such newcomers itself, and the created check keeps them
        // from being created twice.
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.created) continue;
            c.created = true;
            RandomStreams::Scope scope(*o);
            c.OnCreate();
            EnableComponent(c);
        }
    }
    if (startNow) RunPendingStarts();
}

// Does nothing unless the component is switched on, created and not already enabled, so OnEnable
// and OnDisable alternate strictly. The caller checks that the object is active. The flag is set
// before OnEnable so that a nested call cannot run it again.
void World::EnableComponent(Component& c) {
    if (!c.enabled || c.enabledCalled || !c.created) return;
    c.enabledCalled = true;
    RandomStreams::Scope scope(*c.owner);
    c.OnEnable();
    // A start is queued only once: enabling again after a start, or while one is still waiting,
    // adds no second entry.
    if (!c.started && !c.startQueued) {
        c.startQueued = true;
        startQueue.push_back(c.handle);
    }
}

void World::DisableComponent(Component& c) {
    if (!c.enabledCalled) return;
    c.enabledCalled = false;
    RandomStreams::Scope scope(*c.owner);
    c.OnDisable();
}

// Swapping the queue out lets OnStart make and enable more components; their starts fill a fresh
// queue and run in the next round of the same call. It returns only when no starts are left.
void World::RunPendingStarts() {
    while (!startQueue.empty()) {
        std::vector<Handle> queue;
        queue.swap(startQueue);
        for (Handle h : queue) {
            auto* c = static_cast<Component*>(Handles::Resolve(h));
            if (!c) continue;
            // Cleared even when the start is skipped, or EnableComponent would think it still
            // waiting and never queue it again.
            c->startQueued = false;
            if (c->started || !c->IsActiveAndEnabled()) continue;   // queued again when enabled
            c->started = true;
            if (c->type->HasStart) {
                RandomStreams::Scope scope(*c->owner);
                c->OnStart();
            }
        }
    }
}

void World::SetEnabled(Component& c, bool on) {
    if (c.enabled == on) return;
    c.enabled = on;
    // While the object is out of play or inactive only the flag changes; Awaken or
    // ActivationChanged acts on it later.
    if (!c.owner->inPlay || !c.owner->activeInHierarchy) return;
    if (on) EnableComponent(c);
    else DisableComponent(c);
}

// Sets the object's own flag, then works out whether it is really active, which also needs its
// parent to be. Switching on a child of an inactive parent therefore calls nothing until the
// parent comes on.
void World::SetActive(Object& object, bool active) {
    if (object.activeSelf == active) return;
    object.activeSelf = active;
    const Object* parent = object.transform.Parent();
    const bool nowActive = active && (!parent || parent->activeInHierarchy);
    if (nowActive != object.activeInHierarchy) ActivationChanged(object, nowActive);
}

// Handles this object's components before its children, so a parent is enabled or disabled ahead
// of them. A child switched off by its own flag is skipped with everything under it, as its state
// does not depend on the parent.
void World::ActivationChanged(Object& object, bool nowActive) {
    object.activeInHierarchy = nowActive;
    if (object.inPlay) {
        for (std::size_t i = 0; i < object.components.size(); ++i) {
            Component& c = *object.components[i];
            if (nowActive) {
                if (!c.created) {
                    c.created = true;
                    RandomStreams::Scope scope(object);
                    c.OnCreate();
                }
                EnableComponent(c);
            } else {
                scheduler.StopAll(c);        // deactivation ends routines; delayed calls stay
                DisableComponent(c);
            }
        }
    }
    for (Object* child : object.transform.children)
        if (child->activeSelf && child->activeInHierarchy != nowActive) ActivationChanged(*child, nowActive);
}

// Unlinks the child from its old siblings and appends it as the last one under the new parent. Its
// scene follows the parent's, and activity is compared last, when the new links are in place, so
// that callbacks see the finished tree.
void World::Reparent(Object& child, Object* parent) {
    Transform& t = child.transform;
    if (t.parent) {
        auto& siblings = t.parent->transform.children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &child), siblings.end());
    }
    t.parent = parent;
    t.Changed();
    if (parent) {
        parent->transform.children.push_back(&child);
        if (child.kept) child.kept = false;           // only roots are kept
        if (!child.isTemplate) child.sceneId = parent->sceneId;
    }
    const bool nowActive = child.activeSelf && (!parent || parent->activeInHierarchy);
    if (nowActive != child.activeInHierarchy) ActivationChanged(child, nowActive);
}

// Copies a tree in two passes: the first makes every object and component and copies the fields,
// the second redirects references. It takes two because a field may point at an object that is
// copied later. The copies stay out of play, so no creation step runs before the references are
// right.
Object* World::CloneTree(const Object& source, int sceneId) {
    std::vector<std::pair<const Object*, Object*>> pairs;
    std::function<Object*(const Object&, Object*)> copy = [&](const Object& from, Object* parent) {
        Object& to = NewObject(from.Name, sceneId);
        to.Tag = from.Tag;
        to.layer = from.layer;
        to.activeSelf = from.activeSelf;
        to.activeInHierarchy = from.activeSelf && (!parent || parent->activeInHierarchy);
        to.transform.localPosition = from.transform.localPosition;
        to.transform.localRotation = from.transform.localRotation;
        to.transform.localScale = from.transform.localScale;
        if (parent) {
            to.transform.parent = parent;
            parent->transform.children.push_back(&to);
        }
        to.transform.Changed();
        for (const auto& c : from.components) {
            Component* made = to.AddComponent(*c->type);
            made->enabled = c->enabled;
            for (const FieldInfo& f : c->type->Fields) f.Copy(*made, *c);
        }
        pairs.emplace_back(&from, &to);
        for (const Object* child : from.transform.children) copy(*child, &to);
        return &to;
    };
    Object* root = copy(source, nullptr);

    // References into the copied tree point at the copies; others are left as they are.
    std::unordered_map<const void*, Handle> copies;
    for (const auto& [from, to] : pairs) {
        copies[from] = to->handle;
        // Components are added in the source's order, so equal indexes mean a component and its
        // copy.
        for (std::size_t i = 0; i < from->components.size(); ++i)
            copies[from->components[i].get()] = to->components[i]->handle;
    }
    auto remap = [&](Handle& h) {
        // An empty or dead handle resolves to null, which is not a key of the map, so it stays as
        // it is.
        auto it = copies.find(Handles::Resolve(h));
        if (it != copies.end()) h = it->second;
    };
    for (const auto& [from, to] : pairs)
        for (auto& c : to->components)
            for (const FieldInfo& f : c->type->Fields)
                if (f.VisitHandles) f.VisitHandles(*c, remap);
    return root;
}

Object* World::Instantiate(const Object& source, const Vector3& position, const Quaternion& rotation, Object* parent) {
    Object* root = CloneTree(source, parent ? parent->sceneId : activeSceneId);
    // CloneTree saw the root without a parent, so its activity is worked out again here with the
    // real one.
    root->activeInHierarchy = root->activeSelf && (!parent || parent->activeInHierarchy);
    if (parent) {
        root->transform.parent = parent;
        parent->transform.children.push_back(root);
        root->transform.Changed();
    }
    // The placement comes after the parent link is set, so it is worked out against that parent.
    root->transform.SetPositionAndRotation(position, rotation);
    std::vector<Object*> batch;
    // Gathers parents before children. The activity loop below depends on it, since each object
    // reads its parent's flag, which must already be final.
    std::function<void(Object&)> gather = [&](Object& o) {
        batch.push_back(&o);
        for (Object* child : o.transform.children) gather(*child);
    };
    gather(*root);
    RandomStreams::KeyMade(*root);
    // Activity below the root follows the copied flags.
    for (Object* o : batch)
        if (o != root) o->activeInHierarchy = o->activeSelf && o->transform.parent->activeInHierarchy;
    Awaken(batch, false);
    return root;
}

Object* World::Instantiate(const TemplateRef& source, const Vector3& position, const Quaternion& rotation, Object* parent) {
    if (!source.Prototype) {
        Log::ProgrammingError("Instantiate of an empty template reference (\"", source.Name, "\")");
        return nullptr;
    }
    return Instantiate(*source.Prototype, position, rotation, parent);
}

// Bad template data is logged and gives null, so callers have to check the result. Only DataError
// is handled; other exceptions pass through.
Object* World::Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation, Object* parent) {
    try {
        return Instantiate(Template(templateName), position, rotation, parent);
    } catch (const DataError& e) {
        Log::Write(e.what());
        return nullptr;
    }
}

// Loads a template on first use and remembers it by name. The stored reference is checked as well
// as the entry, so a template that has gone is loaded again.
Object& World::Template(std::string_view name) {
    auto it = templates.find(name);
    if (it != templates.end() && it->second) return *it->second;
    Object& root = SceneLoader::LoadTemplate(*this, std::string(name));
    templates[std::string(name)] = ObjectRef(&root);
    return root;
}

void World::Destroy(Object& object, float delaySeconds) {
    if (object.isTemplate) {
        Log::ProgrammingError("a template (\"", object.Name, "\") cannot be destroyed");
        return;
    }
    // A delayed request runs on game time, so it waits longer under a lower time scale. It does
    // not mark the object as pending: an immediate Destroy can still come first, and the reference
    // is then empty when the delay ends.
    if (delaySeconds > 0.f) {
        delayedDestroys.push_back({scheduler.Now() + Scheduler::ToTicks(delaySeconds), ObjectRef(&object)});
        return;
    }
    // Further requests in the same frame are dropped, so the object enters the queue once.
    if (object.destroyPending) return;
    object.destroyPending = true;
    destroyQueue.push_back(ObjectRef(&object));
}

// Deletes the object and its subtree at once; every reference to them is invalid afterwards. For
// each component OnDisable comes before OnDestroy, and one that was never created gets neither.
void World::DestroyNow(Object& object) {
    // Children first, so a parent's OnDestroy still finds its own components.
    std::vector<Object*> children = object.transform.children;
    for (Object* child : children) DestroyNow(*child);

    if (object.inPlay) {
        for (auto& c : object.components) {
            scheduler.Forget(*c);
            if (object.activeInHierarchy) DisableComponent(*c);
            if (c->created) {
                RandomStreams::Scope scope(*c->owner);
                c->OnDestroy();
            }
            scheduler.Forget(*c);                     // OnDestroy may have scheduled work
        }
    }
    if (object.transform.parent) {
        auto& siblings = object.transform.parent->transform.children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.transform.parent = nullptr;
        object.transform.Changed();
    }
    Forget(object);
}

// Releases the handles and deletes the object without callbacks or unlinking, so the caller must
// already have cut its tree links. Both lists are shortened by moving the last entry into the gap
// and correcting its stored index, which avoids a search but does not keep their order.
void World::Forget(Object& object) {
    for (auto& c : object.components) Handles::Release(c->handle);
    // The frame lists still hold this object's handles; the flag has CompactLists drop them later,
    // so that a list is not changed while EachActive walks it.
    listsDirty = true;
    Handles::Release(object.handle);
    if (object.inPlay) {
        Object* last = objects.back();
        objects[object.playIndex] = last;
        last->playIndex = object.playIndex;
        objects.pop_back();
    }
    const std::size_t index = object.ownedIndex;
    if (index != owned.size() - 1) {
        std::swap(owned[index], owned.back());
        owned[index]->ownedIndex = index;
    }
    owned.pop_back();              // deletes the object
}

// --- scenes -----------------------------------------------------------------------------------

bool World::QueueLoad(std::string name, LoadMode mode, std::shared_ptr<SceneLoadOperation> op) {
    if (!SceneLoader::SceneExists(name)) {
        Log::ProgrammingError("no scene named \"", name, "\" in ", Resources::Path("scenes"));
        if (op) op->Failed = op->Done = true;
        return false;
    }
    pendingLoads.push_back({std::move(name), mode, std::move(op), false});
    return true;
}

bool World::LoadScene(std::string_view name, LoadMode mode) { return QueueLoad(std::string(name), mode, nullptr); }

bool World::LoadScene(int buildIndex, LoadMode mode) {
    const std::string name = SceneNameForIndex(buildIndex);
    if (name.empty()) {
        Log::ProgrammingError("no scene has build index ", buildIndex);
        return false;
    }
    return QueueLoad(name, mode, nullptr);
}

// An operation is returned even when the scene does not exist, so callers look at Failed and not
// for null.
std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(std::string_view name, LoadMode mode) {
    auto op = std::make_shared<SceneLoadOperation>();
    QueueLoad(std::string(name), mode, op);
    return op;
}

// The first loaded scene of this name decides: only one loaded additively may go. The unloading
// itself is queued with the loads and keeps its place among them.
bool World::UnloadScene(std::string_view name) {
    for (const SceneInfo& s : scenes) {
        if (s.Name != name) continue;
        if (!s.Additive) {
            Log::ProgrammingError("scene \"", name, "\" was not loaded additively and cannot be unloaded");
            return false;
        }
        pendingLoads.push_back({std::string(name), LoadMode::Additive, nullptr, true});
        return true;
    }
    Log::ProgrammingError("scene \"", name, "\" is not loaded");
    return false;
}

bool World::UnloadScene(int buildIndex) {
    const std::string name = SceneNameForIndex(buildIndex);
    if (name.empty()) {
        Log::ProgrammingError("no scene has build index ", buildIndex);
        return false;
    }
    return UnloadScene(name);
}

// Roots are picked by scene id and take their whole subtree with them. They are collected before
// any is destroyed, because DestroyNow reorders objects.
void World::DestroyScene(int sceneId) {
    std::vector<Object*> roots;
    for (Object* o : objects)
        if (o->sceneId == sceneId && !o->transform.Parent()) roots.push_back(o);
    for (Object* o : roots) DestroyNow(*o);
    scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [&](const SceneInfo& s) { return s.Id == sceneId; }),
                 scenes.end());
}

void World::UnloadEverythingButKept(int except) {
    // The ids are copied because DestroyScene erases from scenes.
    std::vector<int> ids;
    for (const SceneInfo& s : scenes)
        if (s.Id != except) ids.push_back(s.Id);
    for (int id : ids) DestroyScene(id);
    startQueue.erase(std::remove_if(startQueue.begin(), startQueue.end(),
                                    [](Handle h) { return Handles::Resolve(h) == nullptr; }),
                     startQueue.end());
}

int World::LoadSceneNow(std::string_view nameOrPath, LoadMode mode, bool keptOnly) {
    // The whole file is read and built before anything in play is touched: a bad file loses nothing.
    const SceneLoader::Parsed parsed = SceneLoader::Parse(SceneLoader::ScenePath(nameOrPath));
    const std::string name = SceneLoader::SceneName(nameOrPath);
    // The new scene's entry is the last one in scenes, which is what lets the handler below undo
    // it with pop_back when building fails.
    const int id = NewSceneId(name, BuildIndexOf(name), mode == LoadMode::Additive);
    SceneLoader::Built built;
    try {
        built = SceneLoader::Build(*this, parsed, id, keptOnly);
    } catch (...) {
        scenes.pop_back();
        throw;
    }
    // The old scenes go after the new one is built but before it is awakened, so their OnDestroy
    // calls are over before the first OnCreate of the new scene.
    if (mode == LoadMode::Single) {
        UnloadEverythingButKept(id);
        activeSceneId = id;
    }
    RandomStreams::KeyLoaded(built.Batch, name);
    // The batch is created and started in full before the scene's start calls run, so those calls
    // reach components that are ready.
    Awaken(built.Batch, true);
    SceneLoader::RunStartCalls(built);
    return id;
}

// Drops objects that never came into play, with no callbacks. The links are cut one object at a
// time since each is deleted on its own, in whatever order the list has them.
void World::Discard(const std::vector<Object*>& unborn) {
    for (Object* o : unborn) {
        o->transform.children.clear();
        o->transform.parent = nullptr;
        o->transform.Changed();
        Forget(*o);
    }
}

// With no name, or the name of scene 0, loads scene 0 in full. Any other scene is preceded by a
// keptOnly load of scene 0, if the list has one. A missing scene 0 is an error only when it is the
// one to start in.
void World::StartIn(std::string_view sceneName) {
    const std::string first = SceneNameForIndex(0);
    if (sceneName.empty() || sceneName == first) {
        if (first.empty()) throw DataError(Resources::Path("scenes/index.json") + ": no scene has build index 0");
        LoadSceneNow(first);
        return;
    }
    if (!first.empty()) LoadSceneNow(first, LoadMode::Single, true);
    LoadSceneNow(sceneName);
}

void World::ApplyLoad(PendingLoad& load) {
    if (load.Unload) {
        for (const SceneInfo& s : scenes)
            if (s.Name == load.Name && s.Additive) {
                DestroyScene(s.Id);
                // Needed as well as sufficient: DestroyScene has just erased from the vector this
                // loop walks.
                break;
            }
        return;
    }
    try {
        const int id = LoadSceneNow(load.Name, load.Mode);
        if (load.Operation) load.Operation->SceneId = id;
    } catch (const DataError& e) {
        Log::Write("scene \"", load.Name, "\" failed to load: ", e.what());
        // Only the first failure is kept, as later ones may merely follow from it; each is still
        // logged.
        if (loadFailure.empty()) loadFailure = "scene \"" + load.Name + "\" failed to load: " + e.what();
        if (load.Operation) load.Operation->Failed = true;
    }
    if (load.Operation) load.Operation->Done = true;
}

// --- the frame --------------------------------------------------------------------------------

void World::Frame() { Frame(options.FixedFrameSeconds); }

// Advances game time first, so that everything in the frame sees one clock. Starts are drained
// twice: once so that objects made by the systems' BeginFrame are started before physics, and
// again so that those made during physics are started before OnFrame.
void World::Frame(double realSeconds) {
    Current = this;
    ++frameCount;
    scheduler.BeginFrame(frameCount);

    // Time moves in whole ticks and the fraction is carried over, so nothing is lost across
    // frames: 16.6 ticks give 16 and carry 0.6, and the next 16.6 make 17.2, which gives 17 and
    // carries 0.2.
    const double scaled = realSeconds * Scheduler::TicksPerSecond * timeScale + scaleCarry;
    const int64_t scaledTicks = static_cast<int64_t>(std::floor(scaled));
    scaleCarry = scaled - static_cast<double>(scaledTicks);
    scheduler.SetNow(scheduler.Now() + scaledTicks);
    deltaTime = static_cast<float>(static_cast<double>(scaledTicks) / Scheduler::TicksPerSecond);

    Input::BeginFrame();
    for (auto& s : systems) s->BeginFrame();
    RunPendingStarts();
    PhysicsSteps(scaledTicks);
    RunPendingStarts();
    EachActive(frameList, &Component::OnFrame);
    scheduler.RunDue();
    DeferredPhase();
    for (auto& s : systems) s->EndFrame(deltaTime);
}

// Runs whole frames until the clock has reached the target, so it may pass it by part of a frame.
// The time scale is checked before every frame because game code can set it to zero along the way.
void World::RunSeconds(double gameSeconds) {
    const int64_t until = scheduler.Now() + Scheduler::ToTicks(gameSeconds);
    while (scheduler.Now() < until) {
        if (timeScale <= 0.f) {
            Log::ProgrammingError("RunSeconds with the time scale at zero would never end");
            return;
        }
        Frame();
    }
}

void World::EachActive(std::vector<Handle>& list, void (Component::*callback)()) {
    // The list may grow and move its storage during a callback, so the walk goes by index up to
    // the count taken here.
    const std::size_t count = list.size();         // components added meanwhile start next frame
    // An object's components lie side by side in the list: they share one random scope, which
    // names their object's stream for each of them alike.
    std::optional<RandomStreams::Scope> scope;
    const Object* scoped = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        auto* c = static_cast<Component*>(Handles::Resolve(list[i]));
        // Checked just before each call, so a component switched off by an earlier callback in the
        // same walk is already skipped.
        if (c && c->started && c->enabled && c->owner->activeInHierarchy) {
            if (c->owner != scoped) {
                scope.reset();
                scope.emplace(*c->owner);
                scoped = c->owner;
            }
            (c->*callback)();
        }
    }
}

void World::CompactLists() {
    if (!listsDirty) return;
    auto gone = [](Handle h) { return Handles::Resolve(h) == nullptr; };
    frameList.erase(std::remove_if(frameList.begin(), frameList.end(), gone), frameList.end());
    physicsList.erase(std::remove_if(physicsList.begin(), physicsList.end(), gone), physicsList.end());
    listsDirty = false;
}

// Runs as many fixed steps as the gathered time holds and keeps the rest: with a step of 20 ticks,
// a frame of 50 runs two and leaves 10. A short frame may run none. In each step, components move
// first, then waiting routines resume, then the systems step.
void World::PhysicsSteps(int64_t scaledTicks) {
    physicsAccumulator += scaledTicks;
    while (physicsAccumulator >= fixedStepTicks) {
        physicsAccumulator -= fixedStepTicks;
        inPhysicsStep = true;
        ++physicsSteps;
        EachActive(physicsList, &Component::OnPhysicsStep);
        scheduler.RunPhysicsWaiters();
        for (auto& s : systems) s->PhysicsStep(FixedDeltaTime());
        inPhysicsStep = false;
    }
}

// Runs due delayed destructions, then the destroy queue, then list compaction, and loads last, so
// a newly loaded scene does not meet objects that were due to go.
void World::DeferredPhase() {
    const int64_t now = scheduler.Now();
    for (std::size_t i = 0; i < delayedDestroys.size();) {
        if (delayedDestroys[i].Due <= now) {
            if (Object* o = delayedDestroys[i].Target.Get()) Destroy(*o);
            // The last entry fills the gap, so i stays put to examine it next; the order of
            // delayed entries does not matter.
            delayedDestroys[i] = delayedDestroys.back();
            delayedDestroys.pop_back();
        } else {
            ++i;
        }
    }
    // Repeats until empty because an OnDestroy may call Destroy; those objects go in the same
    // frame.
    while (!destroyQueue.empty()) {
        std::vector<ObjectRef> queue;
        queue.swap(destroyQueue);
        for (const ObjectRef& r : queue)
            if (Object* o = r.Get()) DestroyNow(*o);
    }
    CompactLists();
    std::vector<PendingLoad> loads;
    // Taken out before running, so a load requested by a scene that is just starting waits for the
    // next frame.
    loads.swap(pendingLoads);
    for (PendingLoad& load : loads) ApplyLoad(load);
}

// --- helpers for game code --------------------------------------------------------------------

Object* Instantiate(const TemplateRef& source, const Vector3& position, const Quaternion& rotation, Object* parent) {
    return World::Current->Instantiate(source, position, rotation, parent);
}

Object* Instantiate(const Object& source, const Vector3& position, const Quaternion& rotation, Object* parent) {
    return World::Current->Instantiate(source, position, rotation, parent);
}

// Goes through the object's own world instead of the current one, and a null object is ignored.
void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    object->GetWorld().Destroy(*object, delaySeconds);
}
