#pragma once
#include "platform/Component.h"

class SoldierMotor;

// A shop opened inside a building by that building. It only names its keeper: a shop whose keeper
// has gone is closed for good the next morning. A shop destroyed with its building leaves the open
// shops at once, so the shop tax no longer counts it.
class ShopControl : public Component {
public:
    Ref<SoldierMotor> ShopKeeper;

    void OnDestroy() override;

    static void Describe(TypeInfo<ShopControl>& t);
};
