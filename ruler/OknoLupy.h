#pragma once
// The magnifier: a small frameless window, always on top, beside the ruler, showing the
// screen's pixels around the pointer enlarged (each a square), a crosshair on the pointer's
// pixel and that pixel's colour as #RRGGBB. While it shows, it hears of the pointer's moves
// from the ruler's pointer tracker, and looks at the pixels under the pointer again once a
// frame (they change under a still pointer too); hidden, it does nothing at all.
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "ruler/core/Lupa.h"

class SledzenieKursora;

class OknoLupy : public QWidget {
    Q_OBJECT

public:
    // A window of its own (no parent): a window manager places a window made for another one
    // over that one, not where it asks.
    // kursor: where the pointer is followed; it must outlive the window's showing.
    explicit OknoLupy(SledzenieKursora& kursor);
    ~OknoLupy() override;

    // Screen pixels to view pixels (kept within the stored key's range).
    void UstawPowiekszenie(int powiekszenie);
    int Powiekszenie() const { return FPowiekszenie; }

    // The pointer's pixel's colour, 0xRRGGBB, and its text.
    quint32 Kolor() const { return FKolor; }
    QString TekstKoloru() const;
    // Puts the colour's text on the clipboard.
    void KopiujKolor();

    // One look at the screen around the pointer at `kursor`; repaints only when something
    // changed.
    void Sprawdz(QPoint kursor);

signals:
    // The window manager closed the window (Alt+F4 on it, its close request).
    void ZamknietePrzezMenedzera();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SledzenieKursora& FSledzenie;
    bool FSledzi = false;  // told of the pointer's moves now
    QTimer FZegar;         // the next look at the pixels
    QPoint FOstatni;       // the pointer's last place told
    int FPowiekszenie = 8;
    const qreal FSkala;  // the desktop's factor
    int Bok() const;     // the view's side, device pixels
    int Pasek() const;   // the colour bar's height
    int Zoom() const;    // a screen pixel's square's side in the view
    QPoint FKursor{-1, -1};
    ProbkaLupy FProbka;
    QImage FObraz;  // the screen pixels of FProbka.Zrodlo
    quint32 FKolor = 0;
    bool FPodnies = false;  // to be raised at the first paint after a showing
};
