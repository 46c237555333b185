/*
 * Combines the surface values of two touching materials and converts a material to and from JSON.
 * Reading is strict: an unknown key, a number out of range or an unknown rule name throws a
 * DataError that names the key at fault.
 */
#include "platform/PhysicsMaterial.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/DataError.h"
#include "platform/Describe.h"

namespace {

// Indexed by the value of PhysicsCombine, both in ReadCombine and in Write, so the order here must
// match the enum.
constexpr const char* CombineNames[] = {"Average", "Minimum", "Multiply", "Maximum"};

float Combine(float a, PhysicsCombine ruleA, float b, PhysicsCombine ruleB) {
    // The larger enumerator wins, so the order of declaration is the order of precedence. Average
    // at 0.6 against Multiply at 0.5 uses Multiply and gives 0.3, whichever side comes first.
    switch (std::max(ruleA, ruleB)) {
    case PhysicsCombine::Average: return 0.5f * (a + b);
    case PhysicsCombine::Minimum: return std::min(a, b);
    case PhysicsCombine::Multiply: return a * b;
    case PhysicsCombine::Maximum: return std::max(a, b);
    }
    return 0.5f * (a + b);
}

float ReadCoefficient(const Json& j, float most, LoadContext& ctx) {
    float v = 0.f;
    FieldCodec<float>::Read(j, v, ctx);
    // Written this way round, NaN fails too.
    if (!(v >= 0.f && v <= most))
        throw DataError("expected a number from 0 to " + std::to_string(static_cast<int>(most)) + ", got " + DescribeJson(j));
    return v;
}

PhysicsCombine ReadCombine(const Json& j) {
    if (j.is_string())
        for (int i = 0; i < 4; ++i)
            if (j.get<std::string>() == CombineNames[i]) return static_cast<PhysicsCombine>(i);
    throw DataError("expected \"Average\", \"Minimum\", \"Multiply\" or \"Maximum\", got " + DescribeJson(j));
}

} // namespace

float CombinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.Friction, a.FrictionCombine, b.Friction, b.FrictionCombine);
}

float CombinedBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.Bounciness, a.BounceCombine, b.Bounciness, b.BounceCombine);
}

void FieldCodec<PhysicsMaterial, void>::Read(const Json& j, PhysicsMaterial& v, LoadContext& ctx) {
    if (!j.is_object()) throw DataError(std::string("expected a ") + Kind + ", got " + DescribeJson(j));
    // Filled apart and assigned only at the end, so a failed read leaves the target as it was.
    // Keys left out take the defaults of a new material, not the target's earlier values.
    PhysicsMaterial m;
    for (const auto& [key, value] : j.items()) {
        try {
            if (key == "Friction") m.Friction = ReadCoefficient(value, 10.f, ctx);
            else if (key == "Bounciness") m.Bounciness = ReadCoefficient(value, 1.f, ctx);
            else if (key == "FrictionCombine") m.FrictionCombine = ReadCombine(value);
            else if (key == "BounceCombine") m.BounceCombine = ReadCombine(value);
            else throw DataError("unknown key (a physics material has Friction, Bounciness, FrictionCombine, BounceCombine)");
        } catch (const DataError& e) {
            throw DataError("physics material " + key + ": " + e.what());
        }
    }
    v = m;
}

Json FieldCodec<PhysicsMaterial, void>::Write(const PhysicsMaterial& v) {
    // All four keys are written, defaults included, under the names Read accepts.
    Json out = Json::object();
    out["Friction"] = v.Friction;
    out["Bounciness"] = v.Bounciness;
    out["FrictionCombine"] = CombineNames[static_cast<int>(v.FrictionCombine)];
    out["BounceCombine"] = CombineNames[static_cast<int>(v.BounceCombine)];
    return out;
}
