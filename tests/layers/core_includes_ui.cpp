// A core file that reaches for the scoring window: must not compile.
#include "match/match.h"

#include "mainform.h"
