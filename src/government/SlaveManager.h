#pragma once
#include <vector>

#include "platform/Component.h"

// The labourer picked by the player and those following him. Their orders come with the labourers'
// bodies.
class SlaveManager : public Component {
public:
    static SlaveManager* Instance;

    ObjectRef ActiveSlave;
    std::vector<ObjectRef> SlavesFollowing;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<SlaveManager>& t);
};
