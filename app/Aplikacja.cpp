#include "app/Aplikacja.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSessionManager>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "app/IkonaZmierki.h"
#include "dialogs/Dlugosciowy.h"
#include "dialogs/Informacyjny.h"
#include "dialogs/Konfiguracyjny.h"
#include "platform/PolskiQt.h"
#include "platform/Powloka.h"
#include "platform/Srodowisko.h"
#include "platform/SygnalyKonca.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/DialogiNaWarstwie.h"
#include "platform/widgets/OddanieSchowka.h"
#include "platform/widgets/RaportBledu.h"
#include "platform/widgets/StylPulpitu.h"
#include "ruler/Glowny.h"
#include "settings/PlikUstawien.h"
#include "settings/SciezkaUstawien.h"

Aplikacja::Aplikacja(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplikacja::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ZglosWyjatek(std::current_exception());
        return false;
    }
}

namespace {
// How long the end waits for a clipboard manager to take the copied text: a working one
// takes a few milliseconds, and the end stays well within the few seconds it is promised.
constexpr std::chrono::milliseconds CzasNaSchowek{1000};

// The program ends in a way that skips the ruler's close (Qt ends it when the X server goes
// away): what the user set is saved on the way out.
void ZapiszPrzyWyjsciu() {
    if (Glowna && !Glowna->Zakonczona()) Glowna->ZapiszCicho();
}
}  // namespace

int Aplikacja::Uruchom() {
    UstawTytulAplikacji(QStringLiteral("Zmierka"));
    setApplicationName(QStringLiteral("Zmierka"));
    setApplicationVersion(QStringLiteral("1.00"));
    // From its pixels: no image decoder is loaded for it.
    setWindowIcon(QIcon(QPixmap::fromImage(
        QImage(kIkona32.data(), BokIkony, BokIkony, QImage::Format_RGBA8888).copy())));
    // Qt's own dialogs, which speak Polish from the first one made (the catalogue is read then).
    UzyjDialogowQt();
    // Cfg.ini is the program's only file: Qt's own dialogs must not keep one of theirs.
    WylaczUstawieniaQt();
    UstawZamiennikiCzcionek();
    // Every window at the desktop's scale, before the first one is made.
    UstawStylPulpitu(SkalaUkladu());
    // On a Wayland compositor's layer path, dialogs above the ruler too.
    DialogiNaWarstwie();
    // "Pomoc" and the links say so when the desktop opens nothing.
    UstawRaportOtwierania([](const QString& message) { ZglosBlad(message); });
    PrzejmijOtwieranie();

    // The file is chosen once, here, and handed down.
    const MiejsceUstawien miejsce = MiejsceUstawienPrzebiegu();

    // A logout, a shutdown or Ctrl+C closes the ruler as the user's close does, but nobody
    // is there to answer a box: a refused save is written to standard error, and the
    // program ends anyway, out of any dialog that is open. Taken from before anything can
    // show a box: a request during the start (a start-up box waiting for an answer) ends the
    // program with nothing saved, as nothing has been changed yet.
    bool uruchomiona = false;
    std::optional<std::chrono::steady_clock::time_point> zadanyKoniec;
    PrzechwycSygnalyKonca(this, [&uruchomiona, &zadanyKoniec](int) {
        if (!zadanyKoniec) zadanyKoniec = std::chrono::steady_clock::now();
        if (uruchomiona) Glowna->Zakoncz();
        QCoreApplication::exit(0);
    });
    const auto przerwana = [] {
        if (!ZadanoKonca()) return false;
        delete Glowna;  // the dialogs are its children
        return true;
    };

    // Each window goes into its global before its creation handler runs; a failure in
    // a creation handler is reported and start-up goes on. The dialogs are the ruler's
    // children, each given what it works on (none reaches the ruler through its global);
    // their globals empty themselves when they go with it.
    Glowna = new TGlowna(miejsce);
    Bezpiecznie([] { Glowna->FormCreate(); });
    if (przerwana()) return 0;
    TGlowna* const linijka = Glowna;
    Konfig = new TKonfig(linijka->Model(), linijka);
    Bezpiecznie([] { Konfig->FormCreate(); });
    if (przerwana()) return 0;
    // The length and About dialogs are made when the menu first asks for them, then kept
    // (as the settings dialog's controls are): the first frame, which a ruler summoned in a
    // hurry waits for, never shows them.
    linijka->UstawDialogi([] { return Konfig.data(); },
                          [linijka] {
                              if (!Rozmiar) Rozmiar = new TRozmiar(linijka);
                              return Rozmiar.data();
                          },
                          [linijka] {
                              if (!Info) Info = new TInfo(linijka);
                              return Info.data();
                          });

    // The program runs until its ruler closes: the ruler is a tool window, which Qt does
    // not count, and closing a message box while only a dialog is up must not end it.
    setQuitOnLastWindowClosed(false);
    connect(Glowna, &TGlowna::Zamknieta, this, &QCoreApplication::quit, Qt::QueuedConnection);
    uruchomiona = true;
    // A desktop session manager asks before a logout: the state is saved then.
    connect(this, &QGuiApplication::commitDataRequest, this,
            [](QSessionManager&) { Glowna->ZapiszCicho(); });
    std::atexit(ZapiszPrzyWyjsciu);
    Glowna->show();
    const int result = exec();
    uruchomiona = false;  // a later request to end finds no ruler

    delete Glowna;  // the dialogs are its children
    // Text copied from the ruler goes to a clipboard manager, if one runs and answers soon;
    // one that never answers must not hold up the end. After a signal the save may have
    // waited for the file's lock: the hand-over then gets only what is left of that bound.
    std::chrono::milliseconds naSchowek = CzasNaSchowek;
    if (zadanyKoniec)
        naSchowek = std::clamp(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   *zadanyKoniec + CzasNaBlokade - CzasNaSchowek / 2 -
                                   std::chrono::steady_clock::now()),
                               std::chrono::milliseconds(0), CzasNaSchowek);
    OddajSchowek(naSchowek);
    return result;
}
