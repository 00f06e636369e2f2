// The rounded average per visit, against worked cases and exact arithmetic.
// SPDX-License-Identifier: MIT
#include "casename.h"
#include "match/average.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace {

// The int32 limits, used below both as table values and as bounds of the random draws.
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// One row: Average(n, d) must give average, and name becomes the generated test's name through
// CaseName.
struct AverageCase {
    const char* name;
    std::int32_t n;
    std::int32_t d;
    std::int32_t average;
};
std::ostream& operator<<(std::ostream& out, const AverageCase& c) { return out << c.name; }

class AverageRule : public ::testing::TestWithParam<AverageCase> {};

// The rows trace the rounding: 145 / 2 = 72.5 gives the even 72, 135 / 2 = 67.5 gives 68, -7 / 2 =
// -3.5 gives -4, and Max / 2 = 1073741823.5 gives 1073741824.
TEST_P(AverageRule, RoundsToNearestHalvesToEven)
{
    EXPECT_EQ(kelvra::Average(GetParam().n, GetParam().d), GetParam().average);
}

INSTANTIATE_TEST_SUITE_P(
    Average, AverageRule,
    ::testing::Values(AverageCase{"HalfDownToEven", 145, 2, 72}, AverageCase{"HalfUpToEven", 135, 2, 68},
                      AverageCase{"BustRaisesDivisorOnly", 141, 3, 47},
                      AverageCase{"NegativeVisitLowersPoints", 40, 2, 20},
                      AverageCase{"FirstVisitDividedByOne", 26, 1, 26},
                      AverageCase{"NegativeHalfToEven", -5, 2, -2},
                      AverageCase{"NegativeHalfAwayToEven", -7, 2, -4},
                      AverageCase{"BelowHalfRoundsDown", 7, 3, 2}, AverageCase{"AboveHalfRoundsUp", 8, 3, 3},
                      AverageCase{"NegativeAboveHalf", -8, 3, -3}, AverageCase{"Zero", 0, 7, 0},
                      AverageCase{"SmallOverLarge", 1, Max, 0}, AverageCase{"HalfOfOneIsZero", 1, 2, 0},
                      AverageCase{"MaxOverOne", Max, 1, Max}, AverageCase{"MinOverOne", Min, 1, Min},
                      AverageCase{"MaxOverTwo", Max, 2, 1073741824}, AverageCase{"MinOverMax", Min, Max, -1},
                      AverageCase{"MinOverTwo", Min, 2, -1073741824}, AverageCase{"MaxOverMax", Max, Max, 1}),
    kelvra::test::CaseName());

// Dividing in floating point with a 64-bit significand and rounding to the
// nearest even gives the same averages; check a large random sample.
TEST(AverageRule, AgreesWithExtendedPrecisionDivision)
{
    // A quotient can be as large as 2^31 while a fraction that is not a half can lie within 1 /
    // (2d) of one. With fewer significand bits, such a quotient could round onto an exact half and
    // make the expected value wrong.
    if (std::numeric_limits<long double>::digits < 64)
        GTEST_SKIP() << "long double has no 64-bit significand here";
    // nearbyintl rounds in the current mode, and only round-to-nearest sends halves to the even
    // neighbour.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    // A fixed seed draws the same pairs on every run, so a failing pair reproduces.
    std::mt19937 random(20240501);
    std::uniform_int_distribution<std::int32_t> anyN(Min, Max);
    std::uniform_int_distribution<std::int32_t> anyD(1, Max);
    std::uniform_int_distribution<std::int32_t> smallD(1, 200);
    for (int k = 0; k < 200000; ++k) {
        const std::int32_t n = anyN(random);
        // Even k draws a divisor from the whole positive range and odd k one up to 200, where
        // exact and near halves are far more common.
        const std::int32_t d = k % 2 == 0 ? anyD(random) : smallD(random);
        const long double expected = std::nearbyintl(static_cast<long double>(n) / d);
        ASSERT_EQ(kelvra::Average(n, d), static_cast<std::int32_t>(expected)) << n << " / " << d;
    }
    // Small values meet every exact half.
    for (std::int32_t n = -600; n <= 600; ++n) {
        for (std::int32_t d = 1; d <= 40; ++d) {
            const long double expected = std::nearbyintl(static_cast<long double>(n) / d);
            ASSERT_EQ(kelvra::Average(n, d), static_cast<std::int32_t>(expected)) << n << " / " << d;
        }
    }
}

TEST(AverageRule, DivisorBelowOneIsAProgrammingError)
{
#ifndef NDEBUG
    // A divisor below one must stop a debug build with a message containing "programming error";
    // with NDEBUG the same call must return 0 instead.
    EXPECT_DEATH(static_cast<void>(kelvra::Average(10, 0)), "programming error");
#else
    EXPECT_EQ(kelvra::Average(10, 0), 0);
#endif
}

} // namespace
