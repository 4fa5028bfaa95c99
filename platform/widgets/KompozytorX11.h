#pragma once
// Whether a window's opacity shows on X11.

// Whether a compositing manager runs (it owns the selection _NET_WM_CM_S0): only then does a
// window's opacity show. False off X11.
bool KompozytorDziala();
