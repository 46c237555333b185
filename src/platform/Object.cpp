/*
 * Implements the parts of an object that reach beyond its own fields: its layer, its components
 * and whether it outlives a scene load. Along the way it keeps two program-wide counters, one of
 * layer changes and one of living components that have a trigger-stay callback.
 */
#include "platform/Object.h"

#include "platform/Component.h"
#include "platform/LayerChanges.h"
#include "platform/Log.h"
#include "platform/RandomStreams.h"
#include "platform/TriggerStayHearers.h"
#include "platform/World.h"

Object::Object(World& w, std::string name) : Name(std::move(name)), world(w) {}

namespace {
uint64_t layerChanges = 0;
std::size_t stayHearers = 0;     // components are made only by AddComponent and go only with their object
} // namespace

Object::~Object() {
    RandomStreams::Forget(*this);
    for (const auto& c : components) stayHearers -= c->Type().HasTriggerStay;
}

std::size_t TriggerStayHearers::Count() { return stayHearers; }

uint64_t LayerChanges::Count() { return layerChanges; }
void LayerChanges::Note() { ++layerChanges; }

void Object::SetLayer(int newLayer) {
    if (newLayer < 0 || newLayer > 31) {
        Log::ProgrammingError("layer ", newLayer, " of \"", Name, "\" is outside 0..31");
        return;
    }
    // Setting the same layer again is not counted, since PhysicsWorld::Raycast compares this count
    // with the one it last saw before it uses a stored hit.
    if (newLayer != layer) LayerChanges::Note();
    layer = newLayer;
}

void Object::SetActive(bool active) { world.SetActive(*this, active); }

void Object::KeepAcrossLoads() {
    if (transform.Parent()) {
        Log::ProgrammingError("\"", Name, "\" cannot be kept across loads: only a root object can");
        return;
    }
    kept = true;
    if (!isTemplate) sceneId = World::KeptSceneId;
}

Component* Object::AddComponent(const TypeData& type) {
    std::unique_ptr<Component> made = type.Create();
    Component& c = *made;
    // Owner, type and handle are filled in, and the component is in the list, before
    // ComponentAdded tells the world of it.
    c.owner = this;
    c.type = &type;
    c.handle = Handles::Acquire(&c);
    stayHearers += type.HasTriggerStay;
    components.push_back(std::move(made));
    world.ComponentAdded(c);
    return &c;
}

Component* Object::GetComponentInParent(const TypeData& type) const {
    for (const Object* o = this; o; o = o->transform.Parent())
        for (const auto& c : o->components)
            if (&c->Type() == &type) return c.get();
    return nullptr;
}
