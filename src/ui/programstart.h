// The program's start, in the one order that the program, its tests and its benchmarks share.
// SPDX-License-Identifier: MIT
#pragma once

#include "application.h"

#include <memory>

namespace kelvra {

class Tfrm_Main;

// Everything the program does before its window, in the order it needs:
// the settings folder fixed (the window loads the settings from it), the
// platform chosen (X11 on a Wayland session whose X server answers) and the
// display checked (Qt's X11 platform would abort without one), the font
// stand-ins in place before Qt's font database is first read, the
// application object made with its names and its desktop entry's name, and
// Qt's own texts in Hungarian, laid out left to right. The program reads no
// command line, and Qt would act on options of its own there (`-reverse`
// mirrors the window, `-qwindowtitle` renames it), so the application object
// is given the program's name and the chosen platform, nothing else. Without
// a display, says why on standard error and gives nullptr.
[[nodiscard]] std::unique_ptr<Application> StartApplication(const char* programName);

// The scoring window as the program makes it; showing it brings the splash.
[[nodiscard]] std::unique_ptr<Tfrm_Main> MakeMainWindow();

// The whole program: started, the window shown, the loop run until the
// window closes, by the user or by a logout, a shutdown or Ctrl+C (SIGTERM,
// SIGHUP, SIGINT), which close it as its close box does. Gives the exit code.
[[nodiscard]] int RunProgram(const char* programName);

} // namespace kelvra
