#pragma once
// The clipboard at the program's end. On X11 the clipboard's text lives in the program that
// copied it: when it ends, a clipboard manager (CLIPBOARD_MANAGER) may keep the text, if
// asked to (SAVE_TARGETS). Qt asks at its own teardown and waits up to 5 s for an answer, so
// a manager that never answers would hold the end of the program that long.
#include <chrono>

// Hands what this program has on the clipboard to the clipboard manager, if one runs,
// serving its requests meanwhile, and waiting at most `limit` for it to say it has the text
// (a second request to end cuts the wait short). Then gives up whatever selections the
// program still owns, so Qt's teardown has nothing to wait for. Call once, after the last
// window has closed; does nothing off X11 or when the program owns no selection.
void OddajSchowek(std::chrono::milliseconds limit);
