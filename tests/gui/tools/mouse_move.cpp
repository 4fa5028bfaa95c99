// mouse_move X Y: moves the pointer to screen point X,Y the way a mouse does (an XTest
// motion, which the X server reports as a device's move, raw motion included); xdotool's
// mousemove warps it, which the server reports to nobody but the windows it crosses.
// Returns once the server has the pointer there; 1 when it does not within 5 s.
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <cstdlib>

namespace {
double Teraz() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mouse_move X Y\n");
        return 2;
    }
    const auto x = int16_t(std::atoi(argv[1])), y = int16_t(std::atoi(argv[2]));
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "mouse_move: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Absolute: a relative motion would be accelerated.
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, x, y, 0);
    const double start = Teraz();
    bool there = false;
    while (!there && Teraz() - start < 5) {
        xcb_query_pointer_reply_t* r =
            xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
        there = r && r->root_x == x && r->root_y == y;
        std::free(r);
        if (!there) usleep(1000);
    }
    xcb_disconnect(c);
    if (!there) std::fprintf(stderr, "mouse_move: the pointer is not at %d,%d\n", x, y);
    return there ? 0 : 1;
}
