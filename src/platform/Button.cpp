/*
 * Picks a button's tint and replacement sprite from its state. Both choices test Interactable
 * first, so a disabled button shows its disabled look even while a finger holds it.
 */
#include "platform/Button.h"

#include "platform/Describe.h"

::Color Button::CurrentTint() const {
    if (!Interactable) return DisabledColor;
    return IsPressed() ? PressedColor : NormalColor;
}

const TextureRef* Button::CurrentSprite() const {
    // An empty DisabledSprite gives nullptr here and never falls through to PressedSprite.
    if (!Interactable) return DisabledSprite ? &DisabledSprite : nullptr;
    return IsPressed() && PressedSprite ? &PressedSprite : nullptr;
}

void Button::Describe(TypeInfo<Button>& t) {
    t.Field("Interactable", &Button::Interactable)
        .Field("OnClick", &Button::OnClick)
        .Field("OnPress", &Button::OnPress)
        .Field("OnRelease", &Button::OnRelease)
        .Field("NormalColor", &Button::NormalColor)
        .Field("PressedColor", &Button::PressedColor)
        .Field("DisabledColor", &Button::DisabledColor)
        .Field("PressedSprite", &Button::PressedSprite)
        .Field("DisabledSprite", &Button::DisabledSprite);
}

REGISTER_COMPONENT(Button);
