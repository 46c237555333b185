#pragma once
#include "platform/Component.h"

// A rebel camp at a strongpoint. Its side follows the point; what the camp does is the rival
// powers' own.
class RebelCampControl : public Component {
public:
    int Faction = 0;

    static void Describe(TypeInfo<RebelCampControl>& t);
};
