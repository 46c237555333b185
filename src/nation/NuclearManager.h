#pragma once
#include "platform/Component.h"

// The nuclear programme's stock of finished warheads, which the ballistic launcher draws on. The
// programme's reactor work is its own.
class NuclearManager : public Component {
public:
    static NuclearManager* Instance;

    int NuclearWarheadsReady = 0;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<NuclearManager>& t);
};
