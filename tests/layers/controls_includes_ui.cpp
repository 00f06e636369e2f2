// A control that reaches for the splash window: must not compile.
#include "editex.h"

#include "logo.h"
