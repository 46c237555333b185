#pragma once
#include "platform/Component.h"

class RoadControl;
class StrongpointControl;

// A road checkpoint: a barrier on a road node with a capture point beside it. Its side follows the
// point; while the rebels hold it, a player coming within 250 m meets a group of their guards, and
// staying he may meet another.
class RoadCheckpointControl : public Component {
public:
    int Faction = 0;                           // 1 rebels, 2 home nation
    Ref<RoadControl> RefRoadControl;           // the road node it stands on
    Ref<StrongpointControl> RefStrongpointControl;   // its capture point, where the guards come
    ObjectRef GateOpenBarrier, GateClosedBarrier;
    int SecurityLevel = 0;
    bool PlayerInArea = false;                 // within 250 m at the last check

    void OnEnable() override;
    void OnStart() override;
    Routine MainTimer();                       // every 2 s
    void CheckPlayerInArea();
    // Three or four rebel guards at the capture point; none without one.
    void SpawnRebels();

    static void Describe(TypeInfo<RoadCheckpointControl>& t);
};
