#pragma once
// Coping with the window manager for a top-level window that places and sizes itself: where
// the window really is (Qt can be told a wrong place right after the first show), and a
// change of place and size it asks for, held to for a moment against a window manager's late
// notices of the old geometry and its pushing a window back onto the screen.
#include <QDeadlineTimer>
#include <QPoint>
#include <QTimer>

#include "platform/GeometriaOkna.h"

class QWidget;

class OpiekunOkna {
public:
    explicit OpiekunOkna(QWidget* okno);
    OpiekunOkna(const OpiekunOkna&) = delete;
    OpiekunOkna& operator=(const OpiekunOkna&) = delete;

    // The window's top-left: while a change it asked for is under way, the place asked for;
    // else where the X server has it; else where Qt has it.
    QPoint Miejsce() const;

    // Places and sizes the window at once. While it shows, the change is made where the X
    // server has the window, and held to for a moment.
    void UstawOkno(const Okno& cel);

    // The place is chosen on purpose now (the user moves or sizes the window, or the program
    // places it): the change asked for before is not held to any longer.
    void Rozbroj() { FStraz.Rozbroj(); }
    // Whether a change asked for is still held to.
    bool Uzbrojona() const { return FStraz.Uzbrojona(); }
    // A size reported meanwhile that is not the one asked for is a late notice, not a new size.
    bool Nieaktualny(Rozmiar2D reported) const { return FStraz.Nieaktualny(reported); }

    // The work area of the screen holding a point (the primary one when none does).
    static Ekran ObszarEkranu(QPoint at);

private:
    void UstawGeometrie(const Okno& cel);
    void SprawdzGeometrie();  // the guard's look at the X server
    static Polozenie Kursor();

    QWidget* FOkno;
    StrazGeometrii FStraz;
    QDeadlineTimer FStrazDo;
    QTimer FStrazZegar;
};
