#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Resources.h"

class RectTransform;

// A horizontal slider, minimum at the left: a finger that goes down on it sets the value where it
// is, and dragging moves it. Every change of the value calls OnValueChanged, which reads Value. The
// fill's right anchor and the handle's anchors follow the value; the finger is measured against
// the handle's parent (else the fill's, else the slider's own rectangle), so it lines up with them.
class Slider : public Component {
public:
    float Min = 0.f, Max = 1.f;
    float Value = 0.f;
    bool WholeNumbers = false;
    bool Interactable = true;
    Ref<RectTransform> FillRect, HandleRect;
    MethodCall OnValueChanged;

    // Clamped to Min..Max (and rounded with WholeNumbers); calls OnValueChanged when it changes.
    void SetValue(float value);
    float NormalizedValue() const;          // 0..1 along the track

    void OnCreate() override;

    static void Describe(TypeInfo<Slider>& t);
};
