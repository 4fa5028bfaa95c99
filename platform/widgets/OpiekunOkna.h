#pragma once
// Coping with the window manager for a top-level window that places and sizes itself: where
// the window really is (Qt can be told a wrong place right after the first show), and a
// change of place and size it asks for, held to for a moment against a window manager's late
// notices of the old geometry and its pushing a window back onto the screen.
#include <QDeadlineTimer>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <optional>

#include "platform/GeometriaOkna.h"

class QScreen;
class QWidget;

class OpiekunOkna {
public:
    explicit OpiekunOkna(QWidget* okno);
    OpiekunOkna(const OpiekunOkna&) = delete;
    OpiekunOkna& operator=(const OpiekunOkna&) = delete;

    // The window's own top-left: while a change it asked for is under way, the place asked
    // for; else where the X server has it; else (no answer: the server is gone, the window
    // is not on the screen yet) the last place the server confirmed or the window asked for;
    // Qt's idea only when there is neither. Never Qt's unconfirmed idea after the first show.
    QPoint Miejsce() const;
    // Whether the window has a place of its own yet (it asked for one, or the server said);
    // off X11 always (Qt's idea is the place there).
    bool MaMiejsce() const;

    // Moves the window, through the X server also when Qt believes it is there already.
    void Przesun(QPoint at);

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
    // The screen holding the largest part of a window's rectangle (the one under its middle
    // when none holds any, else the primary one); and its work area.
    static QScreen* EkranOkna(const QRect& okno);
    static Ekran ObszarEkranu(const QRect& okno);

private:
    void UstawGeometrie(const Okno& cel);
    // Asks for the geometry; Qt sends nothing for one it believes the window has, so when
    // the X server's (`serwer`) differs, the request is made past Qt.
    void Zadaj(const QRect& cel, const std::optional<QRect>& serwer);
    void Zapamietaj(QPoint at);  // a place the window asked for
    void SprawdzGeometrie();     // the guard's look at the X server
    static Polozenie Kursor();
    static bool NaX11();

    QWidget* FOkno;
    // The last place asked for or confirmed by the X server; and until when a place asked for
    // is taken over the server's answer, which lags behind quick moves (arrow keys).
    mutable std::optional<QPoint> FWlasne;
    QDeadlineTimer FWlasneDo;
    StrazGeometrii FStraz;
    QDeadlineTimer FStrazDo;
    QTimer FStrazZegar;
};
