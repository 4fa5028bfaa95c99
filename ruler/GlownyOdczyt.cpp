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
// The unit entries and the numbers they stand for.
struct PozycjaJednostki {
    const char* Nazwa;
    Jednostka J;
};
constexpr PozycjaJednostki kJednostki[] = {
    {"Pikseleekranu1", Jednostka::PikseleEkranu},
    {"Pikselelogiczne1", Jednostka::PikseleLogiczne},
    {"Milimetry1", Jednostka::Milimetry},
    {"Procentdugoci1", Jednostka::Procent},
};
}  // namespace

void TGlowna::UstawOdczyt(bool wlaczony) {
    FOdczyt.Wlaczony = wlaczony;
    Odczytkursora1->setChecked(wlaczony);
    if (wlaczony) {
        FKursor.Chce(&FOdczyt, [this](QPoint) { OdswiezOdczyt(); });
    } else {
        FKursor.Puszcza(&FOdczyt);
        FOdczyt.PunktA.reset();
    }
    FOdczyt.Narysowany.clear();
    Odswiez();
}

void TGlowna::UstawJednostke(int jednostka) {
    FOdczyt.Jednostka = jednostka;
    // A number no unit has reads as device pixels, and is marked so; the file keeps it.
    const Jednostka j = JednostkaZLiczby(jednostka);
    for (const PozycjaJednostki& p : kJednostki)
        if (QAction* a = Pozycja(QString::fromLatin1(p.Nazwa))) a->setChecked(p.J == j);
    OdswiezOdczyt();
}

void TGlowna::ZaznaczPunktA() {
    if (!FOdczyt.Wlaczony) return;
    FOdczyt.PunktA = FKursor.Pozycja();
    OdswiezOdczyt();
}

void TGlowna::UsunPunktA() {
    FOdczyt.PunktA.reset();
    OdswiezOdczyt();
}

void TGlowna::KopiujOdczyt() {
    const QString tekst = TekstOdczytu();
    if (tekst.isEmpty()) return;
    if (QClipboard* schowek = QGuiApplication::clipboard()) schowek->setText(tekst);
}

void TGlowna::Odczytkursora1Click() {
    UstawOdczyt(!FOdczyt.Wlaczony);
}

void TGlowna::Jednostka1Click(QAction* sender) {
    const QString name = sender ? sender->objectName() : QString();
    for (const PozycjaJednostki& p : kJednostki)
        if (name == QLatin1String(p.Nazwa)) {
            UstawJednostke(int(p.J));
            return;
        }
    UstawJednostke(FOdczyt.Jednostka);  // an unknown entry: the marks back as they were
}

bool TGlowna::KlawiszOdczytu(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_K && mods == Qt::NoModifier) {
        UstawOdczyt(!FOdczyt.Wlaczony);
        return true;
    }
    // The other keys belong to the readout only while it shows.
    if (!FOdczyt.Wlaczony) return false;
    if (event->key() == Qt::Key_Space && mods == Qt::NoModifier) {
        ZaznaczPunktA();
        return true;
    }
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier && FOdczyt.PunktA) {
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
    m.Dlugosc = FStan.FPozioma ? ClientWidth() : ClientHeight();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QSize piksele = s->geometry().size();
        const QSizeF mm = s->physicalSize();
        m.PikseliNaCal = FStan.FPozioma
                             ? PikseliNaCal(FOdczyt.PikseliNaCal, piksele.width(), mm.width())
                             : PikseliNaCal(FOdczyt.PikseliNaCal, piksele.height(), mm.height());
    } else {
        m.PikseliNaCal = PikseliNaCal(FOdczyt.PikseliNaCal, 0, 0);
    }
    return m;
}

QString TGlowna::TekstOdczytu() const {
    if (!FOdczyt.Wlaczony) return {};
    const QPoint kursor = FKursor.Pozycja();
    const Jednostka j = JednostkaZLiczby(FOdczyt.Jednostka);
    if (FOdczyt.PunktA)
        return TekstDwochPunktow(*FOdczyt.PunktA, kursor, FStan.FPozioma, j, Miary());
    return ::TekstOdczytu(PrzesuniecieWzdluz(kursor, {Left(), Top()}, FStan.FPozioma), j, Miary());
}

std::optional<OdczytRysowany> TGlowna::OdczytDoRysowania() const {
    if (!FOdczyt.Wlaczony) return std::nullopt;
    const QPoint origin(Left(), Top());
    OdczytRysowany o;
    o.Kursor = PrzesuniecieWzdluz(FKursor.Pozycja(), origin, FStan.FPozioma);
    if (FOdczyt.PunktA) o.PunktA = PrzesuniecieWzdluz(*FOdczyt.PunktA, origin, FStan.FPozioma);
    o.Tekst = TekstOdczytu();
    o.Kolor = FOdczyt.Kolor;
    return o;
}

void TGlowna::OdswiezOdczyt() {
    if (!FOdczyt.Wlaczony) return;
    // The picture changes only with the lines' places or the text: a pointer moving across a
    // horizontal ruler without A marked asks for no repaint.
    const std::optional<OdczytRysowany> o = OdczytDoRysowania();
    const QString a = o->PunktA ? QString::number(*o->PunktA) : QString();
    const QString klucz = QStringLiteral("%1|%2|%3").arg(o->Kursor).arg(a, o->Tekst);
    if (klucz == FOdczyt.Narysowany) return;
    FOdczyt.Narysowany = klucz;
    Odswiez();
}
