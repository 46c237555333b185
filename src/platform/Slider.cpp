/*
 * Keeps a slider's value within its range and calls the handler on a change; on creation the
 * slider adds itself to the world's UiSystem, if there is one.
 */
#include "platform/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/Describe.h"
#include "platform/RectTransform.h"
#include "platform/UiSystem.h"
#include "platform/World.h"

void Slider::SetValue(float value) {
    // Min may be above Max, and std::clamp needs its bounds in order.
    const float low = std::min(Min, Max), high = std::max(Min, Max);
    float v = std::clamp(value, low, high);
    if (WholeNumbers) v = std::round(v);
    if (v == Value) return;
    Value = v;
    if (OnValueChanged) OnValueChanged.Call();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. With Min 10 and Max 0, a Value of 4 gives -6 / -10 =
    // 0.6.
    if (Max == Min) return 0.f;
    return std::clamp((Value - Min) / (Max - Min), 0.f, 1.f);
}

void Slider::OnCreate() {
    if (auto* ui = GetObject().GetWorld().GetSystem<UiSystem>()) ui->AddSlider(*this);
}

void Slider::Describe(TypeInfo<Slider>& t) {
    t.Field("Min", &Slider::Min)
        .Field("Max", &Slider::Max)
        .Field("Value", &Slider::Value)
        .Field("WholeNumbers", &Slider::WholeNumbers)
        .Field("Interactable", &Slider::Interactable)
        .Field("FillRect", &Slider::FillRect)
        .Field("HandleRect", &Slider::HandleRect)
        .Field("OnValueChanged", &Slider::OnValueChanged);
}

REGISTER_COMPONENT(Slider);
