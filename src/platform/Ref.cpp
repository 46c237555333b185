/*
 * Hands out and takes back the table slots behind weak handles. Acquire reuses a freed slot or
 * appends one, and Release empties the slot and moves its generation on. The table's address and
 * size are published for the inline Resolve.
 */
#include "platform/Ref.h"

namespace {
using Handles::Detail::Slot;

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

namespace Detail {
const Slot* Slots = nullptr;   // zero until the first handle: every Resolve reads as none
uint32_t SlotCount = 0;
} // namespace Detail

Handle Acquire(void* target) {
    Table& t = TheTable();
    uint32_t index;
    if (!t.Free.empty()) {
        index = t.Free.back();
        t.Free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.Slots.size());
        t.Slots.push_back({});
        // push_back may have moved the storage, so a stale pointer would leave Resolve reading
        // freed memory.
        Detail::Slots = t.Slots.data();
        Detail::SlotCount = static_cast<uint32_t>(t.Slots.size());
    }
    t.Slots[index].Target = target;
    return {index, t.Slots[index].Generation};
}

void Release(Handle handle) {
    Table& t = TheTable();
    if (handle.Index == 0 || handle.Index >= t.Slots.size()) return;
    Slot& slot = t.Slots[handle.Index];
    // A handle released twice stops here, so its index cannot enter Free twice and be given to two
    // targets.
    if (slot.Generation != handle.Generation) return;
    slot.Target = nullptr;
    // Slot 5 released at generation 1 becomes 2: the old {5, 1} reads as none even after the slot
    // is reused as {5, 2}.
    ++slot.Generation;
    t.Free.push_back(handle.Index);
}

} // namespace Handles
