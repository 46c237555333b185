#pragma once
#include "platform/Component.h"

// A rail node: a trigger tagged "RailNavCol" on a line laid as a chain of nodes, with the nodes on
// either side (none at the end of a line, where a buffer stop stands).
class RailroadNavCol : public Component {
public:
    Ref<RailroadNavCol> RailNavNE;
    Ref<RailroadNavCol> RailNavSW;

    static void Describe(TypeInfo<RailroadNavCol>& t);
};
