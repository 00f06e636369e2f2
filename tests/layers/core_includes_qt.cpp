// A core file that reaches for Qt: must not compile.
#include "match/match.h"

#include <QString>
