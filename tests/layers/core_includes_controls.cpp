// A core file that reaches for a control: must not compile.
#include "match/match.h"

#include "editex.h"
