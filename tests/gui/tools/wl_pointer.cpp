// wl_pointer [--extent W H] COMMAND...: moves and presses a Wayland compositor's pointer the
// way a mouse does, through one virtual pointer (wlr-virtual-pointer) kept for the whole run, so
// a press, the moves after it and its release come from one device, as from a hand. Commands,
// carried out in order:
//   move X Y                 the pointer to point X,Y of the compositor's layout
//   down [left|right|middle] press a button (left when none is named)
//   up [left|right|middle]   release it
//   click [left|right|middle] press and release, 30 ms apart (an instant press and release
//                            is not what a hand makes, and some handlers miss it)
//   drag X1 Y1 X2 Y2 [STEPS] press the left button at X1,Y1, move in STEPS (10) steps 20 ms
//                            apart to X2,Y2, release there
//   scroll N                 N wheel notches, downward when N > 0
//   wait MS                  a pause between events (a hand's pace, not a wait for an effect)
//   layout                   print the layout's bounding box "X Y W H"
//   outputs                  print each output as "NAME X Y W H", left to right
//   seat                     print what the seat offers its clients now: "pointer",
//                            "keyboard", both or "none"
//   -                        read more commands from the standard input, a line at a time,
//                            printing "ok" (or "error: ...") after each line: a test can hold
//                            a button and look at the screen between moves
//   hold                     keep the pointer until killed (or the compositor ends), printing
//                            "holding" once the compositor has it
// A compositor tells its clients that the seat has a pointer only while some pointer device
// exists (sway withdraws it when the last one goes). A client then asks for its wl_pointer
// after the device appears, too late for events sent at once, so a press made by a new device
// is lost. with-wayland.sh therefore keeps one pointer with "hold" for the whole session.
// Each event is followed by a frame and a round trip, so the compositor has handled it before
// the next command starts. Points are in the layout's logical coordinates, from the outputs'
// places and sizes (xdg-output), or 0,0 to W,H with --extent. A button still held at the end is
// released, so no press outlives the run. Exit status: 0, 1 when the compositor is missing or
// lacks what is needed, 2 for a wrong command line.
#include <linux/input-event-codes.h>
#include <time.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace {

struct Wyjscie {
    wl_output* Output = nullptr;
    zxdg_output_v1* Xdg = nullptr;
    std::string Nazwa;
    // From wl_output: the place, the current mode in device pixels, the scale.
    int GeoX = 0, GeoY = 0, TrybW = 0, TrybH = 0, Skala = 1, Obrot = 0;
    // From xdg-output: the logical place and size.
    bool MaLogiczne = false;
    int X = 0, Y = 0, W = 0, H = 0;
};

struct Prostokat {
    int X = 0, Y = 0, W = 0, H = 0;
};

struct Stan {
    wl_display* Display = nullptr;
    wl_seat* Seat = nullptr;
    uint32_t Mozliwosci = 0;  // the seat's capabilities
    zwlr_virtual_pointer_manager_v1* Menedzer = nullptr;
    zxdg_output_manager_v1* XdgMenedzer = nullptr;
    std::vector<std::unique_ptr<Wyjscie>> Wyjscia;
    zwlr_virtual_pointer_v1* Wskaznik = nullptr;
    Prostokat Uklad;
    std::set<uint32_t> Wcisniete;
};

Stan S;

[[noreturn]] void Blad(const std::string& tekst) {
    std::fprintf(stderr, "wl_pointer: %s\n", tekst.c_str());
    std::exit(1);
}

uint32_t Czas() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return uint32_t(uint64_t(t.tv_sec) * 1000 + uint64_t(t.tv_nsec) / 1000000);
}

void Pauza(int ms) {
    timespec t{ms / 1000, long(ms % 1000) * 1000000};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

void RoundTrip() {
    if (wl_display_roundtrip(S.Display) < 0) {
        const int e = wl_display_get_error(S.Display);
        Blad(e == EPROTO
                 ? "the compositor rejected a request (protocol error)"
                 : std::string("the connection to the compositor was lost: ") + std::strerror(e));
    }
}

// --- Outputs -------------------------------------------------------------------------------

void OutGeometry(void* d, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*,
                 const char*, int32_t transform) {
    auto* w = static_cast<Wyjscie*>(d);
    w->GeoX = x;
    w->GeoY = y;
    w->Obrot = transform;
}
void OutMode(void* d, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    auto* w = static_cast<Wyjscie*>(d);
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        w->TrybW = width;
        w->TrybH = height;
    }
}
void OutDone(void*, wl_output*) {}
void OutScale(void* d, wl_output*, int32_t factor) {
    static_cast<Wyjscie*>(d)->Skala = factor;
}
void OutName(void* d, wl_output*, const char* name) {
    auto* w = static_cast<Wyjscie*>(d);
    if (w->Nazwa.empty()) w->Nazwa = name;
}
void OutDescription(void*, wl_output*, const char*) {}
const wl_output_listener OutListener = {OutGeometry, OutMode, OutDone,
                                        OutScale,    OutName, OutDescription};

void XdgPosition(void* d, zxdg_output_v1*, int32_t x, int32_t y) {
    auto* w = static_cast<Wyjscie*>(d);
    w->X = x;
    w->Y = y;
    w->MaLogiczne = true;
}
void XdgSize(void* d, zxdg_output_v1*, int32_t width, int32_t height) {
    auto* w = static_cast<Wyjscie*>(d);
    w->W = width;
    w->H = height;
    w->MaLogiczne = true;
}
void XdgDone(void*, zxdg_output_v1*) {}
void XdgName(void* d, zxdg_output_v1*, const char* name) {
    static_cast<Wyjscie*>(d)->Nazwa = name;
}
void XdgDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener XdgListener = {XdgPosition, XdgSize, XdgDone, XdgName,
                                             XdgDescription};

void SeatCapabilities(void*, wl_seat*, uint32_t caps) {
    S.Mozliwosci = caps;
}
const wl_seat_listener SeatListener = {SeatCapabilities, nullptr};

void Global(void*, wl_registry* r, uint32_t name, const char* iface, uint32_t version) {
    const std::string i = iface;
    if (i == wl_seat_interface.name && !S.Seat) {
        S.Seat = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 1));
        wl_seat_add_listener(S.Seat, &SeatListener, nullptr);
    } else if (i == zwlr_virtual_pointer_manager_v1_interface.name) {
        S.Menedzer = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(r, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (i == zxdg_output_manager_v1_interface.name) {
        S.XdgMenedzer = static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
            r, name, &zxdg_output_manager_v1_interface, std::min<uint32_t>(version, 3)));
    } else if (i == wl_output_interface.name) {
        auto w = std::make_unique<Wyjscie>();
        w->Output = static_cast<wl_output*>(
            wl_registry_bind(r, name, &wl_output_interface, std::min<uint32_t>(version, 4)));
        wl_output_add_listener(w->Output, &OutListener, w.get());
        S.Wyjscia.push_back(std::move(w));
    }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener RegistryListener = {Global, GlobalRemove};

// The outputs' logical places and sizes, and the box round them: the space the compositor
// maps an absolute motion onto (wlroots: its output layout's box).
void CzytajUklad() {
    if (S.XdgMenedzer) {
        for (auto& w : S.Wyjscia) {
            w->Xdg = zxdg_output_manager_v1_get_xdg_output(S.XdgMenedzer, w->Output);
            zxdg_output_v1_add_listener(w->Xdg, &XdgListener, w.get());
        }
        RoundTrip();
    }
    if (S.Wyjscia.empty()) Blad("the compositor has no outputs");
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool pierwsze = true;
    for (auto& w : S.Wyjscia) {
        if (!w->MaLogiczne) {
            // No xdg-output: the mode's size in logical pixels, turned with the output.
            const int s = std::max(1, w->Skala);
            const bool bokiem = w->Obrot % 2 == 1;
            w->X = w->GeoX;
            w->Y = w->GeoY;
            w->W = (bokiem ? w->TrybH : w->TrybW) / s;
            w->H = (bokiem ? w->TrybW : w->TrybH) / s;
        }
        if (w->W <= 0 || w->H <= 0) continue;  // disabled
        x0 = pierwsze ? w->X : std::min(x0, w->X);
        y0 = pierwsze ? w->Y : std::min(y0, w->Y);
        x1 = pierwsze ? w->X + w->W : std::max(x1, w->X + w->W);
        y1 = pierwsze ? w->Y + w->H : std::max(y1, w->Y + w->H);
        pierwsze = false;
    }
    if (pierwsze) Blad("the compositor has no enabled outputs");
    S.Uklad = {x0, y0, x1 - x0, y1 - y0};
}

// --- The pointer ---------------------------------------------------------------------------

void Utworz() {
    if (S.Wskaznik) return;
    if (!S.Menedzer)
        Blad("the compositor offers no virtual pointers (zwlr_virtual_pointer_manager_v1)");
    S.Wskaznik = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(S.Menedzer, S.Seat);
    RoundTrip();
}

void Frame() {
    zwlr_virtual_pointer_v1_frame(S.Wskaznik);
    RoundTrip();
}

// The motion's value on an axis of EXTENT units for point P of a layout span [START,
// START + SIZE): wlroots maps value/extent onto the span as SIZE * (value / extent) + START in
// doubles, which for many sizes lands a hair below a whole P (e.g. 2160 * (39 / 2160.0)) and
// would put the pointer on the pixel before it, over a window's edge. So the extent is the
// largest multiple of SIZE that fits, and the value is stepped up until the result is not
// below P; the few millionths of a pixel over it vanish in wl_fixed's 1/256 steps.
uint32_t Wartosc(int p, int start, int size, uint32_t extent) {
    const uint32_t k = extent / uint32_t(size);
    auto v = uint64_t(p - start) * k;
    while (v < extent &&
           double(size) * (double(v) / double(extent)) + double(start) < double(p) + 1e-9)
        ++v;
    return uint32_t(v);
}

void Ruch(int x, int y) {
    const Prostokat& u = S.Uklad;
    if (x < u.X || y < u.Y || x >= u.X + u.W || y >= u.Y + u.H)
        Blad("point " + std::to_string(x) + "," + std::to_string(y) + " is outside the layout " +
             std::to_string(u.X) + "," + std::to_string(u.Y) + " " + std::to_string(u.W) + "x" +
             std::to_string(u.H));
    const uint32_t ex = UINT32_MAX / uint32_t(u.W) * uint32_t(u.W);
    const uint32_t ey = UINT32_MAX / uint32_t(u.H) * uint32_t(u.H);
    zwlr_virtual_pointer_v1_motion_absolute(S.Wskaznik, Czas(), Wartosc(x, u.X, u.W, ex),
                                            Wartosc(y, u.Y, u.H, ey), ex, ey);
    Frame();
}

void Przycisk(uint32_t b, bool wcisniety) {
    zwlr_virtual_pointer_v1_button(
        S.Wskaznik, Czas(), b,
        wcisniety ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    Frame();
    if (wcisniety)
        S.Wcisniete.insert(b);
    else
        S.Wcisniete.erase(b);
}

void Kolko(int n) {
    zwlr_virtual_pointer_v1_axis_source(S.Wskaznik, WL_POINTER_AXIS_SOURCE_WHEEL);
    zwlr_virtual_pointer_v1_axis_discrete(S.Wskaznik, Czas(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                          wl_fixed_from_int(15 * n), n);
    Frame();
}

// --- Commands ------------------------------------------------------------------------------

enum class Rodzaj { Move, Down, Up, Click, Drag, Scroll, Wait, Layout, Outputs, Seat, Stdin, Hold };

struct Polecenie {
    Rodzaj R;
    int A[5] = {};
    uint32_t Przycisk = BTN_LEFT;
};

bool Liczba(const std::string& s, int& v) {
    if (s.empty()) return false;
    char* koniec = nullptr;
    errno = 0;
    const long l = std::strtol(s.c_str(), &koniec, 10);
    if (*koniec || errno || l < -1000000 || l > 1000000) return false;
    v = int(l);
    return true;
}

bool NazwaPrzycisku(const std::string& s, uint32_t& b) {
    if (s == "left")
        b = BTN_LEFT;
    else if (s == "right")
        b = BTN_RIGHT;
    else if (s == "middle")
        b = BTN_MIDDLE;
    else
        return false;
    return true;
}

// Parses WORDS into commands; false with a message in BLAD on a mistake.
bool Czytaj(const std::vector<std::string>& slowa, std::vector<Polecenie>& wynik,
            std::string& blad) {
    size_t i = 0;
    auto liczby = [&](Polecenie& p, int n, const std::string& nazwa) {
        for (int k = 0; k < n; ++k, ++i) {
            if (i >= slowa.size() || !Liczba(slowa[i], p.A[k])) {
                blad = nazwa + " needs " + std::to_string(n) + " whole numbers";
                return false;
            }
        }
        return true;
    };
    while (i < slowa.size()) {
        const std::string s = slowa[i++];
        Polecenie p{Rodzaj::Move};
        if (s == "move") {
            if (!liczby(p, 2, "move")) return false;
        } else if (s == "down" || s == "up" || s == "click") {
            p.R = s == "down" ? Rodzaj::Down : s == "up" ? Rodzaj::Up : Rodzaj::Click;
            if (i < slowa.size() && NazwaPrzycisku(slowa[i], p.Przycisk)) ++i;
        } else if (s == "drag") {
            p.R = Rodzaj::Drag;
            if (!liczby(p, 4, "drag")) return false;
            p.A[4] = 10;
            if (i < slowa.size() && Liczba(slowa[i], p.A[4])) ++i;
            if (p.A[4] < 1) {
                blad = "drag needs at least 1 step";
                return false;
            }
        } else if (s == "scroll") {
            p.R = Rodzaj::Scroll;
            if (!liczby(p, 1, "scroll")) return false;
        } else if (s == "wait") {
            p.R = Rodzaj::Wait;
            if (!liczby(p, 1, "wait") || p.A[0] < 0) {
                blad = "wait needs milliseconds";
                return false;
            }
        } else if (s == "layout") {
            p.R = Rodzaj::Layout;
        } else if (s == "outputs") {
            p.R = Rodzaj::Outputs;
        } else if (s == "seat") {
            p.R = Rodzaj::Seat;
        } else if (s == "-") {
            p.R = Rodzaj::Stdin;
        } else if (s == "hold") {
            p.R = Rodzaj::Hold;
        } else {
            blad = "unknown command \"" + s + "\"";
            return false;
        }
        wynik.push_back(p);
    }
    return true;
}

void Wykonaj(const Polecenie& p);

void ZWejscia() {
    std::string linia;
    while (std::getline(std::cin, linia)) {
        std::istringstream in(linia);
        std::vector<std::string> slowa;
        for (std::string s; in >> s;) slowa.push_back(s);
        std::vector<Polecenie> polecenia;
        std::string blad;
        if (!Czytaj(slowa, polecenia, blad)) {
            std::printf("error: %s\n", blad.c_str());
        } else {
            for (const auto& p : polecenia)
                if (p.R != Rodzaj::Stdin && p.R != Rodzaj::Hold) Wykonaj(p);
            std::printf("ok\n");
        }
        std::fflush(stdout);
    }
}

void Wykonaj(const Polecenie& p) {
    switch (p.R) {
        case Rodzaj::Move:
            Utworz();
            Ruch(p.A[0], p.A[1]);
            break;
        case Rodzaj::Down:
            Utworz();
            Przycisk(p.Przycisk, true);
            break;
        case Rodzaj::Up:
            Utworz();
            Przycisk(p.Przycisk, false);
            break;
        case Rodzaj::Click:
            Utworz();
            Przycisk(p.Przycisk, true);
            Pauza(30);
            Przycisk(p.Przycisk, false);
            break;
        case Rodzaj::Drag: {
            Utworz();
            const int n = p.A[4];
            Ruch(p.A[0], p.A[1]);
            Przycisk(BTN_LEFT, true);
            for (int k = 1; k <= n; ++k) {
                Pauza(20);
                Ruch(p.A[0] + (p.A[2] - p.A[0]) * k / n, p.A[1] + (p.A[3] - p.A[1]) * k / n);
            }
            Pauza(20);
            Przycisk(BTN_LEFT, false);
            break;
        }
        case Rodzaj::Scroll:
            Utworz();
            Kolko(p.A[0]);
            break;
        case Rodzaj::Wait:
            Pauza(p.A[0]);
            break;
        case Rodzaj::Layout:
            std::printf("%d %d %d %d\n", S.Uklad.X, S.Uklad.Y, S.Uklad.W, S.Uklad.H);
            std::fflush(stdout);
            break;
        case Rodzaj::Outputs: {
            std::vector<const Wyjscie*> w;
            for (auto& o : S.Wyjscia)
                if (o->W > 0 && o->H > 0) w.push_back(o.get());
            std::sort(w.begin(), w.end(), [](const Wyjscie* a, const Wyjscie* b) {
                return a->X != b->X ? a->X < b->X : a->Y < b->Y;
            });
            for (auto* o : w)
                std::printf("%s %d %d %d %d\n", o->Nazwa.empty() ? "?" : o->Nazwa.c_str(), o->X,
                            o->Y, o->W, o->H);
            std::fflush(stdout);
            break;
        }
        case Rodzaj::Seat: {
            RoundTrip();
            const bool p = S.Mozliwosci & WL_SEAT_CAPABILITY_POINTER;
            const bool k = S.Mozliwosci & WL_SEAT_CAPABILITY_KEYBOARD;
            std::printf("%s\n", p && k ? "pointer keyboard"
                                : p    ? "pointer"
                                : k    ? "keyboard"
                                       : "none");
            std::fflush(stdout);
            break;
        }
        case Rodzaj::Stdin:
            ZWejscia();
            break;
        case Rodzaj::Hold:
            Utworz();
            std::printf("holding\n");
            std::fflush(stdout);
            while (wl_display_dispatch(S.Display) >= 0) {
            }
            Blad("the compositor has ended");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> slowa(argv + 1, argv + argc);
    Prostokat zakres;
    bool zadany = false;
    if (slowa.size() >= 3 && slowa[0] == "--extent") {
        if (!Liczba(slowa[1], zakres.W) || !Liczba(slowa[2], zakres.H) || zakres.W <= 0 ||
            zakres.H <= 0) {
            std::fprintf(stderr, "wl_pointer: --extent needs a width and a height\n");
            return 2;
        }
        zadany = true;
        slowa.erase(slowa.begin(), slowa.begin() + 3);
    }
    std::vector<Polecenie> polecenia;
    std::string blad;
    if (slowa.empty() || !Czytaj(slowa, polecenia, blad)) {
        if (!blad.empty()) std::fprintf(stderr, "wl_pointer: %s\n", blad.c_str());
        std::fprintf(stderr,
                     "usage: wl_pointer [--extent W H] COMMAND...\n"
                     "  move X Y | down [BUTTON] | up [BUTTON] | click [BUTTON] |\n"
                     "  drag X1 Y1 X2 Y2 [STEPS] | scroll N | wait MS | layout | outputs | seat |\n"
                     "  - | hold\n"
                     "  BUTTON: left (default), right or middle\n");
        return 2;
    }

    S.Display = wl_display_connect(nullptr);
    if (!S.Display)
        Blad(std::string("cannot connect to the Wayland display ") +
             (std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "(unset)"));
    wl_registry* registry = wl_display_get_registry(S.Display);
    wl_registry_add_listener(registry, &RegistryListener, nullptr);
    RoundTrip();  // the globals
    RoundTrip();  // the outputs' first events
    if (zadany)
        S.Uklad = zakres;
    else
        CzytajUklad();

    for (const auto& p : polecenia) Wykonaj(p);

    if (S.Wskaznik) {
        for (uint32_t b : std::set<uint32_t>(S.Wcisniete)) Przycisk(b, false);
        zwlr_virtual_pointer_v1_destroy(S.Wskaznik);
        RoundTrip();
    }
    wl_display_disconnect(S.Display);
    return 0;
}
