#pragma once
#include "platform/Component.h"

// Marks a gas bottle among the road-side props; it holds nothing and does nothing.
class GasBottleControl : public Component {
public:
    static void Describe(TypeInfo<GasBottleControl>& t);
};
