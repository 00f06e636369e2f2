// Times one program from launch until its main window is mapped on the X
// server and until its first pixels reach that window, and reads its peak memory.
// SPDX-License-Identifier: MIT
//
// Usage: map_watch MIN_WIDTH SETTLE_MS PROGRAM [ARG...]
//
// Connects to $DISPLAY, listens to SubstructureNotify on the root window (so it
// sees every top-level window being created and mapped, with no window manager
// in between), then starts PROGRAM. Each top-level window gets a damage object
// (the X DAMAGE extension) as soon as it is created, so the first drawing into
// it is reported by the server itself. The first mapped window at least
// MIN_WIDTH wide is the main window. Once it is mapped and drawn, SETTLE_MS
// later the program's peak resident memory (VmHWM) is read and the program is
// ended (SIGTERM). Prints one line:
//   window_ms=<launch to main window mapped> paint_ms=<launch to its first
//   drawing, -1 if none> hwm_kb=<VmHWM> maps=<w>x<h>@<ms>,...
// where maps lists every top-level window the program mapped meanwhile.
// Exits non-zero only when the program never maps such a window.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto GiveUpAfter = std::chrono::seconds(120); // long enough for a run under valgrind
// A main window that is mapped but never drawn (it should not happen) is
// given this long before the run goes on without its paint time.
constexpr auto WaitForPaint = std::chrono::seconds(10);

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long PeakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// One top-level window mapped while the program runs.
struct Mapped {
    double ms;
    int width;
    int height;
};

// One top-level window the program created, and when it was first drawn into.
struct Created {
    xcb_window_t window;
    double firstDamageMs;
};

// Listens to the creation, maps and first drawing of top-level windows on the X server.
class WindowListener {
public:
    WindowListener(xcb_connection_t* x, xcb_window_t root, uint8_t damageEvent, Clock::time_point launch)
        : FX(x), FRoot(root), FDamageEvent(damageEvent), FLaunch(launch)
    {}

    // Collects events until `until` or until the child `pid` ends; with
    // `minWidth` > 0, also until a window at least that wide has been mapped
    // and drawn into.
    void Collect(Clock::time_point until, pid_t pid, int minWidth)
    {
        const int fd = xcb_get_file_descriptor(FX);
        while (!FExited && Clock::now() < until && !xcb_connection_has_error(FX)) {
            if (minWidth > 0 && FMainMapMs >= 0) {
                if (MainPaintMs() >= 0)
                    return;
                if (Clock::now() > FMainMapAt + WaitForPaint)
                    return;
            }
            std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(xcb_poll_for_event(FX));
            if (!event) {
                pollfd wait{fd, POLLIN, 0};
                poll(&wait, 1, 5);
                FExited = waitpid(pid, nullptr, WNOHANG) == pid;
                continue;
            }
            // The moment an event is read is the moment it happened, give or
            // take the server's latency; any query comes after.
            const double ms = MsSince(FLaunch);
            const uint8_t type = event->response_type & 0x7F;
            if (type == XCB_CREATE_NOTIFY)
                Track(reinterpret_cast<const xcb_create_notify_event_t*>(event.get()));
            else if (type == FDamageEvent + XCB_DAMAGE_NOTIFY)
                Damaged(reinterpret_cast<const xcb_damage_notify_event_t*>(event.get())->drawable, ms);
            else if (type == XCB_MAP_NOTIFY)
                MappedNow(reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window, ms, minWidth);
        }
    }

    [[nodiscard]] bool Exited() const { return FExited; }
    [[nodiscard]] double MainMapMs() const { return FMainMapMs; }

    [[nodiscard]] double MainPaintMs() const
    {
        for (int i = 0; i < FCreatedCount; ++i) {
            if (FCreated[i].window == FMain)
                return FCreated[i].firstDamageMs;
        }
        return -1;
    }

    void Print() const
    {
        for (int i = 0; i < FMapCount; ++i)
            std::printf("%s%dx%d@%.2f", i ? "," : "", FMaps[i].width, FMaps[i].height, FMaps[i].ms);
    }

private:
    void Track(const xcb_create_notify_event_t* create)
    {
        if (create->parent != FRoot || FCreatedCount >= MaxWindows)
            return;
        // Reported once, when the window's damage first becomes non-empty:
        // that is its first drawing, which is all that is asked.
        xcb_damage_create(FX, xcb_generate_id(FX), create->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(FX);
        FCreated[FCreatedCount++] = {create->window, -1};
    }

    void Damaged(xcb_drawable_t drawable, double ms)
    {
        for (int i = 0; i < FCreatedCount; ++i) {
            if (FCreated[i].window == drawable && FCreated[i].firstDamageMs < 0)
                FCreated[i].firstDamageMs = ms;
        }
    }

    void MappedNow(xcb_window_t window, double ms, int minWidth)
    {
        std::unique_ptr<xcb_get_geometry_reply_t, FreeDeleter> geometry(
            xcb_get_geometry_reply(FX, xcb_get_geometry(FX, window), nullptr));
        const Mapped mapped{ms, geometry ? geometry->width : 0, geometry ? geometry->height : 0};
        if (FMapCount < MaxMaps)
            FMaps[FMapCount++] = mapped;
        if (minWidth > 0 && FMainMapMs < 0 && mapped.width >= minWidth) {
            FMain = window;
            FMainMapMs = ms;
            FMainMapAt = Clock::now();
        }
    }

    static constexpr int MaxMaps = 16;
    static constexpr int MaxWindows = 64;
    xcb_connection_t* FX;
    xcb_window_t FRoot;
    uint8_t FDamageEvent;
    Clock::time_point FLaunch;
    Mapped FMaps[MaxMaps] = {};
    int FMapCount = 0;
    Created FCreated[MaxWindows] = {};
    int FCreatedCount = 0;
    xcb_window_t FMain = XCB_NONE;
    double FMainMapMs = -1;
    Clock::time_point FMainMapAt;
    bool FExited = false;
};

// The first event number of the DAMAGE extension, once it is set up for this
// connection; 0 when the server lacks it.
uint8_t StartDamage(xcb_connection_t* x)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x, &xcb_damage_id);
    if (extension == nullptr || !extension->present)
        return 0;
    // The client must say which version it speaks before it may use the extension.
    std::unique_ptr<xcb_damage_query_version_reply_t, FreeDeleter> version(xcb_damage_query_version_reply(
        x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    return version ? extension->first_event : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s MIN_WIDTH SETTLE_MS PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    const int minWidth = std::atoi(argv[1]);
    const int settleMs = std::atoi(argv[2]);

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "map_watch: cannot connect to the X server\n");
        return 2;
    }
    const uint8_t damageEvent = StartDamage(x);
    if (damageEvent == 0) {
        std::fprintf(stderr, "map_watch: the X server has no DAMAGE extension\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server has the selection before the program starts.
    std::unique_ptr<xcb_get_input_focus_reply_t, FreeDeleter> sync(
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    const Clock::time_point launch = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        std::perror("map_watch: exec");
        _exit(127);
    }

    WindowListener listener(x, root, damageEvent, launch);
    listener.Collect(launch + GiveUpAfter, pid, minWidth);
    const double windowMs = listener.MainMapMs();
    // What else comes up meanwhile (the splash) is listed too.
    if (windowMs >= 0)
        listener.Collect(Clock::now() + std::chrono::milliseconds(settleMs), pid, 0);

    const long hwmKb = listener.Exited() ? -1 : PeakResidentKb(pid);
    if (!listener.Exited()) {
        // SIGTERM: a program run under a profiler still writes its profile.
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    xcb_disconnect(x);

    std::printf("window_ms=%.2f paint_ms=%.2f hwm_kb=%ld maps=", windowMs, listener.MainPaintMs(), hwmKb);
    listener.Print();
    std::printf("\n");
    return windowMs < 0 || hwmKb < 0 ? 1 : 0;
}
