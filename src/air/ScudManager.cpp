#include "air/ScudManager.h"

#include "air/ScudControl.h"
#include "platform/Describe.h"

ScudManager* ScudManager::Instance = nullptr;

void ScudManager::OnCreate() { Instance = this; }

void ScudManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ScudManager::Describe(TypeInfo<ScudManager>& t) {
    t.Field("ScudMapTargettingOn", &ScudManager::ScudMapTargettingOn)
        .Field("ActiveScudControl", &ScudManager::ActiveScudControl);
}

REGISTER_COMPONENT(ScudManager);
