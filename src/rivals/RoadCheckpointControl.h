#pragma once
#include "platform/Component.h"

class RoadControl;

// A road checkpoint at a strongpoint. Its side follows the point; its rebels and traffic are the
// rival powers' own.
class RoadCheckpointControl : public Component {
public:
    int Faction = 0;
    Ref<RoadControl> RefRoadControl;           // the road node it stands on

    static void Describe(TypeInfo<RoadCheckpointControl>& t);
};
