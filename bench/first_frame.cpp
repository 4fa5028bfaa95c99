// first_frame: starts a program and times its first painted frame as the X server shows it,
// then reads the program's memory a fixed time later.
//
//   first_frame [--fb FILE] [--region X,Y,W,H] [--pss-after MS] [--timeout MS] [--poll-us US]
//               -- PROGRAM [ARG...]
//
// Method: the root window's background is set to mid grey, then the screen region where the
// window will appear (default 250x40 in the middle of the screen, where a ruler starts without
// Cfg.ini) is read every --poll-us microseconds. The first frame is the first read that shows
// both the window's light background (at least half the region) and dark pixels (ticks, frame,
// text: at least 8). The time runs from just before fork() to just before that read, so it is
// late by at most one poll interval. The intervals actually achieved are reported (polls,
// max_gap_us): on a busy machine a sleeping poller wakes late, so the poller asks for the
// real-time policy (SCHED_FIFO, lowest priority; granted to root or CAP_SYS_NICE, else it goes
// on as it is; realtime=1 or 0 in the output). The program it starts runs normally.
//
// The pointer is moved to the bottom-right corner of the screen first.
//
// Reading: with --fb, straight from the X server's screen memory, the XWD file that
// `Xvfb -fbdir DIR` keeps mapped (DIR/Xvfb_screen0): no request to the server, so polling
// costs the server and the measured program nothing and takes a few microseconds (the default
// poll is then 250 us). Without --fb, with GetImage on the root window (the screen's pixels,
// windows included): each read is a round trip that waits for the server, which the measured
// program keeps busy, so the resolution is coarser (default poll 1 ms).
//
// --pss-after MS later the program's Pss and Rss are read from /proc/PID/smaps_rollup; then it
// gets SIGTERM (SIGKILL after 2 s) and the region must clear again before this program ends, so
// the next start begins on an empty screen.
//
// Prints one line: first_frame_us=N pss_kb=N rss_kb=N cpu_us=N run_us=N queued_us=N polls=N
// max_gap_us=N realtime=B. cpu_us: the program's user+system time over its whole run, all
// threads (its start-up: it only waits after the first frame). run_us and queued_us: its main
// thread's time on a processor and waiting in the run queue for one, up to the first frame
// (the rest of first_frame_us it was blocked: on the X server, the disk, other threads). Exit
// status: 0 measured, 1 usage or X error, 2 the program failed (exited, never painted, or left its
// window behind).
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

struct Region {
    int16_t x = -1, y = -1;
    uint16_t w = 250, h = 40;
};

struct Options {
    Region region;
    long pssAfterMs = 500;
    long timeoutMs = 10000;
    long pollUs = -1;  // default by reading method
    const char* fb = nullptr;
    char** argv = nullptr;
};

int64_t NowUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void SleepUs(long us) {
    timespec ts{us / 1000000, (us % 1000000) * 1000};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

[[noreturn]] void Fail(int status, const char* what) {
    std::fprintf(stderr, "first_frame: %s\n", what);
    std::exit(status);
}

[[noreturn]] void Usage() {
    Fail(1,
         "usage: first_frame [--fb FILE] [--region X,Y,W,H] [--pss-after MS] [--timeout MS] "
         "[--poll-us US] -- PROGRAM [ARG...]");
}

long Number(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < 0) Usage();
    return v;
}

Options Parse(int argc, char** argv) {
    Options o;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) Usage();
        if (a == "--region") {
            int x, y, w, h;
            if (std::sscanf(argv[++i], "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0)
                Usage();
            o.region = {int16_t(x), int16_t(y), uint16_t(w), uint16_t(h)};
        } else if (a == "--pss-after") {
            o.pssAfterMs = Number(argv[++i]);
        } else if (a == "--timeout") {
            o.timeoutMs = Number(argv[++i]);
        } else if (a == "--fb") {
            o.fb = argv[++i];
        } else if (a == "--poll-us") {
            o.pollUs = Number(argv[++i]);
        } else {
            Usage();
        }
    }
    if (i >= argc) Usage();
    if (o.pollUs < 0) o.pollUs = o.fb ? 250 : 1000;
    o.argv = argv + i;
    return o;
}

struct Frame {
    int dark = 0;
    int light = 0;
};

// Counts dark and light-yellow pixels in 32-bit pixels (blue, green, red, pad), row by row.
void Count(const uint8_t* row, int w, int h, int stride, Frame& f) {
    f = {};
    for (int y = 0; y < h; ++y, row += stride) {
        const uint8_t* p = row;
        for (int x = 0; x < w; ++x, p += 4) {
            const uint8_t b = p[0], g = p[1], red = p[2];
            if (red < 0x50 && g < 0x50 && b < 0x50)
                ++f.dark;
            else if (red > 0xE0 && g > 0xE0)
                ++f.light;
        }
    }
}

// The screen's pixels in one region: through GetImage, or from Xvfb's mapped screen memory.
class Screen {
public:
    Screen(xcb_connection_t* c, const xcb_screen_t* s, const Region& r, const char* fb)
        : c_(c), root_(s->root), r_(r) {
        if (fb) Map(fb, s);
    }
    ~Screen() {
        if (map_) munmap(const_cast<uint8_t*>(map_), size_);
    }

    bool Read(Frame& f) {
        if (map_) {
            Count(map_ + offset_ + size_t(r_.y) * stride_ + size_t(r_.x) * 4, r_.w, r_.h,
                  int(stride_), f);
            return true;
        }
        auto cookie =
            xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, r_.x, r_.y, r_.w, r_.h, ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(c_, cookie, nullptr);
        if (!reply) return false;
        const bool whole = xcb_get_image_data_length(reply) == int(r_.w) * int(r_.h) * 4;
        if (whole) Count(xcb_get_image_data(reply), r_.w, r_.h, r_.w * 4, f);
        std::free(reply);
        return whole;
    }

private:
    static uint32_t Be32(const uint8_t* p) {
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }

    // The XWD header (big-endian 32-bit fields) says where the pixels start and how they lie.
    void Map(const char* path, const xcb_screen_t* s) {
        const int fd = open(path, O_RDONLY);
        if (fd < 0) Fail(1, "cannot open the --fb file (Xvfb started with -fbdir?)");
        const off_t size = lseek(fd, 0, SEEK_END);
        void* m =
            size > 100 ? mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
        close(fd);
        if (m == MAP_FAILED) Fail(1, "cannot map the --fb file");
        map_ = static_cast<const uint8_t*>(m);
        size_ = size_t(size);
        const uint32_t header = Be32(map_), format = Be32(map_ + 8), width = Be32(map_ + 16),
                       height = Be32(map_ + 20), order = Be32(map_ + 28), bpp = Be32(map_ + 44),
                       stride = Be32(map_ + 48), colours = Be32(map_ + 76);
        offset_ = size_t(header) + size_t(colours) * 12;
        stride_ = stride;
        if (format != 2 || order != 0 || bpp != 32 || width != s->width_in_pixels ||
            height != s->height_in_pixels || offset_ + size_t(stride) * height > size_)
            Fail(1, "the --fb file is not a 32-bit little-endian image of this display's screen");
    }

    xcb_connection_t* c_;
    xcb_window_t root_;
    Region r_;
    const uint8_t* map_ = nullptr;
    size_t size_ = 0, offset_ = 0, stride_ = 0;
};

bool Painted(const Frame& f, const Region& r) {
    return f.dark >= 8 && f.light * 2 >= int(r.w) * int(r.h);
}

bool Clear(const Frame& f) {
    return f.dark == 0 && f.light == 0;
}

// Pss and Rss of a running process, in kB; -1 when unreadable.
void Memory(pid_t pid, long& pss, long& rss) {
    pss = rss = -1;
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long value = 0;
    std::string unit;
    while (in >> key) {
        if (key == "Pss:" || key == "Rss:") {
            in >> value >> unit;
            (key == "Pss:" ? pss : rss) = value;
        } else if (key.back() == ':') {
            in >> value >> unit;
        } else {
            std::getline(in, unit);  // the header line
        }
    }
}

// The main thread's time on a processor and waiting for one, in us (kernel schedstat).
bool Schedstat(pid_t pid, long long& run, long long& queued) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                     "/schedstat");
    long long runNs = 0, queuedNs = 0;
    if (!(in >> runNs >> queuedNs)) return false;
    run = runNs / 1000;
    queued = queuedNs / 1000;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) Fail(1, "cannot connect to the X display (DISPLAY?)");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen->root_depth != 24 && screen->root_depth != 32)
        Fail(1, "the screen's depth must be 24 or 32 bits");
    Region r = o.region;
    if (r.x < 0 || r.y < 0) {  // default: centred, where a ruler starts without Cfg.ini
        r.x = int16_t(screen->width_in_pixels / 2 - r.w / 2);
        r.y = int16_t(screen->height_in_pixels / 2 - r.h / 2);
    }

    if (r.x + r.w > screen->width_in_pixels || r.y + r.h > screen->height_in_pixels)
        Fail(1, "the region lies outside the screen");

    // A grey root: neither dark nor light, so only a painted window counts.
    const uint32_t grey = 0x808080;
    xcb_change_window_attributes(c, screen->root, XCB_CW_BACK_PIXEL, &grey);
    xcb_clear_area(c, 0, screen->root, 0, 0, 0, 0);
    // Xvfb draws the pointer into its screen memory (GetImage leaves it out): keep it in a
    // corner, away from the region and off the window.
    xcb_warp_pointer(c, XCB_NONE, screen->root, 0, 0, 0, 0, int16_t(screen->width_in_pixels - 1),
                     int16_t(screen->height_in_pixels - 1));
    Screen pixels(c, screen, r, o.fb);
    // A round trip: the grey is on the screen before the first look at its memory.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    Frame f;
    if (!pixels.Read(f)) Fail(1, "reading the screen failed");
    if (!Clear(f)) {
        std::fprintf(stderr, "first_frame: %d dark and %d light pixels in the region\n", f.dark,
                     f.light);
        Fail(2, "the region is not empty before the start: a window is left there");
    }

    // Wake on time on a busy machine: the poller alone runs real-time (where allowed); the
    // program it starts is reset to the normal policy at fork.
    sched_param rt{};
    rt.sched_priority = 1;
    const bool realtime = sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &rt) == 0;

    const int64_t t0 = NowUs();
    const pid_t pid = fork();
    if (pid < 0) Fail(1, "fork failed");
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the measurement
        execv(o.argv[0], o.argv);
        std::fprintf(stderr, "first_frame: cannot start %s: %s\n", o.argv[0], std::strerror(errno));
        _exit(127);
    }

    const auto stop = [&](int status, const char* what) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        Fail(status, what);
    };

    int64_t frameUs = -1, last = t0, maxGap = 0;
    long polls = 0;
    while (frameUs < 0) {
        const int64_t asked = NowUs();
        if (!pixels.Read(f)) stop(1, "reading the screen failed");
        ++polls;
        maxGap = std::max(maxGap, asked - last);
        last = asked;
        if (Painted(f, r)) {
            frameUs = asked - t0;
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            Fail(2, "the program ended before it painted its window");
        if (asked - t0 > o.timeoutMs * 1000) stop(2, "no painted window within the time limit");
        SleepUs(o.pollUs);
    }

    long long runUs = -1, queuedUs = -1;
    Schedstat(pid, runUs, queuedUs);

    SleepUs(o.pssAfterMs * 1000);
    long pss = -1, rss = -1;
    Memory(pid, pss, rss);
    if (pss < 0) stop(2, "cannot read the program's smaps_rollup (did it end?)");

    kill(pid, SIGTERM);
    int status = 0;
    rusage use{};
    const int64_t killed = NowUs();
    while (wait4(pid, &status, WNOHANG, &use) != pid) {
        if (NowUs() - killed > 2000000) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &use);
            break;
        }
        SleepUs(2000);
    }
    const int64_t cpuUs = int64_t(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1000000 +
                          use.ru_utime.tv_usec + use.ru_stime.tv_usec;

    // The window must be gone before the next start looks at the region.
    const int64_t ended = NowUs();
    for (;;) {
        if (!pixels.Read(f)) Fail(1, "reading the screen failed");
        if (Clear(f)) break;
        if (NowUs() - ended > 3000000) Fail(2, "the window stayed on the screen after its end");
        SleepUs(5000);
    }
    xcb_disconnect(c);

    std::printf(
        "first_frame_us=%lld pss_kb=%ld rss_kb=%ld cpu_us=%lld run_us=%lld queued_us=%lld "
        "polls=%ld max_gap_us=%lld realtime=%d\n",
        (long long)frameUs, pss, rss, (long long)cpuUs, runUs, queuedUs, polls, (long long)maxGap,
        realtime ? 1 : 0);
    return 0;
}
