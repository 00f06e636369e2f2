// A window file that uses the layers below it: compiles.
// SPDX-License-Identifier: MIT
#include "editex.h"
#include "mainform.h"
#include "match/match.h"
#include "settings/inifile.h"
#include "startup/seged.h"
