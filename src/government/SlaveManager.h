#pragma once
#include <vector>

#include "platform/Component.h"

// The labourer the player picked (by tapping him) and those following him: the follow order takes
// the picked one along, the back-to-work order sends every follower back.
class SlaveManager : public Component {
public:
    static SlaveManager* Instance;

    ObjectRef ActiveSlave;
    std::vector<ObjectRef> SlavesFollowing;    // one told twice is listed twice

    void OnCreate() override;
    void OnDestroy() override;

    void SlaveFollow();
    void SlavesStayWork();

    static void Describe(TypeInfo<SlaveManager>& t);
};
