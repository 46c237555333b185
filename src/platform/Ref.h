#pragma once
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

class Object;
class Component;

// A weak handle: a slot in the engine's table plus the generation the slot had when the handle was
// taken. Once its target is destroyed the slot's generation moves on and the handle reads as none,
// so game code may keep references across frames without ever holding a dangling pointer.
struct Handle {
    uint32_t Index = 0;        // 0 is never a live slot
    uint32_t Generation = 0;
    bool operator==(const Handle&) const = default;
};

namespace Handles {
Handle Acquire(void* target);
void Release(Handle handle);

namespace Detail {
struct Slot {
    void* Target = nullptr;
    uint32_t Generation = 1;
};
// The table's storage, republished by Acquire whenever the table grows, so Resolve (called on
// every reference read) stays inline.
extern const Slot* Slots;
extern uint32_t SlotCount;
} // namespace Detail

// nullptr when the target is gone
inline void* Resolve(Handle handle) {
    if (handle.Index == 0 || handle.Index >= Detail::SlotCount) return nullptr;
    const Detail::Slot& slot = Detail::Slots[handle.Index];
    return slot.Generation == handle.Generation ? slot.Target : nullptr;
}
} // namespace Handles

template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle(target ? HandleOf(target) : Handle{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : handle(other.RawHandle()) {}

    static Ref FromHandle(Handle h) {
        Ref r;
        r.handle = h;
        return r;
    }

    T* Get() const { return Resolve(handle); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    Handle RawHandle() const { return handle; }
    Handle& RawHandleForLoad() { return handle; }

private:
    static Handle HandleOf(T* target);
    static T* Resolve(Handle h);
    Handle handle;
};

using ObjectRef = Ref<Object>;

// Drops the references whose targets are gone, keeping the order of the rest.
template <typename T> void DropMissing(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

// Object and Component both carry their own handle; the definitions live with those classes.
template <typename T> Handle Ref<T>::HandleOf(T* target) { return target->SelfHandle(); }

template <typename T> T* Ref<T>::Resolve(Handle h) {
    void* raw = Handles::Resolve(h);
    if (!raw) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
        return static_cast<Object*>(raw);
    } else {
        // Component slots hold Component*; the cast is checked when the handle is made from data.
        return static_cast<T*>(static_cast<Component*>(raw));
    }
}
