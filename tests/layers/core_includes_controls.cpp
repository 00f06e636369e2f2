// A core file that reaches for a control: must not compile.
// SPDX-License-Identifier: MIT
#include "match/match.h"

#include "editex.h"
