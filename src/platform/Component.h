#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Collider;
struct Collision;
struct TypeData;
template <typename T> class TypeInfo;

// The base of every game class, and its only base. A component lives on one object, gets the
// callbacks it overrides, and schedules its own work by name: routines (timers) and delayed calls.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& GetObject() const { return *owner; }
    Transform& GetTransform() const { return owner->GetTransform(); }
    const TypeData& Type() const { return *type; }
    const std::string& TypeName() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and past its creation: it gets callbacks.
    bool IsActiveAndEnabled() const { return enabled && created && owner->ActiveInHierarchy(); }
    bool Started() const { return started; }

    template <typename T> T* GetComponent() const { return owner->GetComponent<T>(); }

    // --- routines: resumable timers, started and stopped by name ------------------------------
    // Starting a name that runs already starts a second copy beside it; stopping a name stops every
    // copy. A routine runs at once up to its first wait.
    bool StartRoutine(std::string_view name);
    template <typename T, typename... Params, typename... Args>
    bool StartRoutine(Routine (T::*routine)(Params...), Args&&... args);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool RestartRoutine(std::string_view name);     // one copy only: stops the others first
    bool IsRoutineRunning(std::string_view name) const;

    // --- delayed calls of registered methods, by name -----------------------------------------
    void Invoke(std::string_view method, float delaySeconds);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // Calls a registered method now; false (and a logged programming error) when none answers.
    bool CallMethod(std::string_view method);

    Handle SelfHandle() const { return handle; }

    // --- callbacks: override only what the class needs; the engine calls only those -----------
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTouch() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class Object;
    friend class Scheduler;

    bool StartRoutineNamed(std::string_view name, Routine routine);
    bool LookUpRoutineName(const void* memberKey, std::size_t keySize, std::string& name) const;

    Object* owner = nullptr;
    const TypeData* type = nullptr;
    Handle handle;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool startQueued = false;
    bool enabledCalled = false;   // OnEnable ran and OnDisable has not yet
    std::vector<uint32_t> routineRecords;   // the scheduler's records of this component
    std::vector<uint32_t> invokeRecords;
};

// The typed start of a routine that takes arguments: the routine's registered name is found from the
// member pointer, so copies started this way are stopped by that name like any other.
template <typename T, typename... Params, typename... Args>
bool Component::StartRoutine(Routine (T::*routine)(Params...), Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    std::string name;
    if (!LookUpRoutineName(&routine, sizeof(routine), name)) return false;
    return StartRoutineNamed(name, (static_cast<T*>(this)->*routine)(std::forward<Args>(args)...));
}
