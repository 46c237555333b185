#pragma once
#include "platform/Component.h"

class Canvas;
class Slider;

// Fits the interface canvas to the screen's shape: wide screens follow the height, squarer ones the
// width. The slider lets the user set the blend by hand.
class ScreenResolutionUI : public Component {
public:
    Ref<Canvas> canvascaler;
    Ref<Slider> ScreenResSlider;
    float ResolutionRatio = 0.f;               // screen width / height, as last worked out

    void OnCreate() override;

    void SetScreenResScaling();
    void ResolutionSliderUpdate();

    static void Describe(TypeInfo<ScreenResolutionUI>& t);
};
