#pragma once
#include "platform/Component.h"

class SoldierMotor;

// A shop opened inside a building by that building. It only names its keeper: a shop whose keeper
// has gone is closed for good the next morning.
class ShopControl : public Component {
public:
    Ref<SoldierMotor> ShopKeeper;

    static void Describe(TypeInfo<ShopControl>& t);
};
