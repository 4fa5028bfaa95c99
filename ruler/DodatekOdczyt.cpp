#include "ruler/DodatekOdczyt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <vector>

#include "platform/GeometriaOkna.h"
#include "platform/Srodowisko.h"
#include "platform/widgets/MonitoryX11.h"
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
    ZaznaczPunktA(FOkno.Kursor().Pozycja());
}

void DodatekOdczyt::ZaznaczPunktA(QPoint at) {
    FModel.UstawPunktA(at);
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
    Kopiuj(FOkno.Kursor().Pozycja());
}

void DodatekOdczyt::Kopiuj(QPoint kursor) const {
    const QString tekst = Tekst(kursor);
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

CalEkranu DodatekOdczyt::CalLinijki(const TGlowna& okno, const UstawieniaLinijki& u) {
    // The monitor holding most of the ruler, as the X server describes it (Qt's own idea of
    // its size is the whole X screen's where the monitor reports none). The program's window
    // coordinates are device pixels, as the server's.
    const std::vector<MonitorX11> monitory = MonitoryX11();
    std::vector<Ekran> obszary;
    for (const MonitorX11& m : monitory)
        obszary.push_back({{m.Obszar.x(), m.Obszar.y()}, {m.Obszar.width(), m.Obszar.height()}});
    const int i =
        EkranNajwiekszejCzesci(obszary, {{okno.Left(), okno.Top()}, {okno.width(), okno.height()}});
    if (i < 0) return Cal(u.PikseliNaCal, 0, 0);
    const MonitorX11& m = monitory[std::size_t(i)];
    return u.Pozioma ? Cal(u.PikseliNaCal, m.Obszar.width(), m.Mm.width())
                     : Cal(u.PikseliNaCal, m.Obszar.height(), m.Mm.height());
}

MiaryOdczytu DodatekOdczyt::Miary() const {
    const L& u = FModel.Linijka();
    MiaryOdczytu m;
    m.Skala = SkalaUkladu();
    m.Dlugosc = u.Pozioma ? FOkno.ClientWidth() : FOkno.ClientHeight();
    if (JednostkaZLiczby(u.JednostkaOdczytu) == Jednostka::Milimetry)
        m.PikseliNaCal = CalLinijki(FOkno, u).PikseliNaCal;
    return m;
}

QString DodatekOdczyt::Tekst() const {
    return Tekst(FOkno.Kursor().Pozycja());
}

QString DodatekOdczyt::Tekst(QPoint kursor) const {
    const L& u = FModel.Linijka();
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
