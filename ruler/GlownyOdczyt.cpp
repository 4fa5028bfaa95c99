// TGlowna: the pointer's readout, an addition the user turns on ("Dodatki" → "Odczyt
// kursora", or K). A hairline across the ruler follows the pointer anywhere on the screen,
// with the reading beside it in the unit chosen ("Jednostka"); Space marks point A and the
// reading becomes the distance from it, until Escape; Ctrl+C copies the reading as shown.
// With the readout off, nothing of it runs: no timer, no repaint, the keys but K do nothing.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "platform/Srodowisko.h"
#include "ruler/Glowny.h"

namespace {
using L = UstawieniaLinijki;
}

// The model announces the change; TGlowna::Zmieniony follows it (the pointer, the repaint).
void TGlowna::UstawOdczyt(bool wlaczony) {
    FModel->Ustaw(&L::OdczytKursora, wlaczony);
}

void TGlowna::UstawJednostke(int jednostka) {
    // A number no unit has reads as device pixels; the file keeps it.
    FModel->Ustaw(&L::JednostkaOdczytu, jednostka);
}

void TGlowna::ZaznaczPunktA() {
    if (!OdczytKursora()) return;
    FModel->UstawPunktA(FKursor.Pozycja());
    OdswiezOdczyt();
}

void TGlowna::UsunPunktA() {
    FModel->UstawPunktA(std::nullopt);
    OdswiezOdczyt();
}

void TGlowna::KopiujOdczyt() {
    const QString tekst = TekstOdczytu();
    if (tekst.isEmpty()) return;
    if (QClipboard* schowek = QGuiApplication::clipboard()) schowek->setText(tekst);
}

bool TGlowna::KlawiszOdczytu(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_K && mods == Qt::NoModifier) {
        UstawOdczyt(!OdczytKursora());
        return true;
    }
    // The other keys belong to the readout only while it shows.
    if (!OdczytKursora()) return false;
    if (event->key() == Qt::Key_Space && mods == Qt::NoModifier) {
        ZaznaczPunktA();
        return true;
    }
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier && PunktA()) {
        UsunPunktA();
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        KopiujOdczyt();
        return true;
    }
    return false;
}

MiaryOdczytu TGlowna::Miary() const {
    MiaryOdczytu m;
    m.Skala = SkalaUkladu();
    m.Dlugosc = Pozioma() ? ClientWidth() : ClientHeight();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QSize piksele = s->geometry().size();
        const QSizeF mm = s->physicalSize();
        m.PikseliNaCal = Pozioma() ? PikseliNaCal(U().PikseliNaCal, piksele.width(), mm.width())
                                   : PikseliNaCal(U().PikseliNaCal, piksele.height(), mm.height());
    } else {
        m.PikseliNaCal = PikseliNaCal(U().PikseliNaCal, 0, 0);
    }
    return m;
}

QString TGlowna::TekstOdczytu() const {
    if (!OdczytKursora()) return {};
    const QPoint kursor = FKursor.Pozycja();
    const Jednostka j = JednostkaZLiczby(U().JednostkaOdczytu);
    if (const std::optional<QPoint>& a = FModel->PunktA())
        return TekstDwochPunktow(*a, kursor, Pozioma(), j, Miary());
    return ::TekstOdczytu(PrzesuniecieWzdluz(kursor, {Left(), Top()}, Pozioma()), j, Miary());
}

std::optional<OdczytRysowany> TGlowna::OdczytDoRysowania() const {
    if (!OdczytKursora()) return std::nullopt;
    const QPoint origin(Left(), Top());
    OdczytRysowany o;
    o.Kursor = PrzesuniecieWzdluz(FKursor.Pozycja(), origin, Pozioma());
    if (const std::optional<QPoint>& a = FModel->PunktA())
        o.PunktA = PrzesuniecieWzdluz(*a, origin, Pozioma());
    o.Tekst = TekstOdczytu();
    o.Kolor = U().KolorOdczytu;
    return o;
}

void TGlowna::OdswiezOdczyt() {
    if (!OdczytKursora()) return;
    // The picture changes only with the lines' places or the text: a pointer moving across a
    // horizontal ruler without A marked asks for no repaint.
    const std::optional<OdczytRysowany> o = OdczytDoRysowania();
    const QString a = o->PunktA ? QString::number(*o->PunktA) : QString();
    const QString klucz = QStringLiteral("%1|%2|%3").arg(o->Kursor).arg(a, o->Tekst);
    if (klucz == FOdczytNarysowany) return;
    FOdczytNarysowany = klucz;
    Odswiez();
}
