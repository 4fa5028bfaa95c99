// readout_latency: the delay from a pointer move to the readout's hairline on the screen.
//
//   readout_latency X1 X2 Y ROW [-n ROUNDS] [--warp] [--check C1 C2]
//
// A ruler with its readout on must be on the screen. ROUNDS times (default 60) the pointer is
// moved to column X1 or X2 in turn at height Y, as a mouse moves it (an XTest motion, which
// goes the way of a device's), or with --warp as another program may (WarpPointer, of which
// the X server tells nobody), and the screen's
// pixel at that column in row ROW is read (GetImage on the root window, a round trip each)
// until it is the readout's red; the time from just before the move to that read is one
// delay. Between rounds it waits 20 to 60 ms at random, so the moves fall at every phase of
// the ruler's 60 Hz look. Prints the delays' median, 90th percentile and maximum in
// milliseconds, and how many never turned red within a second (a failed round). With --check,
// the pixel read for a move to X1 is at column C1, for X2 at C2 (the edges' hairlines stand
// at the sides of the thing the pointer is in, not at the pointer).
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

double Teraz() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

bool Czerwony(xcb_connection_t* c, xcb_window_t root, int16_t x, int16_t y) {
    const xcb_get_image_cookie_t ck =
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, x, y, 1, 1, 0xFFFFFFFFu);
    xcb_get_image_reply_t* r = xcb_get_image_reply(c, ck, nullptr);
    if (!r) return false;
    bool red = false;
    if (xcb_get_image_data_length(r) >= 3) {
        const uint8_t* p = xcb_get_image_data(r);  // B, G, R (, X) on a 24-bit TrueColor screen
        red = p[2] == 0xFF && p[1] == 0 && p[0] == 0;
    }
    free(r);
    return red;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: readout_latency X1 X2 Y ROW [-n ROUNDS] [--warp] [--check C1 C2]\n");
        return 1;
    }
    const int16_t xs[2] = {int16_t(std::atoi(argv[1])), int16_t(std::atoi(argv[2]))};
    const auto y = int16_t(std::atoi(argv[3]));
    const auto row = int16_t(std::atoi(argv[4]));
    int rounds = 60;
    bool warp = false;
    int16_t checks[2] = {xs[0], xs[1]};
    for (int i = 5; i < argc; ++i) {
        if (std::strcmp(argv[i], "-n") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--warp") == 0) {
            warp = true;
        } else if (std::strcmp(argv[i], "--check") == 0 && i + 2 < argc) {
            checks[0] = int16_t(std::atoi(argv[++i]));
            checks[1] = int16_t(std::atoi(argv[++i]));
        }
    }

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "readout_latency: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pause(20000, 60000);
    std::vector<double> delays;
    int failed = 0;
    for (int i = 0; i < rounds + 1; ++i) {
        const int16_t x = xs[i % 2];
        const int16_t check = checks[i % 2];
        const double start = Teraz();
        if (warp)
            xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, x, y);
        else  // absolute: a relative one would be accelerated
            xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, x, y, 0);
        xcb_flush(c);
        bool seen = false;
        while (Teraz() - start < 1000) {
            if (Czerwony(c, root, check, row)) {
                seen = true;
                break;
            }
            usleep(200);
        }
        const double delay = Teraz() - start;
        if (i > 0) {  // the first only puts the pointer where the rounds begin
            if (seen)
                delays.push_back(delay);
            else
                ++failed;
        }
        usleep(useconds_t(pause(random)));
    }
    xcb_disconnect(c);
    if (delays.empty()) {
        std::printf("median_ms=- p90_ms=- max_ms=- failed=%d\n", failed);
        return 2;
    }
    std::sort(delays.begin(), delays.end());
    const auto at = [&](double q) { return delays[std::size_t(q * double(delays.size() - 1))]; };
    std::printf("median_ms=%.1f p90_ms=%.1f max_ms=%.1f rounds=%zu failed=%d\n", at(0.5), at(0.9),
                delays.back(), delays.size(), failed);
    return failed ? 2 : 0;
}
