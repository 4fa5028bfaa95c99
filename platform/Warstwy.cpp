#include "platform/Warstwy.h"

#include <cstring>

#ifdef ZM_HAVE_LAYER_SHELL
#include <wayland-client.h>

#include <QtGlobal>

namespace {
bool ZapytajKompozytor() {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return false;
    bool jest = false;
    static const wl_registry_listener kSluchacz = {
        [](void* dane, wl_registry*, uint32_t, const char* interfejs, uint32_t) {
            if (std::strcmp(interfejs, "zwlr_layer_shell_v1") == 0)
                *static_cast<bool*>(dane) = true;
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(display);
    if (registry) {
        wl_registry_add_listener(registry, &kSluchacz, &jest);
        if (wl_display_roundtrip(display) < 0) jest = false;
        wl_registry_destroy(registry);
    }
    wl_display_disconnect(display);
    return jest;
}
}  // namespace

bool WarstwyWbudowane() {
    return true;
}

bool KompozytorMaWarstwy() {
    static const bool jest = ZapytajKompozytor();
    return jest;
}
#else
bool WarstwyWbudowane() {
    return false;
}

bool KompozytorMaWarstwy() {
    return false;
}
#endif
