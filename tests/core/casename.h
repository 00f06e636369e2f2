// The name of a table row, for the test names INSTANTIATE_TEST_SUITE_P makes.
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kelvra::test {

// Names each generated test after its row's `name`. A named function object
// rather than a lambda per table: gtest's macro already has a parameter
// called `info`, which a lambda's parameter of that name would shadow.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& row) const
    {
        return std::string(row.param.name);
    }
};

} // namespace kelvra::test
