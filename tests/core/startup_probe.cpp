// Runs the start-up step as the program does and prints what it fixed, one
// folder a line, so that a test can run it from a folder of its choosing.
// Its one optional argument is the install's configuration folder as the
// build would record it.
// SPDX-License-Identifier: MIT
#include "startup/seged.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    kelvra::InitializeStartupFolders(argc > 1 ? argv[1] : "");
    std::printf("%s\n%s\n", kelvra::AppFolder().c_str(), kelvra::DataFolder().c_str());
    return 0;
}
