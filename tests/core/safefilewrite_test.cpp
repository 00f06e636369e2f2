// The names of the settings writer's temporary files, the same on every
// platform: only our exact pattern counts as one.
// SPDX-License-Identifier: MIT
#include "settings/safefilewrite.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One row of the table: an entry name and whether IsTemporaryNameOf must count it as a temporary
// of Kelvra.ini.
struct TemporaryNameCase {
    const char* name;
    std::string entry;
    bool ours;
};

// gtest prints parameters through this operator, so a failing row shows its label instead of its
// bytes.
std::ostream& operator<<(std::ostream& out, const TemporaryNameCase& c) { return out << c.name; }

class TemporaryName : public ::testing::TestWithParam<TemporaryNameCase> {};

TEST_P(TemporaryName, MatchesOnlyOurExactPattern)
{
    // Every row is checked against "Kelvra.ini", so OtherFile and OtherLetterCase show that the
    // prefix must match exactly, letter case included.
    EXPECT_EQ(kelvra::IsTemporaryNameOf(GetParam().entry, "Kelvra.ini"), GetParam().ours);
}

// The expected answers accept only the file name, a dot, exactly twelve lowercase hex digits and
// ".tmp"; uppercase, eleven or thirteen digits, a non-hex letter, a missing dot or anything after
// ".tmp" is refused.
INSTANTIATE_TEST_SUITE_P(
    SafeFileWrite, TemporaryName,
    ::testing::Values(TemporaryNameCase{"Ours", "Kelvra.ini.0123456789ab.tmp", true},
                      TemporaryNameCase{"AllDigitsNine", "Kelvra.ini.999999999999.tmp", true},
                      TemporaryNameCase{"UpperCaseHex", "Kelvra.ini.0123456789AB.tmp", false},
                      TemporaryNameCase{"ElevenDigits", "Kelvra.ini.0123456789a.tmp", false},
                      TemporaryNameCase{"ThirteenDigits", "Kelvra.ini.0123456789abc.tmp", false},
                      TemporaryNameCase{"NotHex", "Kelvra.ini.0123456789ag.tmp", false},
                      TemporaryNameCase{"OtherFile", "Other.ini.0123456789ab.tmp", false},
                      TemporaryNameCase{"OtherLetterCase", "kelvra.ini.0123456789ab.tmp", false},
                      TemporaryNameCase{"MoreAfter", "Kelvra.ini.0123456789ab.tmp.bak", false},
                      TemporaryNameCase{"OtherEnding", "Kelvra.ini.0123456789ab.txt", false},
                      TemporaryNameCase{"NoDot", "Kelvra.ini0123456789ab.tmp", false},
                      TemporaryNameCase{"TheFileItself", "Kelvra.ini", false}),
    kelvra::test::CaseName());

} // namespace
