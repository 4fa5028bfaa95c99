#include "ruler/DodatekOdczyt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <vector>

#include "platform/GeometriaOkna.h"
#include "platform/Srodowisko.h"
#include "platform/widgets/EkranX11.h"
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
    // Shift as the key or the click that marks it had it.
    const bool wolny = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    FModel.UstawPunktA(wolny ? at : Przyciagnij(at));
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
    // The pointer's offset along the ruler changes with the ruler's place, and what the
    // ruler covers on the screen with its place and size.
    if (co == Okno::Przesunieta || co == Okno::Zmieniona) {
        Zapomnij();
        Odswiez();
    }
}

void DodatekOdczyt::Zmieniony(const KluczUstawien* k) {
    const auto jest = [k](auto pole) { return k == &klucz::Wiersz(pole); };
    if (jest(&L::Krawedzie) || jest(&L::TolerancjaKrawedzi) || jest(&L::Pozioma)) Zapomnij();
    if (jest(&L::JednostkaOdczytu) || jest(&L::PikseliNaCal) || jest(&L::KolorOdczytu) ||
        jest(&L::Krawedzie) || jest(&L::TolerancjaKrawedzi))
        Odswiez();
}

// --- edges --------------------------------------------------------------------------------

void DodatekOdczyt::Zapomnij() {
    FMiejscePomiaru.reset();
    FMiejscePrzyciagniecia.reset();
}

bool DodatekOdczyt::TrybKrawedzi() const {
    return FModel.Linijka().Krawedzie && EkranCzytelny();
}

std::optional<DodatekOdczyt::Linia> DodatekOdczyt::LiniaPrzez(QPoint p, bool wzdluz) const {
    const QRect pulpit = ObszarPulpitu();
    const QRect linijka(FOkno.Left(), FOkno.Top(), FOkno.width(), FOkno.height());
    if (!pulpit.contains(p) || linijka.contains(p)) return std::nullopt;
    // Along a horizontal ruler, or across a vertical one: a row.
    const bool wiersz = wzdluz == FModel.Linijka().Pozioma;
    int od = wiersz ? pulpit.left() : pulpit.top();
    int doo = wiersz ? pulpit.right() : pulpit.bottom();
    const int gdzie = wiersz ? p.x() : p.y();
    // The ruler hides the screen where the line crosses it: the line stops there.
    const bool przecina = wiersz ? p.y() >= linijka.top() && p.y() <= linijka.bottom()
                                 : p.x() >= linijka.left() && p.x() <= linijka.right();
    if (przecina) {
        const int przed = wiersz ? linijka.left() : linijka.top();
        const int za = wiersz ? linijka.right() : linijka.bottom();
        if (gdzie < przed)
            doo = std::min(doo, przed - 1);
        else
            od = std::max(od, za + 1);
    }
    return Linia{wiersz, wiersz ? p.y() : p.x(), od, doo - od + 1, gdzie - od};
}

std::vector<QRgb> DodatekOdczyt::Czytaj(const Linia& l, int od, int doo) {
    const int n = doo - od + 1;
    const QRect obszar =
        l.Wiersz ? QRect(l.Poczatek + od, l.Staly, n, 1) : QRect(l.Staly, l.Poczatek + od, 1, n);
    const QImage obraz = ObrazEkranu(obszar);
    if (obraz.isNull()) return {};
    std::vector<QRgb> piksele;
    piksele.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) piksele.push_back(l.Wiersz ? obraz.pixel(i, 0) : obraz.pixel(0, i));
    return piksele;
}

std::optional<DodatekOdczyt::Pomiar> DodatekOdczyt::Zmierz(QPoint p) const {
    if (!TrybKrawedzi()) return std::nullopt;
    const int tolerancja = FModel.Linijka().TolerancjaKrawedzi;
    // Read only as far as the edges each way lie.
    const auto wokol = [tolerancja](const std::optional<Linia>& l) -> std::optional<Odcinek> {
        if (!l) return std::nullopt;
        const auto czytaj = [&l](int od, int doo) { return Czytaj(*l, od, doo); };
        const std::optional<Odcinek> o = OdcinekWokol(czytaj, l->Dlugosc, l->Indeks, tolerancja);
        if (!o) return std::nullopt;
        return Odcinek{o->Poczatek + l->Poczatek, o->Koniec + l->Poczatek};
    };
    const std::optional<Odcinek> wzdluz = wokol(LiniaPrzez(p, true));
    if (!wzdluz) return std::nullopt;
    const std::optional<Odcinek> wpoprzek = wokol(LiniaPrzez(p, false));
    if (!wpoprzek) return std::nullopt;
    return Pomiar{*wzdluz, *wpoprzek};
}

QPoint DodatekOdczyt::Przyciagnij(QPoint p) const {
    if (!TrybKrawedzi()) return p;
    // A few pixels of the desktop's, as the pointer moves in them.
    const int zasieg = std::max(1, int(std::lround(4 * SkalaUkladu())));
    const int tolerancja = FModel.Linijka().TolerancjaKrawedzi;
    const bool pozioma = FModel.Linijka().Pozioma;
    QPoint wynik = p;
    for (const bool wzdluz : {true, false}) {
        const std::optional<Linia> l = LiniaPrzez(p, wzdluz);
        if (!l) return p;
        // Only the pixels within reach, and the one past each end (the edge's other side).
        const int od = std::max(0, l->Indeks - zasieg - 1);
        const int doo = std::min(l->Dlugosc - 1, l->Indeks + zasieg + 1);
        const std::vector<QRgb> piksele = Czytaj(*l, od, doo);
        if (piksele.empty()) return p;
        if (const std::optional<int> i =
                PrzyciagnijDoKrawedzi(piksele, l->Indeks - od, zasieg, tolerancja)) {
            const int v = l->Poczatek + od + *i;
            if (wzdluz == pozioma)
                wynik.setX(v);
            else
                wynik.setY(v);
        }
    }
    return wynik;
}

const std::optional<DodatekOdczyt::Pomiar>& DodatekOdczyt::PomiarKursora() const {
    const QPoint p = FOkno.Kursor().Pozycja();
    if (FMiejscePomiaru != p) {
        FPomiar = Zmierz(p);
        FMiejscePomiaru = p;
    }
    return FPomiar;
}

QPoint DodatekOdczyt::PrzyciagnietyKursor() const {
    const QPoint p = FOkno.Kursor().Pozycja();
    if (FMiejscePrzyciagniecia != p) {
        // Shift as it is held now: the pointer may be over another program's window, whose
        // keys the ruler does not hear.
        const bool wolny =
            TrybKrawedzi() && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        FPrzyciagniety = wolny ? p : Przyciagnij(p);
        FMiejscePrzyciagniecia = p;
    }
    return FPrzyciagniety;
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
        return TekstDwochPunktow(
            *a, kursor == FOkno.Kursor().Pozycja() ? PrzyciagnietyKursor() : Przyciagnij(kursor),
            u.Pozioma, j, Miary());
    const std::optional<Pomiar> m =
        kursor == FOkno.Kursor().Pozycja() ? PomiarKursora() : Zmierz(kursor);
    if (m) return TekstKrawedzi(m->Wzdluz.Dlugosc(), m->Wpoprzek.Dlugosc(), j, Miary());
    return TekstOdczytu(PrzesuniecieWzdluz(kursor, {FOkno.Left(), FOkno.Top()}, u.Pozioma), j,
                        Miary());
}

OdczytRysowany DodatekOdczyt::Rysunek() const {
    const L& u = FModel.Linijka();
    const QPoint origin(FOkno.Left(), FOkno.Top());
    OdczytRysowany o;
    if (const std::optional<QPoint>& a = FModel.PunktA()) {
        o.Kursor = PrzesuniecieWzdluz(PrzyciagnietyKursor(), origin, u.Pozioma);
        o.PunktA = PrzesuniecieWzdluz(*a, origin, u.Pozioma);
    } else {
        o.Kursor = PrzesuniecieWzdluz(FOkno.Kursor().Pozycja(), origin, u.Pozioma);
        if (const std::optional<Pomiar>& m = PomiarKursora()) {
            const int poczatek = u.Pozioma ? origin.x() : origin.y();
            o.Krawedzie = std::pair{m->Wzdluz.Poczatek - poczatek, m->Wzdluz.Koniec - poczatek};
        }
    }
    o.Tekst = Tekst();
    o.Kolor = u.KolorOdczytu;
    return o;
}

void DodatekOdczyt::Odswiez() {
    // The picture changes only with the lines' places or the text: a pointer moving across a
    // horizontal ruler without A marked asks for no repaint.
    const OdczytRysowany o = Rysunek();
    const QString a = o.PunktA ? QString::number(*o.PunktA) : QString();
    const QString k = o.Krawedzie
                          ? QStringLiteral("%1-%2").arg(o.Krawedzie->first).arg(o.Krawedzie->second)
                          : QString();
    // While the edges are shown the pointer's own line is not: moves inside one thing change
    // nothing on the ruler.
    const QString kursor = o.Krawedzie ? QString() : QString::number(o.Kursor);
    const QString klucz = QStringLiteral("%1|%2|%3|%4").arg(kursor, a, k, o.Tekst);
    if (klucz == FNarysowany) return;
    FNarysowany = klucz;
    FOkno.Odswiez();
}
