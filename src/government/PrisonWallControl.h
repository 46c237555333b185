#pragma once
#include "platform/Component.h"

// A wall section of the prison that a guard may stand on; its position is all it carries.
class PrisonWallControl : public Component {
public:
    static void Describe(TypeInfo<PrisonWallControl>& t);
};
