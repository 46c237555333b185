/*
 * Publishes the manager created last through Instance; destroying an older one leaves a newer
 * one's entry in place.
 */
#include "rivals/RedEmpireManager.h"

#include "platform/Describe.h"

RedEmpireManager* RedEmpireManager::Instance = nullptr;

void RedEmpireManager::OnCreate() { Instance = this; }

void RedEmpireManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RedEmpireManager::Describe(TypeInfo<RedEmpireManager>&) {}

REGISTER_COMPONENT(RedEmpireManager);
