#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

// The space programme's rocket template, which the launch pad makes upright, its guidance off
// until lift-off.
class SpaceManager : public Component {
public:
    static SpaceManager* Instance;

    TemplateRef SoyuzRocket;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<SpaceManager>& t);
};
