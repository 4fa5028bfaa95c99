#pragma once
// A top-level window as a layer-shell surface, the native Wayland path: above every window
// (the overlay layer), placed by its margins from the corner of the output it was made on,
// sized exactly as asked (no compositor's minimum). The compositor tells nobody where such
// a surface is, and Qt's idea of it is no place at all: the window's place is the one it was
// given here, in the desktop's coordinates (the outputs' layout, as Qt's screens have it).
#include <QPoint>
#include <QRect>
#include <optional>

class QMouseEvent;
class QPainter;
class QWidget;

// Whether top-level windows of ours are layer surfaces: on Qt's Wayland platform, built with
// the path, the compositor offering them.
bool NaWarstwach();

// Makes the window a layer surface (before its first show; its place and size are given by
// UstawWarstwe). Nothing off the layer path.
void UczynWarstwa(QWidget* okno);

// Places and sizes a layer window in the desktop's coordinates. Before the first show it
// goes onto the output holding most of it; once shown, its margins carry it anywhere. A
// place off every output is brought back until part of it shows (a compositor stops
// drawing a surface that shows nowhere, and would not move it again).
void UstawWarstwe(QWidget* okno, const QRect& geometria);

// A layer window's place as last given; nothing for another window.
std::optional<QPoint> MiejsceWarstwy(const QWidget* okno);

// Where a mouse event over a window happened, in the desktop's coordinates: Qt's global
// position on X11; on a layer surface, the place the compositor had for it as it told the
// position, plus that position (while a button is held, some compositors (sway) keep
// counting from the place at the press). Once a press tells which surface is the window's,
// the positions are a pointer's of our own, each counted from the place it was told for
// (a drag moves the surface under Qt's queued events); a move the compositor tells only as
// an empty frame (the surface moved by as much as the pointer) reaches the window as a
// mouse move event of its own.
QPoint PozycjaZdarzenia(const QWidget* okno, const QMouseEvent* e);

// A layer window's input region (the part that takes the pointer; elsewhere the pointer
// reaches what lies below); std::nullopt: all of it. False, doing nothing, for another window.
bool UstawObszarWejsciaWarstwy(QWidget* okno, std::optional<QRect> obszar);

// The window's opacity, 0 to 1: on X11 the window manager's (a compositing one shows it); a
// layer surface is drawn with that much alpha (NalozNieprzezroczystosc), which the
// compositor blends.
void UstawNieprzezroczystosc(QWidget* okno, double nieprzezroczystosc);
// The last step of a layer window's paint: its pixels' alpha times its opacity.
void NalozNieprzezroczystosc(const QWidget* okno, QPainter& painter);
