// Whether the window system can be reached before Qt tries to.
#pragma once

#include <optional>
#include <string>

namespace kelvra {

// What the program would show its window on, as the environment names it.
struct DisplayEnvironment {
    const char* Platform = nullptr; // QT_QPA_PLATFORM
    const char* Display = nullptr;  // DISPLAY
};

[[nodiscard]] DisplayEnvironment CurrentDisplayEnvironment();

// Why no window can be shown, in one line, or nothing when the display
// answers (or when QT_QPA_PLATFORM names a platform other than X11, which
// Qt checks itself).
// Qt's own X11 platform aborts the process when it finds no display; this
// lets the program end with a message and exit code 1 instead.
[[nodiscard]] std::optional<std::string> NoDisplayReason(const DisplayEnvironment& environment);

} // namespace kelvra
