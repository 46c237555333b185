/*
 * Publishes the manager on creation and moves the hero at the start by a single random draw among
 * the listed places.
 */
#include "infantry/VexoManager.h"

#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"

VexoManager* VexoManager::Instance = nullptr;

void VexoManager::OnCreate() { Instance = this; }

void VexoManager::OnStart() { SetRandomVexoStartLocation(); }

void VexoManager::OnDestroy() {
    // A newer manager may already have taken the slot, and must keep it.
    if (Instance == this) Instance = nullptr;
}

void VexoManager::SetRandomVexoStartLocation() {
    Object* hero = Vexo.Get();
    if (!hero || VexoStartLocations.empty()) return;
    // Both ends can be drawn: four places give 0 to 3. The empty list has returned above, where
    // the range would end at -1.
    const int index = Random::RangeInclusive(0, static_cast<int>(VexoStartLocations.size()) - 1);
    const Object* location = VexoStartLocations[static_cast<std::size_t>(index)].Get();
    if (location) hero->GetTransform().SetPosition(location->GetTransform().Position());
}

void VexoManager::Describe(TypeInfo<VexoManager>& t) {
    t.Field("VexoStartLocations", &VexoManager::VexoStartLocations).Field("Vexo", &VexoManager::Vexo);
    t.Method("SetRandomVexoStartLocation", &VexoManager::SetRandomVexoStartLocation);
}

REGISTER_COMPONENT(VexoManager);
