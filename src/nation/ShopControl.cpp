/*
 * Takes a destroyed shop out of the list of open shops, sweeping out entries whose shop has
 * already gone in the same pass.
 */
#include "nation/ShopControl.h"

#include <vector>

#include "infantry/SoldierMotor.h"
#include "nation/ShopManager.h"
#include "platform/Describe.h"

void ShopControl::OnDestroy() {
    if (!ShopManager::Instance) return;
    std::erase_if(ShopManager::Instance->Shops, [this](const Ref<ShopControl>& shop) { return !shop || shop.Get() == this; });
}

void ShopControl::Describe(TypeInfo<ShopControl>& t) { t.Field("ShopKeeper", &ShopControl::ShopKeeper); }

REGISTER_COMPONENT(ShopControl);
