// Test access to a match's start score and scores still needed.
// SPDX-License-Identifier: MIT
#pragma once

#include "match/match.h"

#include <cstdint>

namespace kelvra {

// Lets tests play a leg from any start score, as a settings file would, and
// put a player's score still needed where a long leg would have left it.
struct MatchTestAccess {
    static void StartFrom(Match& match, std::int32_t startScore, std::int32_t remaining)
    {
        match.StartScore = startScore;
        match.FRemaining1 = remaining;
        match.FRemaining2 = remaining;
        match.RefreshBoard();
    }
};

} // namespace kelvra
