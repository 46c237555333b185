#pragma once
#include <vector>

#include "platform/Component.h"

class AirplaneMotor;

// The aircraft the player flies or stands at, and the two sides' aircraft groups by entry. Taking
// off, flying and the air-support runs are the air war's.
class AirplaneManager : public Component {
public:
    static AirplaneManager* Instance;

    ObjectRef ActiveAirplane;                  // the aircraft the player flies or stands at
    Ref<AirplaneMotor> ActiveAirplaneMotor;    // none while he flies none
    std::vector<ObjectRef> AirplaneSectorsFIN;     // Finnish groups by entry; the scene fills them
    std::vector<ObjectRef> AirplaneSectorsRUS;

    void OnCreate() override;
    void OnDestroy() override;

    // The player leaves the aircraft he flies.
    void ExitPlane();

    static void Describe(TypeInfo<AirplaneManager>& t);
};
