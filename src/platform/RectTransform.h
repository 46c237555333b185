#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

// A rectangle on the screen in pixels, origin bottom left.
struct ScreenRect {
    Vector2 Min{0.f}, Max{0.f};
    Vector2 Size() const { return Max - Min; }
    Vector2 Center() const { return (Min + Max) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    bool operator==(const ScreenRect&) const = default;
};

// Where a UI element's anchors sit in its parent's rectangle, 0..1 on each side. Data: [x, y] for
// one anchor point, or [minX, minY, maxX, maxY] for a stretching rectangle.
struct Anchors {
    Vector2 Min{0.5f}, Max{0.5f};
    bool operator==(const Anchors&) const = default;
};

// The place of a UI element inside its parent's rectangle, in canvas units: anchors, pivot, the
// pivot's offset from the anchors and the size beyond the anchors' span. The element scales with
// its object's local scale (x, y) about the pivot. The UI system lays elements out from these each
// frame, so a change of screen size needs nothing from game code.
class RectTransform : public Component {
public:
    Anchors Anchor;
    Vector2 Pivot{0.5f};               // 0..1 in the element's own rectangle
    Vector2 Position{0.f};             // the pivot's offset from the anchor point, canvas units
    Vector2 Size{100.f};               // with a stretching anchor: added to the span

    static void Describe(TypeInfo<RectTransform>& t);
};
