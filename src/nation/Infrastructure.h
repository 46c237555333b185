#pragma once
#include <string>

#include "platform/Component.h"

class SA2LauncherControl;
class SA2RadarControl;

// The record of a networked installation (a missile radar or launcher) that the installation panel
// shows when the player walks up to it.
class Infrastructure : public Component {
public:
    std::string Name;
    int Type = 0;                              // 1 radar, 2 launcher; others are never connected
    bool DisplayValue = false;                 // the panel shows Value while connected
    float Value = 0.f;
    std::string InfrastructureCTRLButtonDisplay;
    std::string ConnectedMsgDisplay;
    Ref<SA2RadarControl> RefSA2RadarControl;
    Ref<SA2LauncherControl> RefSA2LauncherControl;

    bool CheckStatus() const;

    static void Describe(TypeInfo<Infrastructure>& t);
};
