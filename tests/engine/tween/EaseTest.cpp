// Ease functions and ease curves: the ends every ease must hit, the shapes that tell the
// families apart, and curves through their key points.

#include "engine/tween/Ease.h"

#include "engine/core/Log.h"
#include "engine/tween/EaseCurve.h"

#include <gtest/gtest.h>
#include <string>

namespace heft::test {
namespace {

// The list is written out by hand and drives the end-point test below, so a new ease gets those
// checks once it is added here.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic,
    Ease::OutCubic,    Ease::InOutCubic, Ease::InSine,     Ease::OutSine,      Ease::InOutSine,
    Ease::InBack,      Ease::OutBack,    Ease::InOutBack,  Ease::InBounce,     Ease::OutBounce,
    Ease::InOutBounce, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic, Ease::Flash,
    Ease::InFlash,     Ease::OutFlash,   Ease::InOutFlash,
};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsTime) {
    for (const Ease e : kAll) {
        const Easing ease = Easing::Of(e);
        // The cases share the same assertion lines, so the trace prints the ease's number to tell
        // which one failed.
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(ease.Evaluate(0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(ease.Evaluate(1.0f), 1.0f, 1e-5f);
        // Time is clamped rather than extrapolated: -3 must give the value at 0, and 7 the value
        // at 1.
        EXPECT_NEAR(ease.Evaluate(-3.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(ease.Evaluate(7.0f), 1.0f, 1e-5f);
    }
}

TEST(EaseTest, FamiliesHaveTheirShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values come from the closed forms: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and OutSine
    // at 1/3 is the sine of 30 degrees, 0.5. OutBounce first touches 1 at 1/2.75; InBounce is its
    // mirror, so it touches 0 at 1 - 1/2.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},      {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::InBounce, 1 - 1 / 2.75f, 0.0f},
        {Ease::InFlash, 0.5f, 0.25f},       {Ease::OutFlash, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Of(c.ease).Evaluate(c.t), c.expected, 1e-5f);
    }
    // Back pulls below the start before going; elastic overshoots the end and settles.
    EXPECT_LT(Easing::Of(Ease::InBack).Evaluate(0.3f), 0.0f);
    EXPECT_GT(Easing::Of(Ease::OutBack).Evaluate(0.7f), 1.0f);
    EXPECT_GT(Easing::Of(Ease::OutElastic).Evaluate(0.1f), 1.0f);
    // With no overshoot the back formula loses its squared term and leaves 1 + (t - 1)^3, which is
    // 0.875 at half time, the same as OutCubic.
    const Easing noOvershoot{Ease::OutBack, 0.0f, 0.0f};
    EXPECT_NEAR(noOvershoot.Evaluate(0.5f), Easing::Of(Ease::OutCubic).Evaluate(0.5f), 1e-6f)
        << "back without overshoot is a cubic";
}

TEST(EaseTest, FlashesRunToTheEndAndBackCountTimes) {
    // A count of 3 cuts the time into thirds: up to 1, back to 0, up to 1 again. The checks sit on
    // those turning points.
    const Easing three{Ease::Flash, 3, 1};
    EXPECT_NEAR(three.Evaluate(1.0f / 3), 1.0f, 1e-5f);
    EXPECT_NEAR(three.Evaluate(2.0f / 3), 0.0f, 1e-5f);
    EXPECT_NEAR(three.Evaluate(1.0f), 1.0f, 1e-5f);
    const Easing two{Ease::Flash, 2, 1};
    EXPECT_NEAR(two.Evaluate(1.0f), 0.0f, 1e-5f) << "an even count ends back on the start";
    // With power 0.5 the return leg stops half way, so the same even count now ends on 0.5 instead
    // of 0.
    const Easing halfPower{Ease::Flash, 2, 0.5f};
    EXPECT_NEAR(halfPower.Evaluate(1.0f), 0.5f, 1e-5f) << "power sets how far each return swings back";
}

TEST(EaseTest, NamesParseAsTheyAreWritten) {
    EXPECT_EQ(ParseEase("OutBounce"), Ease::OutBounce);
    EXPECT_EQ(ParseEase("InOutFlash"), Ease::InOutFlash);
    EXPECT_EQ(ParseEase("Linear"), Ease::Linear);
    // Matching is case-sensitive, and an unknown or empty name gives an empty optional rather than
    // a default ease.
    EXPECT_FALSE(ParseEase("outbounce").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

TEST(EaseCurveTest, SmoothCurvePassesThroughItsPointsAndHoldsOutside) {
    const EaseCurve pop =
        EaseCurve::Smooth({{1.0f, 1.0f}, {0.0f, 0.0f}, {0.6f, 1.2f}}); // unsorted on purpose
    EXPECT_FLOAT_EQ(pop.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(pop.Evaluate(0.6f), 1.2f);
    EXPECT_FLOAT_EQ(pop.Evaluate(1.0f), 1.0f);
    // Before the first key and after the last the curve holds the end values, 0 and 1, and does
    // not follow its slope further.
    EXPECT_FLOAT_EQ(pop.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(pop.Evaluate(2.0f), 1.0f);
    const float mid = pop.Evaluate(0.3f);
    // Between the keys at 0 and 0.6 the smooth curve has to stay inside their values, 0 and 1.2.
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.2f);
}

TEST(EaseCurveTest, DefaultIsTheStraightLineAndTangentsShapeSegments) {
    const EaseCurve line;
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f})
        EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
    // Flat tangents at both keys make a smoothstep.
    const EaseCurve::Key keys[] = {{0, 0, 0, 0}, {1, 1, 0, 0}};
    const EaseCurve step{std::span<const EaseCurve::Key>(keys)};
    // Smoothstep is 3t^2 - 2t^3, so at 0.25 it is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(step.Evaluate(0.25f), 0.15625f, 1e-6f);
}

TEST(EaseCurveTest, TooManyKeysKeepTheFirstOnesWithAnError) {
    Log::SetEchoToStderr(false);
    const LogCapture log;
    // Two keys more than fit. Key i sits at time i with value i, so the value held far to the
    // right tells which key was the last one kept.
    EaseCurve::Key keys[EaseCurve::kMaxKeys + 2];
    for (int i = 0; i < EaseCurve::kMaxKeys + 2; ++i)
        keys[i] = EaseCurve::Key{static_cast<float>(i), static_cast<float>(i), 1, 1};
    const EaseCurve curve{std::span<const EaseCurve::Key>(keys)};
    EXPECT_EQ(curve.KeyCount(), EaseCurve::kMaxKeys);
    // Two keys are dropped but the error is logged once for the whole list.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(100.0f), static_cast<float>(EaseCurve::kMaxKeys - 1));
}

} // namespace
} // namespace heft::test
