#include "platform/Ref.h"

namespace {
struct Slot {
    void* Target = nullptr;
    uint32_t Generation = 1;
};

struct Table {
    std::vector<Slot> Slots{1};          // slot 0 stays empty
    std::vector<uint32_t> Free;
};

Table& TheTable() {
    static Table table;
    return table;
}
} // namespace

namespace Handles {

Handle Acquire(void* target) {
    Table& t = TheTable();
    uint32_t index;
    if (!t.Free.empty()) {
        index = t.Free.back();
        t.Free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.Slots.size());
        t.Slots.push_back({});
    }
    t.Slots[index].Target = target;
    return {index, t.Slots[index].Generation};
}

void Release(Handle handle) {
    Table& t = TheTable();
    if (handle.Index == 0 || handle.Index >= t.Slots.size()) return;
    Slot& slot = t.Slots[handle.Index];
    if (slot.Generation != handle.Generation) return;
    slot.Target = nullptr;
    ++slot.Generation;
    t.Free.push_back(handle.Index);
}

void* Resolve(Handle handle) {
    const Table& t = TheTable();
    if (handle.Index == 0 || handle.Index >= t.Slots.size()) return nullptr;
    const Slot& slot = t.Slots[handle.Index];
    return slot.Generation == handle.Generation ? slot.Target : nullptr;
}

} // namespace Handles
