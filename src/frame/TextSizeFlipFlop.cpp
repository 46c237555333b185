/*
 * Passes the text's transform to PulseSize each frame while On is set and a text is assigned;
 * clearing On just stops the calls and leaves the last size standing.
 */
#include "frame/TextSizeFlipFlop.h"

#include "frame/ButtonSizeFlipFlop.h"
#include "platform/Describe.h"
#include "platform/Text.h"

void TextSizeFlipFlop::OnFrame() {
    if (On && TextToAffect) PulseSize(TextToAffect->GetTransform(), Frequency, SizeFactorIncrease);
}

void TextSizeFlipFlop::Describe(TypeInfo<TextSizeFlipFlop>& t) {
    t.Field("TextToAffect", &TextSizeFlipFlop::TextToAffect)
        .Field("On", &TextSizeFlipFlop::On)
        .Field("Frequency", &TextSizeFlipFlop::Frequency)
        .Field("SizeFactorIncrease", &TextSizeFlipFlop::SizeFactorIncrease);
}

REGISTER_COMPONENT(TextSizeFlipFlop);
