#include "ruler/DodatekOdczyt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>

#include "platform/Srodowisko.h"
#include "ruler/Glowny.h"

namespace {
using L = UstawieniaLinijki;
}

DodatekOdczyt::DodatekOdczyt(TGlowna& okno, ModelLinijki& model) : FOkno(okno), FModel(model) {
    FOkno.Kursor().Chce(this, [this](QPoint) { Odswiez(); });
    FNarysowany.clear();
    FOkno.Odswiez();
}

DodatekOdczyt::~DodatekOdczyt() {
    FOkno.Kursor().Puszcza(this);
    FModel.UstawPunktA(std::nullopt);
    FOkno.Odswiez();
}

void DodatekOdczyt::ZaznaczPunktA() {
    FModel.UstawPunktA(FOkno.Kursor().Pozycja());
    Odswiez();
}

void DodatekOdczyt::UsunPunktA() {
    FModel.UstawPunktA(std::nullopt);
    Odswiez();
}

bool DodatekOdczyt::PunktA() const {
    return FModel.PunktA().has_value();
}

void DodatekOdczyt::Kopiuj() const {
    const QString tekst = Tekst();
    if (tekst.isEmpty()) return;
    if (QClipboard* schowek = QGuiApplication::clipboard()) schowek->setText(tekst);
}

void DodatekOdczyt::Zdarzenie(Okno co, std::optional<QPoint>) {
    // The pointer's offset along the ruler changes with the ruler's place.
    if (co == Okno::Przesunieta) Odswiez();
}

void DodatekOdczyt::Zmieniony(const KluczUstawien* k) {
    const auto jest = [k](auto pole) { return k == &klucz::Wiersz(pole); };
    if (jest(&L::JednostkaOdczytu) || jest(&L::PikseliNaCal) || jest(&L::KolorOdczytu)) Odswiez();
}

MiaryOdczytu DodatekOdczyt::Miary() const {
    const L& u = FModel.Linijka();
    MiaryOdczytu m;
    m.Skala = SkalaUkladu();
    m.Dlugosc = u.Pozioma ? FOkno.ClientWidth() : FOkno.ClientHeight();
    const QScreen* s = FOkno.screen() ? FOkno.screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QSize piksele = s->geometry().size();
        const QSizeF mm = s->physicalSize();
        m.PikseliNaCal = u.Pozioma ? PikseliNaCal(u.PikseliNaCal, piksele.width(), mm.width())
                                   : PikseliNaCal(u.PikseliNaCal, piksele.height(), mm.height());
    } else {
        m.PikseliNaCal = PikseliNaCal(u.PikseliNaCal, 0, 0);
    }
    return m;
}

QString DodatekOdczyt::Tekst() const {
    const L& u = FModel.Linijka();
    const QPoint kursor = FOkno.Kursor().Pozycja();
    const Jednostka j = JednostkaZLiczby(u.JednostkaOdczytu);
    if (const std::optional<QPoint>& a = FModel.PunktA())
        return TekstDwochPunktow(*a, kursor, u.Pozioma, j, Miary());
    return TekstOdczytu(PrzesuniecieWzdluz(kursor, {FOkno.Left(), FOkno.Top()}, u.Pozioma), j,
                        Miary());
}

OdczytRysowany DodatekOdczyt::Rysunek() const {
    const L& u = FModel.Linijka();
    const QPoint origin(FOkno.Left(), FOkno.Top());
    OdczytRysowany o;
    o.Kursor = PrzesuniecieWzdluz(FOkno.Kursor().Pozycja(), origin, u.Pozioma);
    if (const std::optional<QPoint>& a = FModel.PunktA())
        o.PunktA = PrzesuniecieWzdluz(*a, origin, u.Pozioma);
    o.Tekst = Tekst();
    o.Kolor = u.KolorOdczytu;
    return o;
}

void DodatekOdczyt::Odswiez() {
    // The picture changes only with the lines' places or the text: a pointer moving across a
    // horizontal ruler without A marked asks for no repaint.
    const OdczytRysowany o = Rysunek();
    const QString a = o.PunktA ? QString::number(*o.PunktA) : QString();
    const QString klucz = QStringLiteral("%1|%2|%3").arg(o.Kursor).arg(a, o.Tekst);
    if (klucz == FNarysowany) return;
    FNarysowany = klucz;
    FOkno.Odswiez();
}
