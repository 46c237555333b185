#include "nation/ShopControl.h"

#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"

void ShopControl::Describe(TypeInfo<ShopControl>& t) { t.Field("ShopKeeper", &ShopControl::ShopKeeper); }

REGISTER_COMPONENT(ShopControl);
