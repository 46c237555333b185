#pragma once
#include "platform/Component.h"

class Text;

// Pulses the size of a text as ButtonSizeFlipFlop pulses a button.
class TextSizeFlipFlop : public Component {
public:
    Ref<Text> TextToAffect;
    bool On = false;
    float Frequency = 0.f;                     // pulses per second
    float SizeFactorIncrease = 0.f;

    void OnFrame() override;

    static void Describe(TypeInfo<TextSizeFlipFlop>& t);
};
