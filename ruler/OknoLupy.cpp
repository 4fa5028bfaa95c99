#include "ruler/OknoLupy.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/Srodowisko.h"
#include "platform/widgets/OknoDialogu.h"
#include "platform/widgets/OknoX11.h"
#include "platform/widgets/SledzenieKursora.h"
#include "settings/Klucze.h"
#include "settings/Ustawienia.h"

namespace {
constexpr int kRamka = 1;       // the window's frame, pixels
constexpr int kPasek = 24;      // the colour bar under the view
constexpr int kKlatkaMs = 16;   // about 60 looks a second
const QColor kTlo(64, 64, 64);  // where the view shows no screen (past the desktop's edge)
}  // namespace

OknoLupy::OknoLupy(SledzenieKursora& kursor)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FSledzenie(kursor),
      FSkala(SkalaUkladu()) {
    setObjectName(QStringLiteral("Lupa"));
    setWindowTitle(QStringLiteral("Lupa"));
    // It shows beside the ruler without taking the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(Bok() + 2 * kRamka, Bok() + 2 * kRamka + Pasek());
    FZegar.setInterval(kKlatkaMs);
    connect(&FZegar, &QTimer::timeout, this, [this] { Sprawdz(FOstatni); });
}

// The window grows with the desktop's factor, as every window's text does: the view, each
// screen pixel's square in it, and the colour bar with its text.
int OknoLupy::Bok() const {
    return int(std::lround(BokWidokuLupy * FSkala));
}
int OknoLupy::Pasek() const {
    return int(std::lround(kPasek * FSkala));
}
int OknoLupy::Zoom() const {
    return std::max(1, int(std::lround(FPowiekszenie * FSkala)));
}

OknoLupy::~OknoLupy() {
    if (FSledzi) FSledzenie.Puszcza(this);
}

void OknoLupy::UstawPowiekszenie(int powiekszenie) {
    powiekszenie = WedlugReguly(klucz::Wiersz(&UstawieniaLinijki::PowiekszenieLupy), powiekszenie);
    if (powiekszenie == FPowiekszenie) return;
    FPowiekszenie = powiekszenie;
    FKursor = {-1, -1};  // look afresh
    if (isVisible()) Sprawdz(FOstatni);
}

QString OknoLupy::TekstKoloru() const {
    return ::TekstKoloru(FKolor);
}

void OknoLupy::KopiujKolor() {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(TekstKoloru());
}

void OknoLupy::Sprawdz(QPoint k) {
    FOstatni = k;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->virtualGeometry() : QRect();
    const ProbkaLupy p = Probka({k.x(), k.y()}, Zoom(), Bok(),
                                {{desk.x(), desk.y()}, {desk.width(), desk.height()}});
    const Okno& z = p.Zrodlo;
    const QImage obraz = ObrazEkranu(QRect(z.Pozycja.X, z.Pozycja.Y, z.Rozmiar.W, z.Rozmiar.H));
    // The same pointer over the same pixels: nothing to paint.
    if (k == FKursor && obraz == FObraz) return;
    FKursor = k;
    FProbka = p;
    FObraz = obraz;
    const QPoint in(k.x() - z.Pozycja.X, k.y() - z.Pozycja.Y);
    FKolor = FObraz.valid(in) ? (FObraz.pixel(in) & 0xFFFFFFu) : 0;
    update();
}

void OknoLupy::paintEvent(QPaintEvent*) {
    // At the first paint after a showing the window manager has it: raised now, above the
    // ruler (openbox stacks a window shown without the focus below the focused one).
    if (FPodnies) {
        FPodnies = false;
        raise();
    }
    QPainter painter(this);
    const int z = Zoom();
    const QRect view(kRamka, kRamka, Bok(), Bok());
    painter.fillRect(rect(), kTlo);

    // The pixels, each a z-by-z square (no smoothing).
    painter.save();
    painter.setClipRect(view);
    if (!FObraz.isNull())
        painter.drawImage(QRect(view.x() + FProbka.Cel.X, view.y() + FProbka.Cel.Y,
                                FObraz.width() * z, FObraz.height() * z),
                          FObraz);

    // The crosshair: a frame around the pointer's pixel and lines from the view's edges up
    // to it, leaving the pixel itself clear. Drawn in black and white dashes, so it shows on
    // whatever it crosses; the frame's solid colour is the one that stands out on the pixel.
    const QRect c(view.x() + FProbka.Srodek.Pozycja.X, view.y() + FProbka.Srodek.Pozycja.Y, z, z);
    const QColor ink = QColor::fromRgb(KolorKontrastowy(FKolor));
    const QColor other = QColor::fromRgb(KolorKontrastowy(ink.rgb() & 0xFFFFFFu));
    const int mx = c.x() + z / 2;
    const int my = c.y() + z / 2;
    QPen dashes(other, 1);
    dashes.setDashPattern({3, 3});
    for (const QPen& pen : {QPen(ink, 1), dashes}) {
        painter.setPen(pen);
        painter.drawRect(c.adjusted(-1, -1, 0, 0));
        painter.drawLine(view.left(), my, c.left() - 2, my);
        painter.drawLine(c.right() + 2, my, view.right(), my);
        painter.drawLine(mx, view.top(), mx, c.top() - 2);
        painter.drawLine(mx, c.bottom() + 2, mx, view.bottom());
    }
    painter.restore();

    // The colour bar: a swatch of the pointer's pixel and its #RRGGBB.
    const int pasek = Pasek();
    const QRect bar(kRamka, view.bottom() + 1, Bok(), pasek);
    painter.fillRect(bar, palette().color(QPalette::Window));
    const int inset = pasek / 6;
    const QRect swatch(bar.x() + inset, bar.y() + inset, pasek - 2 * inset, pasek - 2 * inset);
    painter.fillRect(swatch, QColor::fromRgb(FKolor));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.drawText(bar.adjusted(pasek + 2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     TekstKoloru());

    // The window's frame.
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void OknoLupy::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        UkryjNaPaskuIUtrzymaj(this);
        FPodnies = true;
    }
    QWidget::showEvent(event);
    FKursor = {-1, -1};
    // Told at once of where the pointer is now, then of each move.
    FSledzi = true;
    FSledzenie.Chce(this, [this](QPoint k) { Sprawdz(k); });
    FZegar.start();
}

void OknoLupy::hideEvent(QHideEvent* event) {
    // Hidden, it costs nothing: no timer runs.
    FZegar.stop();
    if (FSledzi) FSledzenie.Puszcza(this);
    FSledzi = false;
    FObraz = QImage();
    QWidget::hideEvent(event);
}

void OknoLupy::closeEvent(QCloseEvent* event) {
    // Only the window manager closes it (the program hides it): the user wants it gone.
    event->accept();
    emit ZamknietePrzezMenedzera();
}

void OknoLupy::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        KopiujKolor();
        return;
    }
    QWidget::keyPressEvent(event);
}
