// Runs the start-up step as the program does and prints what it fixed, one
// folder a line, so that a test can run it from a folder of its choosing.
// SPDX-License-Identifier: MIT
#include "startup/seged.h"

#include <cstdio>

int main()
{
    kelvra::InitializeStartupFolders();
    std::printf("%s\n%s\n", kelvra::AppFolder().c_str(), kelvra::DataFolder().c_str());
    return 0;
}
