#pragma once
#include "platform/Collider.h"

// A capsule: Height from end to end along the Direction axis (0 x, 1 y, 2 z), Radius around it,
// centred at Center; the object's scale stretches the height along the axis and the radius by the
// larger of the other two.
class CapsuleCollider : public Collider {
public:
    float Radius = 0.5f;
    float Height = 2.f;
    int Direction = 1;
    Vector3 Center{0.f};

    static void Describe(TypeInfo<CapsuleCollider>& t);

protected:
    MadeShape MakeShape(const Vector3& lossyScale) override;
    bool ShapeOutOfDate() const override {
        return Radius != builtRadius || Height != builtHeight || Direction != builtDirection || Center != builtCenter;
    }

private:
    float builtRadius = -1.f, builtHeight = -1.f;
    int builtDirection = -1;
    Vector3 builtCenter{0.f};
};
