#include "app/Aplikacja.h"

#include "dialogs/Dlugosciowy.h"
#include "dialogs/Informacyjny.h"
#include "dialogs/Konfiguracyjny.h"
#include "platform/Srodowisko.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/SkalowanieUkladu.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/Glowny.h"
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

int Aplikacja::Uruchom() {
    UstawTytulAplikacji(QStringLiteral("Zmierka"));
    setApplicationName(QStringLiteral("Zmierka"));
    setApplicationVersion(QStringLiteral("1.00"));
    setWindowIcon(QIcon(QStringLiteral(":/zmierka/zmierka32.png")));
    // Cfg.ini is the program's only file: Qt's own dialogs must not keep one of theirs.
    WylaczUstawieniaQt();
    UstawZamiennikiCzcionek();

    const QString path = SciezkaUstawien();
    // Each window goes into its global before its creation handler runs; a failure in
    // a creation handler is reported and start-up goes on.
    Glowna = new TGlowna(path);
    Bezpiecznie([] { Glowna->FormCreate(); });
    Konfig = new TKonfig(path, Glowna);
    Bezpiecznie([] { Konfig->FormCreate(); });
    Rozmiar = new TRozmiar(Glowna);
    Info = new TInfo(Glowna);
    // The dialogs' layouts were designed at 96 dpi; they grow with the screen.
    const qreal scale = SkalaUkladu();
    for (QWidget* dialog : {static_cast<QWidget*>(Konfig), static_cast<QWidget*>(Rozmiar), static_cast<QWidget*>(Info)})
        SkalujUklad(dialog, scale);
    Glowna->UstawDialogi(Konfig, Rozmiar, Info);

    // A tool window does not end the application by itself.
    connect(Glowna, &TGlowna::Zamknieta, this, &QCoreApplication::quit, Qt::QueuedConnection);
    Glowna->show();
    const int result = exec();

    delete Glowna;  // the dialogs are its children
    return result;
}
