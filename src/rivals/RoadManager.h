#pragma once
#include <vector>

#include "platform/Component.h"

class RoadControl;

// The road graph's registry: every road node of the scene, which traffic, convoys and pedestrians
// walk. Choosing a walker's next node is the road traffic's.
class RoadManager : public Component {
public:
    static RoadManager* Instance;

    std::vector<Ref<RoadControl>> RoadWaypoints;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<RoadManager>& t);
};
