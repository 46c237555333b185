#pragma once
#include "platform/Component.h"

// Marks a collider as part of a destructible building; it carries no data and does nothing.
class DestructionCollider : public Component {
public:
    static void Describe(TypeInfo<DestructionCollider>& t);
};
