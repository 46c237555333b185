#pragma once
#include <vector>

#include "platform/Component.h"

class PrisonCellBlockControl;

// A prison facility: its cell blocks, block 0 for arrested citizens, block 2 for rebels. Its
// guards, towers, walls and gate come with the prison itself.
class PrisonControl : public Component {
public:
    std::vector<Ref<PrisonCellBlockControl>> PrisonCellBlocks;

    static void Describe(TypeInfo<PrisonControl>& t);
};
