#pragma once
#include "platform/Component.h"

// Marks a camel's load in the animal scenes; it has no fields or behaviour.
class CamelRes : public Component {
public:
    static void Describe(TypeInfo<CamelRes>& t);
};
