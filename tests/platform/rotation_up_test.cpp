// A transform's up is worked out the short way: it must be the rotation's product with up to the
// bit, or the battles' sight lines (and so who sees whom) drift.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "platform/MathTypes.h"

namespace {

bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(RotationUp, IsTheRotationsProductWithUpToTheBit) {
    const auto turn = [](float degrees, Vector3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); };
    const Quaternion cases[] = {
        Quaternion(1.f, 0.f, 0.f, 0.f),
        Quaternion(-1.f, 0.f, 0.f, 0.f),
        Quaternion(1.f, -0.f, -0.f, -0.f),               // zeros of either sign
        Quaternion(1.f, 0.f, -0.f, 0.f),
        Quaternion(0.f, 1.f, 0.f, 0.f),                  // upside down, about x
        Quaternion(0.f, 0.f, 0.f, 1.f),                  // upside down, about z
        Quaternion(0.f, 0.f, 1.f, 0.f),                  // turned about, up stays up
        turn(180.f, {0.f, 1.f, 0.f}),                    // a rank facing the other way
        turn(37.f, {0.f, 1.f, 0.f}),
        turn(-90.f, {0.f, 1.f, 0.f}),
        turn(12.f, {1.f, 0.f, 0.f}),                     // a man leaning
        turn(-75.f, {0.f, 0.f, 1.f}),
        turn(90.f, {1.f, 0.f, 0.f}),                     // one fallen on his face
        turn(133.f, {0.3f, -0.8f, 0.52f}),
        turn(1e-3f, {0.7f, 0.1f, -0.7f}),                // products that round to nothing
        Quaternion(0.9999999f, 1e-20f, -3e-21f, 2e-20f),
    };
    for (const Quaternion& q : cases) {
        SCOPED_TRACE(testing::Message() << q.w << " " << q.x << " " << q.y << " " << q.z);
        const Vector3 full = q * Vector3(0.f, 1.f, 0.f);
        const Vector3 up = Math::UpOf(q);
        EXPECT_TRUE(SameBits(up, full)) << up.x << " " << up.y << " " << up.z << " against " << full.x << " " << full.y
                                        << " " << full.z;
    }
}

} // namespace
