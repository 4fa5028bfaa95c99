#pragma once
// An addition under "Dodatki" (the readout, the opacity, clicks through the body, the
// magnifier): an object of its own, made when its key turns it on and destroyed when it turns
// off, so a ruler that uses none of them runs none of their code. The window tells the ones
// that exist of its own events through this, and of nothing else; Dodatki makes them.
#include <QPoint>
#include <optional>

struct KluczUstawien;

class Dodatek {
public:
    virtual ~Dodatek() = default;

    // What happened to the ruler's window.
    enum class Okno {
        Pokazywana,   // about to map (not yet in its place on the X server)
        Namalowana,   // the first paint after a showing: the window manager has it in place
        Przywrocona,  // shown again by the window manager (back from a minimise)
        Przesunieta,  // moved; `cel` is where to, for a move of the program's own not yet made
        Zmieniona,    // resized
        Ukryta,
        Podniesiona,  // clicked or activated: a window manager raises it then
    };
    virtual void Zdarzenie(Okno, std::optional<QPoint> /*cel*/) {}
    // A key of the ruler's model changed (its row of klucz::Wszystkie).
    virtual void Zmieniony(const KluczUstawien*) {}
};
