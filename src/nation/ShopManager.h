#pragma once
#include <vector>

#include "platform/Component.h"

class ShopControl;

// The open shops of the nation, for the treasury's shop tax. The buildings fill and empty the list.
class ShopManager : public Component {
public:
    static ShopManager* Instance;

    std::vector<Ref<ShopControl>> Shops;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<ShopManager>& t);
};
