#pragma once
#include "platform/Collider.h"

// A box, Size across in the object's axes (times its scale), centred at Center.
class BoxCollider : public Collider {
public:
    Vector3 Size{1.f};
    Vector3 Center{0.f};

    static void Describe(TypeInfo<BoxCollider>& t);

protected:
    MadeShape MakeShape(const Vector3& lossyScale) override;
    bool ShapeOutOfDate() const override { return Size != builtSize || Center != builtCenter; }

private:
    Vector3 builtSize{0.f}, builtCenter{0.f};
};
