#pragma once
#include "platform/Component.h"

// The Soviet Union as a foreign power: it acts through the foreign ministry alone, and its manager
// only answers for it.
class RedEmpireManager : public Component {
public:
    static RedEmpireManager* Instance;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<RedEmpireManager>& t);
};
