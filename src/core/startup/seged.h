// The program's shared helpers: conversions and the start-up folders.
#pragma once

#include "startup/conversions.h"
#include "startup/startupfolders.h"
