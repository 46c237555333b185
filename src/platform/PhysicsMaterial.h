#pragma once
#include "platform/Reflection.h"

// How a collider's surface meets another: its friction, its bounciness and how each combines with
// the other side's. Two surfaces use the combine rule that comes later in the list Average,
// Minimum, Multiply, Maximum, so one rule wins whichever side names it. The default is the
// engine's old one surface for all: friction 0.6, no bounce.
enum class PhysicsCombine { Average, Minimum, Multiply, Maximum };

struct PhysicsMaterial {
    float Friction = 0.6f;               // 0 slides freely; a coefficient, 0 to 10
    float Bounciness = 0.f;              // share of the speed into the contact given back, 0 to 1
    PhysicsCombine FrictionCombine = PhysicsCombine::Average;
    PhysicsCombine BounceCombine = PhysicsCombine::Average;

    bool operator==(const PhysicsMaterial&) const = default;
};

float CombinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b);
float CombinedBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b);

// Data: {"Friction": 0.6, "Bounciness": 0, "FrictionCombine": "Average", "BounceCombine": "Average"},
// every key optional.
class LoadContext;
template <typename F, typename> struct FieldCodec;
template <> struct FieldCodec<PhysicsMaterial, void> {
    static constexpr const char* Kind = "physics material {Friction, Bounciness, FrictionCombine, BounceCombine}";
    static void Read(const Json& j, PhysicsMaterial& v, LoadContext& ctx);
    static Json Write(const PhysicsMaterial& v);
};
