#pragma once
#include "platform/Component.h"

// The science ministry's panel, reached only by walking to its building: whatever it shows is the
// scene's.
class MinistryOfScienceUI : public Component {
public:
    static MinistryOfScienceUI* Instance;

    ObjectRef MinistryOfScienceMainUI;

    void OnCreate() override;
    void OnDestroy() override;

    void BackButton();

    static void Describe(TypeInfo<MinistryOfScienceUI>& t);
};
