#pragma once
#include "platform/Component.h"

// Marks a pump jack's object for the scene data; it holds nothing and does nothing.
class OilWellControl : public Component {
public:
    static void Describe(TypeInfo<OilWellControl>& t);
};
