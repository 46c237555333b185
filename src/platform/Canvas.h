#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

// The root of a UI tree: its rectangle is the whole screen, and its scaler sets how many pixels a
// canvas unit takes, so panels laid out for the reference resolution fit any screen. The elements
// under it draw in hierarchy order, later siblings on top; canvases draw in SortOrder. A canvas
// inside another is laid out as its parent's child; with OverrideSorting it draws (and catches
// touches) at its own SortOrder among the root canvases, so a page of one tree can lie over another
// tree's HUD.
class Canvas : public Component {
public:
    Vector2 ReferenceResolution{800.f, 600.f};
    float MatchWidthOrHeight = 0.f;    // 0 follows the width, 1 the height, between a blend
    int SortOrder = 0;                 // higher draws over lower; equal: the later shown on top
    bool OverrideSorting = false;      // a nested canvas: draw at SortOrder, not with its parent

    // Pixels per canvas unit at a screen size (the application's when none is given).
    float ScaleFactor() const;
    float ScaleFactor(Vector2 screenPixels) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<Canvas>& t);
};
