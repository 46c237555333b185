#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/TagName.h"
#include "platform/Transform.h"

class Component;
class World;
struct TypeData;

// An object in a scene: a name, a tag, a layer, an active flag, a transform and its components.
// Objects are made by the world (scene data, Instantiate) and destroyed through it; game code holds
// them by ObjectRef.
class Object {
public:
    std::string Name;
    TagName Tag;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    int Layer() const { return layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // Kept objects survive single scene loads; only a root object can be kept.
    bool KeptAcrossLoads() const { return kept; }
    void KeepAcrossLoads();
    int SceneId() const { return sceneId; }
    bool IsTemplate() const { return isTemplate; }
    bool DestroyPending() const { return destroyPending; }

    template <typename T> T* AddComponent();
    Component* AddComponent(const TypeData& type);

    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInParent() const;       // this object first, then up
    // By registered type: only a component made as T itself answers, never one of a class derived
    // from T. No dynamic_cast per component, for hot paths such as a sensor judging thousands of
    // colliders a pulse.
    template <typename T> T* GetComponentInParentOfType() const;
    Component* GetComponentInParent(const TypeData& type) const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    World& GetWorld() const { return world; }
    uint64_t Serial() const { return serial; }     // order of making, for stable listings
    Handle SelfHandle() const { return handle; }

private:
    friend class World;
    friend class Transform;
    Object(World& world, std::string name);

    template <typename T, typename Fn> void VisitChildren(bool includeInactive, Fn&& fn) const;

    World& world;
    Transform transform{*this};
    std::vector<std::unique_ptr<Component>> components;
    Handle handle;
    int layer = 0;
    int sceneId = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool kept = false;
    bool isTemplate = false;
    bool destroyPending = false;
    bool inPlay = false;            // awakened: not a template, not still being loaded
    std::size_t playIndex = 0;      // places in the world's lists, for removal in constant time
    std::size_t ownedIndex = 0;
    uint64_t serial = 0;
};

#include "platform/Reflection.h"

template <typename T> T* Object::AddComponent() {
    return static_cast<T*>(AddComponent(TypeRegistry::Of<T>()));
}

template <typename T> T* Object::GetComponent() const {
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T> std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T> T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->transform.Parent())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <typename T> T* Object::GetComponentInParentOfType() const {
    return static_cast<T*>(GetComponentInParent(TypeRegistry::Of<T>()));
}

template <typename T, typename Fn> void Object::VisitChildren(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy) return;
    if (!fn(*this)) return;
    for (Object* child : transform.Children()) child->VisitChildren<T>(includeInactive, fn);
}

template <typename T> T* Object::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitChildren<T>(includeInactive, [&](const Object& o) {
        if (!found) found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <typename T> std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitChildren<T>(includeInactive, [&](const Object& o) {
        for (T* t : o.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}
