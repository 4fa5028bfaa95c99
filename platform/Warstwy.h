#pragma once
// The native Wayland path: where the compositor offers layer-shell surfaces (sway, labwc and
// the other wlroots compositors, KDE Plasma), the ruler is one of them, which places itself
// exactly and stays above every window; elsewhere (GNOME, weston, X11) it runs on X11,
// through XWayland in a Wayland session. Asked before the application object exists.

// Whether this program was built with the native Wayland path.
bool WarstwyWbudowane();

// Whether the Wayland compositor this session names (WAYLAND_DISPLAY) offers layer-shell
// surfaces (zwlr_layer_shell_v1). Asks the compositor (one round trip) the first time; false
// outside a Wayland session, where no compositor answers, or without the path built in.
bool KompozytorMaWarstwy();
