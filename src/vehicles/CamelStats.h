#pragma once
#include "platform/Component.h"

// A camel's load sheet, as the scene sets it; nothing in the game reads it yet.
class CamelStats : public Component {
public:
    int LeftResNr = 0;
    int RightResNr = 0;

    static void Describe(TypeInfo<CamelStats>& t);
};
