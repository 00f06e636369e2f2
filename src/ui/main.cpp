// The program: started, its scoring window shown, run until the window closes.
// SPDX-License-Identifier: MIT
#include "programstart.h"

int main(int /*argc*/, char* argv[]) { return kelvra::RunProgram(argv[0]); }
