#pragma once
#include "platform/Component.h"

// A buffer stop: its trigger, tagged "TrainBumper", is what a locomotive's buffer sensor meets at
// the end of a line or at another train's front. It does nothing itself.
class RailroadEndBumper : public Component {
public:
    static void Describe(TypeInfo<RailroadEndBumper>& t);
};
