/*
 * Publishes the list of open shops through Instance, which is set on creation and cleared only by
 * the manager that still holds it.
 */
#include "nation/ShopManager.h"

#include "nation/ShopControl.h"
#include "platform/Describe.h"

ShopManager* ShopManager::Instance = nullptr;

void ShopManager::OnCreate() { Instance = this; }

void ShopManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShopManager::Describe(TypeInfo<ShopManager>& t) { t.Field("Shops", &ShopManager::Shops); }

REGISTER_COMPONENT(ShopManager);
