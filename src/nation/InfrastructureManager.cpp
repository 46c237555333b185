/*
 * Holds the open installation where InfrastructureUI finds it through Instance, which points to
 * the component created last and is cleared when that one goes.
 */
#include "nation/InfrastructureManager.h"

#include "nation/Infrastructure.h"
#include "platform/Describe.h"

InfrastructureManager* InfrastructureManager::Instance = nullptr;

void InfrastructureManager::OnCreate() { Instance = this; }

void InfrastructureManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InfrastructureManager::Describe(TypeInfo<InfrastructureManager>& t) {
    t.Field("ActiveInfrastructure", &InfrastructureManager::ActiveInfrastructure);
}

REGISTER_COMPONENT(InfrastructureManager);
