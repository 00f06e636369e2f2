// Times one program from launch until its main window is mapped on the X server, and reads its peak memory.
//
// Usage: map_watch MIN_WIDTH SETTLE_MS PROGRAM [ARG...]
//
// Connects to $DISPLAY, listens to SubstructureNotify on the root window (so it
// sees every top-level window being mapped, with no window manager in between),
// then starts PROGRAM. The first mapped window at least MIN_WIDTH wide is the
// main window. SETTLE_MS later the program's peak resident memory (VmHWM) is
// read and the program is ended (SIGTERM). Prints one line:
//   window_ms=<launch to main window mapped> hwm_kb=<VmHWM> maps=<w>x<h>@<ms>,...
// where maps lists every top-level window the program mapped meanwhile.
// Exits non-zero only when the program never maps such a window.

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

// Listens to the maps of top-level windows on the X server.
class MapListener {
public:
    MapListener(xcb_connection_t* x, Clock::time_point launch) : FX(x), FLaunch(launch) {}

    // Collects maps until `until`, until the child `pid` ends, or until a
    // window at least `minWidth` wide is mapped (0: never stops for a map).
    // Returns the time of that wide window's map, or -1.
    double Collect(Clock::time_point until, pid_t pid, int minWidth)
    {
        const int fd = xcb_get_file_descriptor(FX);
        while (!FExited && Clock::now() < until && !xcb_connection_has_error(FX)) {
            std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(xcb_poll_for_event(FX));
            if (!event) {
                pollfd wait{fd, POLLIN, 0};
                poll(&wait, 1, 5);
                FExited = waitpid(pid, nullptr, WNOHANG) == pid;
                continue;
            }
            if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY)
                continue;
            // The moment the event is read is the moment the window was mapped,
            // give or take the server's latency; the size query comes after.
            const double ms = MsSince(FLaunch);
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            std::unique_ptr<xcb_get_geometry_reply_t, FreeDeleter> geometry(
                xcb_get_geometry_reply(FX, xcb_get_geometry(FX, map->window), nullptr));
            const Mapped mapped{ms, geometry ? geometry->width : 0, geometry ? geometry->height : 0};
            if (FCount < MaxMaps)
                FMaps[FCount++] = mapped;
            if (minWidth > 0 && mapped.width >= minWidth)
                return ms;
        }
        return -1;
    }

    [[nodiscard]] bool Exited() const { return FExited; }

    void Print() const
    {
        for (int i = 0; i < FCount; ++i)
            std::printf("%s%dx%d@%.2f", i ? "," : "", FMaps[i].width, FMaps[i].height, FMaps[i].ms);
    }

private:
    static constexpr int MaxMaps = 16;
    xcb_connection_t* FX;
    Clock::time_point FLaunch;
    Mapped FMaps[MaxMaps] = {};
    int FCount = 0;
    bool FExited = false;
};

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

    MapListener listener(x, launch);
    const double windowMs = listener.Collect(launch + GiveUpAfter, pid, minWidth);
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

    std::printf("window_ms=%.2f hwm_kb=%ld maps=", windowMs, hwmKb);
    listener.Print();
    std::printf("\n");
    return windowMs < 0 || hwmKb < 0 ? 1 : 0;
}
