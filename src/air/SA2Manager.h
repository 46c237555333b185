#pragma once
#include <vector>

#include "platform/Component.h"

class Infrastructure;
class SA2LauncherControl;
class SA2RadarControl;

// Every surface-to-air radar and launcher of the scene; each joins at its start and stays listed.
class SA2Manager : public Component {
public:
    static SA2Manager* Instance;

    std::vector<Ref<SA2RadarControl>> SA2Radars;
    std::vector<Ref<SA2LauncherControl>> SA2Launchers;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<SA2Manager>& t);
};

// The installation panel of a radar or launcher: opened with the site's record while the player
// stands within range and no other record is open, shut once he has walked away from the site whose
// record it shows.
void CheckPlayerNear(const Component& site, float range, const Ref<Infrastructure>& record, bool& playerNear);
