#pragma once
// The pointer's moves as the X server tells of them (XInput 2 raw motion).

// Asks the X server to tell this program of every move a pointer device makes (XInput 2 raw
// motion, on the root window; nothing is grabbed), or no longer. The XInput extension's
// number when it will, else -1 (off X11, no XInput 2, built without xcb-xinput).
int ZamowRuchWskaznika(bool zamow);

// Whether a native event of Qt's ("xcb_generic_event_t") is such a move, given the number.
bool JestRuchemWskaznika(const void* zdarzenie, int rozszerzenie);
