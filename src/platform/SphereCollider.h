#pragma once
#include "platform/Collider.h"

// A sphere of Radius (times the object's largest scale) centred at Center.
class SphereCollider : public Collider {
public:
    float Radius = 0.5f;
    Vector3 Center{0.f};

    static void Describe(TypeInfo<SphereCollider>& t);

protected:
    MadeShape MakeShape(const Vector3& lossyScale) override;
    bool ShapeOutOfDate() const override { return Radius != builtRadius || Center != builtCenter; }

private:
    float builtRadius = -1.f;
    Vector3 builtCenter{0.f};
};
