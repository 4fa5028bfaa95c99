#pragma once
// The requests to end that reach a process as signals: SIGTERM (a logout, a shutdown,
// kill), SIGHUP (its terminal went away) and SIGINT (Ctrl+C). The handler runs in the
// event loop, where the program may save and close, not in the signal handler.
#include <functional>

class QObject;

// True once one of those signals has arrived, even before the event loop has seen it: code
// that waits (a save waiting for the file's lock) bounds its wait, so the program can end.
bool ZadanoKonca();

// Installs the handlers once; handler gets the signal's number. Does nothing where there
// are no such signals.
void PrzechwycSygnalyKonca(QObject* context, std::function<void(int signal)> handler);
