/*
 * Publishes one component globally between creation and destruction, with references to two
 * objects.
 */
#include "frame/JoystickManager.h"

#include "platform/Describe.h"

JoystickManager* JoystickManager::Instance = nullptr;

void JoystickManager::OnCreate() { Instance = this; }

void JoystickManager::OnDestroy() {
    // A newer instance may already have taken the pointer.
    if (Instance == this) Instance = nullptr;
}

void JoystickManager::Describe(TypeInfo<JoystickManager>& t) {
    t.Field("JoystickLeft", &JoystickManager::JoystickLeft).Field("JoystickRight", &JoystickManager::JoystickRight);
}

REGISTER_COMPONENT(JoystickManager);
