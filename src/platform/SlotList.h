#pragma once
#include <vector>

// A list whose members know their place in it, so that leaving it costs the same at any size. The
// member keeps its place in an int (-1 while outside the list).
template <typename T> void SlotListInsert(std::vector<T*>& list, T& item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(&item);
}

template <typename T> void SlotListErase(std::vector<T*>& list, T& item, int& slot, int T::*slotOf) {
    if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != &item) return;
    T* last = list.back();
    list[slot] = last;
    last->*slotOf = slot;
    list.pop_back();
    slot = -1;
}
