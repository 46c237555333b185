#include "frame/ButtonSizeFlipFlop.h"

#include <cmath>

#include "platform/Button.h"
#include "platform/Describe.h"
#include "platform/RawImage.h"
#include "platform/Time.h"

void PulseSize(Transform& target, float frequency, float factor) {
    float s = 0.f;
    if (factor > 0.f) {   // a ping-pong of game time over 0..factor
        const double swing = std::fmod(Time::Now() * frequency * factor, 2.0 * factor);
        s = static_cast<float>(factor - std::abs(swing - factor));
    }
    target.SetLocalScale(Vector3(1.f + s));
}

// The button's look is the image on its own object, so that object's scale is the image's.
void ButtonSizeFlipFlop::OnFrame() {
    if (!On) return;
    Object* target = ImageRaw ? &ImageRaw->GetObject() : OrderIcon ? &OrderIcon->GetObject() : nullptr;
    if (target) PulseSize(target->GetTransform(), Frequency, SizeFactorIncrease);
}

void ButtonSizeFlipFlop::Describe(TypeInfo<ButtonSizeFlipFlop>& t) {
    t.Field("OrderIcon", &ButtonSizeFlipFlop::OrderIcon)
        .Field("ImageRaw", &ButtonSizeFlipFlop::ImageRaw)
        .Field("On", &ButtonSizeFlipFlop::On)
        .Field("Frequency", &ButtonSizeFlipFlop::Frequency)
        .Field("SizeFactorIncrease", &ButtonSizeFlipFlop::SizeFactorIncrease);
}

REGISTER_COMPONENT(ButtonSizeFlipFlop);
