/*
 * Works out how many pixels a canvas unit takes from the screen and reference sizes, and keeps the
 * canvas listed in its world's UiSystem while it is enabled.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Application.h"
#include "platform/Describe.h"
#include "platform/UiSystem.h"
#include "platform/World.h"

float Canvas::ScaleFactor() const {
    return ScaleFactor(Vector2(static_cast<float>(Application::ScreenWidth()), static_cast<float>(Application::ScreenHeight())));
}

float Canvas::ScaleFactor(Vector2 screen) const {
    // A size of zero or less has no usable ratio or logarithm, so the scale falls back to 1.
    if (screen.x <= 0.f || screen.y <= 0.f || ReferenceResolution.x <= 0.f || ReferenceResolution.y <= 0.f) return 1.f;
    // Blended in log space, so that a screen twice as wide and half as high scales by one.
    const float match = std::clamp(MatchWidthOrHeight, 0.f, 1.f);
    const float byWidth = std::log2(screen.x / ReferenceResolution.x);
    const float byHeight = std::log2(screen.y / ReferenceResolution.y);
    // For a 1600 by 600 screen and an 800 by 600 reference the logs are 1 and 0, so a match of 0.5
    // gives exp2(0.5), about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::OnEnable() {
    if (auto* ui = GetObject().GetWorld().GetSystem<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = GetObject().GetWorld().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

void Canvas::Describe(TypeInfo<Canvas>& t) {
    t.Field("ReferenceResolution", &Canvas::ReferenceResolution)
        .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
        .Field("SortOrder", &Canvas::SortOrder)
        .Field("OverrideSorting", &Canvas::OverrideSorting);
}

REGISTER_COMPONENT(Canvas);
