#pragma once
#include <deque>

#include "platform/Component.h"
#include "platform/MathTypes.h"

// A ribbon left behind a moving object (a tracer, a rocket's smoke): the object's positions of
// the last Lifetime seconds of game time, narrowing from StartWidth at the object to EndWidth at
// the tail. Switching it off forgets the ribbon, so a pooled bullet starts a fresh one.
class TrailRenderer : public Component {
public:
    float Lifetime = 0.5f;               // seconds a point of the ribbon lasts
    float StartWidth = 0.1f;             // metres
    float EndWidth = 0.f;
    ::Color StartColor;
    ::Color EndColor{1.f, 1.f, 1.f, 0.f};
    float MinVertexDistance = 0.1f;      // metres the object moves before a new point is laid
    bool Emitting = true;                // false: no new points; the ribbon shrinks away

    struct Point {
        Vector3 Position{0.f};
        double Born = 0.0;               // game time
    };

    void Clear();
    int PositionCount() const { return static_cast<int>(points.size()); }
    const std::deque<Point>& Points() const { return points; }    // oldest first

    void Record(double now);             // the render system's step

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<TrailRenderer>& t);

private:
    friend class RenderSystem;
    std::deque<Point> points;
    int systemSlot = -1;
};
