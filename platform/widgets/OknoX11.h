#pragma once
// What Qt does not say about a top-level window on X11: keeping it off the taskbar and
// pager, where the X server really has it, which part of it takes the pointer, whether a
// compositor shows its opacity, the pointer's moves, and the screen's pixels.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

class QWidget;

// Keeps the window off the taskbar and the pager (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER) at every showing, as a window manager drops the states when a
// window is hidden: at once when the window is showing (from its showEvent, before it maps),
// else from its next showing on, so a window not shown yet is not created for it.
// Does nothing off X11.
void UkryjNaPaskuZadan(QWidget* window);

// The window's top-left in root coordinates as the X server has it, when on X11 and the
// window is on the screen (viewable: while a window manager takes it into its frame, or
// gives it back, the answer is a passing one).
std::optional<QPoint> PozycjaWgSerwera(const QWidget* window);

// The window's place and size as the X server has them, when on X11.
std::optional<QRect> GeometriaWgSerwera(const QWidget* window);

// Asks the X server (the window manager) for the window's place and size in root
// coordinates, past Qt: Qt sends nothing for a geometry it believes the window has already,
// and right after the first show it can believe a wrong one. Nothing off X11.
void UstawGeometrieNaSerwerze(QWidget* window, const QRect& geometria);

// Whether a compositing manager runs (it owns the selection _NET_WM_CM_S0): only then does a
// window's opacity show. False off X11.
bool KompozytorDziala();

// Whether a window can let pointer events through part of itself (the X server has the shape
// extension, and the program was built with it).
bool ObszarWejsciaMozliwy();

// The part of the window that takes pointer events, in its own coordinates (its input
// shape); elsewhere they go to the window below. std::nullopt: the whole window again.
// Nothing off X11 or without the shape extension.
void UstawObszarWejscia(QWidget* window, std::optional<QRect> obszar);

// Whether the screen's pixels can be read: not in a Wayland session, whose compositor shows
// an X program only its own windows.
bool EkranCzytelny();

// Asks the X server to tell this program of every move a pointer device makes (XInput 2 raw
// motion, on the root window; nothing is grabbed), or no longer. The XInput extension's
// number when it will, else -1 (off X11, no XInput 2, built without xcb-xinput).
int ZamowRuchWskaznika(bool zamow);

// Whether a native event of Qt's ("xcb_generic_event_t") is such a move, given the number.
bool JestRuchemWskaznika(const void* zdarzenie, int rozszerzenie);

// The screen's pixels in a rectangle of the desktop (the X root window), read from the X
// server in one request; a null image off X11, for an empty rectangle or one not wholly on
// the desktop, and for pixel formats other than 24-bit true colour in 32-bit units.
QImage ObrazEkranu(const QRect& obszar);
