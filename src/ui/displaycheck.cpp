// Connecting to the X server once before the application object is made.
#include "displaycheck.h"

#include <cstdlib>
#include <string_view>

#if KELVRA_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace kelvra {
namespace {

bool Empty(const char* text) { return text == nullptr || *text == '\0'; }

// Qt reads QT_QPA_PLATFORM as a list separated by ";", each entry a plugin
// name with ":options"; the first entry is tried first. Without it Qt takes
// its default platform, X11 on these systems.
bool UsesX11(const DisplayEnvironment& environment)
{
    if (Empty(environment.Platform))
        return true;
    const std::string_view platform(environment.Platform);
    const std::string_view first = platform.substr(0, platform.find_first_of(";:"));
    return first == "xcb";
}

} // namespace

DisplayEnvironment CurrentDisplayEnvironment()
{
    return {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY")};
}

std::optional<std::string> NoDisplayReason(const DisplayEnvironment& environment)
{
    if (!UsesX11(environment))
        return std::nullopt;
    if (Empty(environment.Display))
        return "no display to show the window on: DISPLAY is not set";
#if KELVRA_HAVE_XCB
    xcb_connection_t* connection = xcb_connect(environment.Display, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return std::string("cannot connect to the display \"") + environment.Display + "\"";
#endif
    return std::nullopt;
}

} // namespace kelvra
