// Angle conventions every system relies on, and the seeded random generator.

#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <array>
#include <gtest/gtest.h>

namespace heft::test {
namespace {

// Pins down the angle and axis conventions of the Math helpers and the contract of the seeded
// generator. Rotations are checked by turning a known axis and comparing vectors with this helper,
// since a quaternion and its negative are the same turn. The random test draws from two equally
// seeded generators in lockstep, then looks at how evenly the values fell.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerAnglesRoundTripAndFollowTheAxisConventions) {
    // Angles come back within 0 to 360. Pitch stays less than 90 degrees from level (350 is -10),
    // where a rotation has only one such set of angles.
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 270, 5}, {350, 1, 359}, {0, 180, 0}, {45, 45, 45}};
    for (const Vec3& e : cases)
        ExpectNear(Math::EulerAngles(Math::Euler(e)), e);
    // A positive turn about +y takes forward (+z) to +x.
    ExpectNear(Math::Euler(Vec3(0, 90, 0)) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    // Pitch down (+x) tilts forward towards -y.
    ExpectNear(Math::Euler(Vec3(90, 0, 0)) * Vec3(0, 0, 1), Vec3(0, -1, 0));
}

TEST(MathTest, LookRotationPointsForwardAlongTheDirectionWithUpKept) {
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {0.3f, -0.5f, 2}};
    for (const Vec3& d : dirs) {
        const Quat q = Math::LookRotation(d);
        ExpectNear(q * Vec3(0, 0, 1), glm::normalize(d));
        EXPECT_GT((q * Vec3(0, 1, 0)).y, 0.0f);
    }
    ExpectNear(Math::LookRotation(Vec3(0, 1, 0)) * Vec3(0, 0, 1), Vec3(0, 1, 0)); // straight up still works
    EXPECT_NEAR(Math::Angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(Math::DeltaAngle(350, 10), 20.0f, 1e-4f);
}

TEST(RandomTest, IntRangeIsInclusiveEvenAndRepeatsForASeed) {
    Random a(7), b(7);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) {
        const int v = a.Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 5);
        ++counts[static_cast<std::size_t>(v)];
        ASSERT_EQ(v, b.Range(0, 5));
    }
    // 60000 draws over six values give 10000 each. Chance moves a count by about 91, so 500 is a
    // wide margin.
    for (int c : counts)
        EXPECT_NEAR(c, 10000, 500);
    EXPECT_EQ(a.Range(3, 3), 3);
    // A reversed range returns its first bound.
    EXPECT_EQ(a.Range(4, 2), 4);
    for (int i = 0; i < 1000; ++i) {
        const float f = a.Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LT(f, 2.0f);
    }
    Random c(8);
    EXPECT_NE(Random(7).NextU32(), c.NextU32());
}

} // namespace
} // namespace heft::test
