#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class SpaceCenterControlRoom;
class SpaceLaunchPadControl;

// One entry per payload type: 0 none, 1 to 3 the three satellites.
constexpr int PayloadTypes = 4;

struct SatelliteFlags : std::vector<bool> {
    SatelliteFlags() : std::vector<bool>(PayloadTypes, false) {}
};
struct SatellitePriceList : std::vector<float> {
    SatellitePriceList() : std::vector<float>(PayloadTypes, 0.f) {}
};

// The space programme: the launch pad, the control room the player launches from, the rocket
// template the pad makes upright (its guidance off until lift-off), and which payloads have reached
// orbit, which the rebels and royalists read.
class SpaceManager : public Component {
public:
    static SpaceManager* Instance;

    Ref<SpaceLaunchPadControl> RefSpaceLaunchPadControl;
    Ref<SpaceCenterControlRoom> RefSpaceCenterControlRoom;
    SatelliteFlags SatelliteTypesDeployed;
    SatellitePriceList SatellitePrices;        // entries 1 to 3 are sold
    TemplateRef SoyuzRocket;

    void OnCreate() override;
    void OnDestroy() override;

    // The panel's start button: the control room pays and counts down; the pad's arms open 10 s
    // after the press and close 60 s after it, whether or not a countdown began. False when the
    // control room started none.
    bool StartLaunchCountdown();
    void LaunchPadArmsOpen();
    void LaunchPadArmsClose();

    // Whether that payload type has reached orbit; an unknown type has not.
    static bool SatelliteDeployed(int type);

    static void Describe(TypeInfo<SpaceManager>& t);
};
