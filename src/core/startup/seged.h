// The program's shared helpers: conversions and the start-up folders.
// SPDX-License-Identifier: MIT
#pragma once

#include "startup/conversions.h"
#include "startup/startupfolders.h"
