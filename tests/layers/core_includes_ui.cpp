// A core file that reaches for the scoring window: must not compile.
// SPDX-License-Identifier: MIT
#include "match/match.h"

#include "mainform.h"
