#pragma once
#include "platform/Component.h"

// Marks the overseer of a labour camp; he does nothing of his own.
class OverseerControl : public Component {
public:
    static void Describe(TypeInfo<OverseerControl>& t);
};
