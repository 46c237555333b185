#pragma once
#include "platform/Component.h"

// The skis in winter, the side's motorcycle in summer: one switch that changes the body's drag and
// turn rate, shows the model and the riding panel with its caption. The buttons are chosen once,
// a second after the scene starts.
class SkiUI : public Component {
public:
    static SkiUI* Instance;

    ObjectRef SkiingUI;                        // the riding panel
    ObjectRef SkiButton, BMWButton, UralM72Button;
    ObjectRef SkiingText, DrivingText, DrivingRUSText;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void SetSkiOrBMWButton();
    void UseSkis();
    void StopSkiing();

    static void Describe(TypeInfo<SkiUI>& t);
};
