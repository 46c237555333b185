#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

// A button: a finger that goes down on it presses it (OnPress), lifting that finger releases it
// (OnRelease, even if the finger slid off or the button stopped being interactable meanwhile), and a
// release over the button while it is interactable clicks it (OnClick, after OnRelease). A button
// hidden while held hears nothing more. Its look is the Image (or RawImage) on its object, tinted,
// and with a sprite if one is given, for normal, pressed and disabled.
class Button : public Component {
public:
    bool Interactable = true;
    MethodCall OnClick, OnPress, OnRelease;
    ::Color NormalColor{1.f, 1.f, 1.f, 1.f};
    ::Color PressedColor{0.78f, 0.78f, 0.78f, 1.f};
    ::Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    TextureRef PressedSprite, DisabledSprite;    // empty: the image keeps its own sprite

    // Held by a finger that is over it now.
    bool IsPressed() const { return pressedBy > 0; }
    ::Color CurrentTint() const;
    const TextureRef* CurrentSprite() const;     // nullptr: the image's own

    void OnDisable() override { pressedBy = 0; }

    static void Describe(TypeInfo<Button>& t);

private:
    friend class UiSystem;
    int pressedBy = 0;
};
