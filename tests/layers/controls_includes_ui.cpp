// A control that reaches for the splash window: must not compile.
// SPDX-License-Identifier: MIT
#include "editex.h"

#include "logo.h"
