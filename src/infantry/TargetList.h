#pragma once
#include <memory>
#include <vector>

#include "platform/Ref.h"

// A brain's list of enemies seen. Copies are copies; Share makes two brains hold one list, which
// lives as long as either holds it, so what one drops is gone for both (a formation hands its
// list to its members so).
class TargetList {
public:
    using List = std::vector<ObjectRef>;

    TargetList() : list(std::make_shared<List>()) {}
    TargetList(const TargetList& other) : list(std::make_shared<List>(*other.list)) {}
    TargetList& operator=(const TargetList& other) {
        if (this != &other) list = std::make_shared<List>(*other.list);
        return *this;
    }
    TargetList& operator=(List entries) {
        *list = std::move(entries);
        return *this;
    }

    // From now on this holds the other's list itself.
    void Share(const TargetList& other) { list = other.list; }
    bool SharedWith(const TargetList& other) const { return list == other.list; }

    List& Entries() { return *list; }
    const List& Entries() const { return *list; }
    operator List&() { return *list; }
    operator const List&() const { return *list; }

    bool empty() const { return list->empty(); }
    std::size_t size() const { return list->size(); }
    void clear() { list->clear(); }
    ObjectRef& operator[](std::size_t i) { return (*list)[i]; }
    const ObjectRef& operator[](std::size_t i) const { return (*list)[i]; }
    ObjectRef& front() { return list->front(); }
    ObjectRef& back() { return list->back(); }
    List::iterator begin() { return list->begin(); }
    List::iterator end() { return list->end(); }
    List::const_iterator begin() const { return list->begin(); }
    List::const_iterator end() const { return list->end(); }
    void push_back(const ObjectRef& r) { list->push_back(r); }
    template <typename... A> ObjectRef& emplace_back(A&&... a) { return list->emplace_back(std::forward<A>(a)...); }
    List::iterator erase(List::const_iterator at) { return list->erase(at); }
    List::iterator erase(List::const_iterator from, List::const_iterator to) { return list->erase(from, to); }

    bool operator==(const TargetList& other) const { return *list == *other.list; }

private:
    std::shared_ptr<List> list;
};

inline void DropMissing(TargetList& targets) { DropMissing(targets.Entries()); }
