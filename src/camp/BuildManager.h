#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

// The registry of object templates that many subsystems make things from. The construction menus
// are the camp subsystem's.
class BuildManager : public Component {
public:
    static BuildManager* Instance;

    TemplateRef CampFire;
    TemplateRef PanzerfaustRocket60;   // the single-shot anti-tank rocket
    TemplateRef PanzerschreckRocket;   // the reloadable launcher's rocket
    TemplateRef SA7Missile;            // the shoulder-launched missile
    TemplateRef PzB39;                 // a set-up anti-tank rifle of type 1
    TemplateRef PTRD41;                // of type 2

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<BuildManager>& t);
};
