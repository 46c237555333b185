#pragma once
#include "platform/Component.h"

class Button;
class RawImage;
class Transform;

// Pulses the size of a button's image to draw the eye: between 1 and 1 + SizeFactorIncrease, up in
// 1 / Frequency seconds and down in as long. Switching On off leaves the last size.
class ButtonSizeFlipFlop : public Component {
public:
    Ref<Button> OrderIcon;                     // its image pulses when ImageRaw is not set
    Ref<RawImage> ImageRaw;
    bool On = false;
    float Frequency = 0.f;                     // pulses per second
    float SizeFactorIncrease = 0.f;

    void OnFrame() override;

    static void Describe(TypeInfo<ButtonSizeFlipFlop>& t);
};

// The pulse both flip-flops give: scale 1 + s on every axis, s swinging 0..factor with game time.
void PulseSize(Transform& target, float frequency, float factor);
