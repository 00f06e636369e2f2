// A core file that reaches for Qt: must not compile.
// SPDX-License-Identifier: MIT
#include "match/match.h"

#include <QString>
