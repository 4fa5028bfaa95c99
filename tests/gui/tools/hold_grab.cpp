// Preloaded into openbox by gui_test_wm_keymap: holds the window manager at its first key grab
// while the file $ZM_HOLD_GRAB exists (it writes $ZM_HOLD_GRAB.held then), so a test can press a
// key at the moment an openbox that takes its grabs back after a keymap change has none.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
bool Istnieje(const std::string& sciezka) {
    return ::access(sciezka.c_str(), F_OK) == 0;
}
}  // namespace

// Xlib's signature, without its headers: Display*, KeyCode as int, Window as unsigned long.
extern "C" int XGrabKey(void* display, int keycode, unsigned int modifiers, unsigned long window,
                        int owner_events, int pointer_mode, int keyboard_mode) {
    using Grab = int (*)(void*, int, unsigned int, unsigned long, int, int, int);
    static const auto prawdziwy = reinterpret_cast<Grab>(::dlsym(RTLD_NEXT, "XGrabKey"));
    if (const char* wstrzymaj = std::getenv("ZM_HOLD_GRAB"); wstrzymaj && Istnieje(wstrzymaj)) {
        const std::string znak = std::string(wstrzymaj) + ".held";
        if (std::FILE* f = std::fopen(znak.c_str(), "w")) std::fclose(f);
        while (Istnieje(wstrzymaj)) ::usleep(10000);
    }
    return prawdziwy ? prawdziwy(display, keycode, modifiers, window, owner_events, pointer_mode,
                                 keyboard_mode)
                     : 0;
}
