// The ruler window: creation from Cfg.ini, the size rule, saving at close, the menu's
// state entries and commands.
#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/Powloka.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/Dodatki.h"
#include "ruler/Glowny.h"
#include "ruler/MenuLinijki.h"
#include "ruler/OknoLupy.h"
#include "settings/IniFile.h"
#include "support/Pulpit.h"
#include "support/ZapisKluczy.h"

// One of the ruler's operations, as a test table's column.
using Operacja = std::function<void(TGlowna&)>;
Q_DECLARE_METATYPE(Operacja)

namespace {
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A stand-in dialog for the menu's three dialog entries: counts its showings, closes at once.
class Dialog : public QDialog {
public:
    int Pokazany = 0;
    int exec() override {
        ++Pokazany;
        QTimer::singleShot(0, this, &QDialog::reject);
        return QDialog::exec();
    }
};
}  // namespace

class TestGlowna : public QObject {
    Q_OBJECT

private:
    QTemporaryDir FDir;
    QStringList FReports;
    QString Path() const { return FDir.filePath(QStringLiteral("Cfg.ini")); }
    QByteArray Plik() const {
        QFile f(Path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<TGlowna> Create(const QByteArray& cfg) {
        QFile::remove(Path());
        if (!cfg.isNull()) WriteFile(Path(), cfg);
        auto g = std::make_unique<TGlowna>(Path());
        Glowna = g.get();
        g->FormCreate();
        return g;
    }

private slots:
    void init() {
        FReports.clear();
        UstawObslugeKomunikatow([this](const QString&, const QString& text) { FReports << text; });
    }
    void cleanup() { QFile::remove(Path()); }

    void creation_data() {
        QTest::addColumn<QByteArray>("cfg");
        QTest::addColumn<bool>("pozioma");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("mark");  // which scale-side entry carries the mark
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<bool>("locked");

        // clang-format off
        QTest::newRow("no file") << QByteArray() << true << QSize(250, 40) << "Pierwsza1" << true << false << false;
        QTest::newRow("too small horizontal") << QByteArray("[Cfg]\r\nSzerokosc=100\r\nWysokosc=10\r\n") << true << QSize(250, 40) << "Pierwsza1" << true << false << false;
        QTest::newRow("vertical without sizes") << QByteArray("[Cfg]\r\nPozioma=0\r\n") << false << QSize(250, 250) << "Pierwsza1" << true << false << false;
        QTest::newRow("vertical 40x600") << QByteArray("[Cfg]\nPozioma=0\nSzerokosc=40\nWysokosc=600\n") << false << QSize(40, 600) << "Pierwsza1" << true << false << false;
        QTest::newRow("second only") << QByteArray("[Cfg]\nPierwszaSkala=0\nDrugaSkala=1\n") << true << QSize(250, 40) << "Druga1" << false << true << false;
        QTest::newRow("both") << QByteArray("[Cfg]\nDrugaSkala=2\nZablokuj=1\n") << true << QSize(250, 40) << "Obydwie1" << true << true << true;
        // Neither side: the mark stays where the layout put it and no ticks are drawn.
        QTest::newRow("neither") << QByteArray("[Cfg]\nPierwszaSkala=0\nDrugaSkala=0\n") << true << QSize(250, 40) << "Pierwsza1" << false << false << false;
        // No longer than the program could make it itself (3000 here, the screen being smaller).
        QTest::newRow("huge sizes bounded") << QByteArray("[Cfg]\nSzerokosc=20000\nWysokosc=32767\n") << true << QSize(3000, 3000) << "Pierwsza1" << true << false << false;
        QTest::newRow("32-bit extremes") << QByteArray("[Cfg]\nPozioma=0\nSzerokosc=-2147483648\nWysokosc=$7FFFFFFF\n") << false << QSize(40, 3000) << "Pierwsza1" << true << false << false;
        QTest::newRow("unparsable values are defaults") << QByteArray("[Cfg]\nPozioma=abc\nSzerokosc=12abc\nZablokuj=x\n") << true << QSize(250, 40) << "Pierwsza1" << true << false << false;
        // clang-format on
    }

    void creation() {
        QFETCH(QByteArray, cfg);
        QFETCH(bool, pozioma);
        QFETCH(QSize, size);
        QFETCH(QString, mark);
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(bool, locked);
        auto g = Create(cfg);
        QCOMPARE(g->Pozioma(), pozioma);
        QCOMPARE(g->Pozycja("Pozioma1")->isChecked(), pozioma);
        QCOMPARE(g->Pozycja("Pionowa1")->isChecked(), !pozioma);
        QCOMPARE(QSize(g->ClientWidth(), g->ClientHeight()), size);
        for (QAction* a : {g->Pozycja("Pierwsza1"), g->Pozycja("Druga1"), g->Pozycja("Obydwie1")})
            QCOMPARE(a->isChecked(), a->objectName() == mark);
        QCOMPARE(g->Stan().Linijka.PierwszaSkala, first);
        QCOMPARE(g->Stan().Linijka.DrugaSkala, second);
        QCOMPARE(g->Pozycja("Zablokuj1")->isChecked(), locked);
        QVERIFY(FReports.isEmpty());
    }

    void defaultPositionIsCentredAndStoredOneIsUsed() {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        auto g = Create(QByteArray());
        QCOMPARE(g->Stan().Linijka.X, screen.width() / 2 - 125);
        QCOMPARE(g->Stan().Linijka.Y, screen.height() / 2 - 20);
        g = Create("[Cfg]\nX=-30\nY=15\n");
        g->show();
        QCOMPARE(QPoint(g->x(), g->y()), QPoint(-30, 15));  // partly off-screen stays as stored
        QVERIFY(g->Stan().FUstawiona);
    }

    void positionOnNoScreenFallsBackToTheCentre_data() {
        QTest::addColumn<QByteArray>("cfg");
        QTest::newRow("far away") << QByteArray("[Cfg]\nX=20000\nY=20000\n");
        QTest::newRow("int max") << QByteArray("[Cfg]\nX=2147483647\nY=$7FFFFFFF\n");
        QTest::newRow("int min") << QByteArray("[Cfg]\nX=-2147483648\nY=$80000000\n");
        QTest::newRow("int max, longest") << QByteArray("[Cfg]\nX=2147483647\nSzerokosc=99999\n");
    }

    void positionOnNoScreenFallsBackToTheCentre() {
        QFETCH(QByteArray, cfg);
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        auto g = Create(cfg);
        g->show();
        QCOMPARE(QPoint(g->x(), g->y()),
                 QPoint(screen.width() / 2 - 125, screen.height() / 2 - 20));
    }

    void closeSavesEverythingAndStartRestoresIt() {
        auto g = Create(QByteArray());
        g->show();
        g->FormDblClick();  // vertical 40 x 250
        g->SetClientHeight(600);
        g->Pierwsza1Click(g->Pozycja("Druga1"));
        g->Zablokuj1Click();
        g->SetPosition(100, 120);
        QSignalSpy closed(g.get(), &TGlowna::Zamknieta);
        QVERIFY(g->close());
        QCOMPARE(closed.count(), 1);

        const TIniFile ini(Path());
        QCOMPARE(ini.ReadString("Cfg", "X", ""), QString("100"));
        QCOMPARE(ini.ReadString("Cfg", "Y", ""), QString("120"));
        QCOMPARE(ini.ReadString("Cfg", "Szerokosc", ""), QString("40"));
        QCOMPARE(ini.ReadString("Cfg", "Wysokosc", ""), QString("600"));
        QCOMPARE(ini.ReadString("Cfg", "Pozioma", ""), QString("0"));
        QCOMPARE(ini.ReadString("Cfg", "PierwszaSkala", ""), QString("0"));
        QCOMPARE(ini.ReadString("Cfg", "DrugaSkala", ""), QString("1"));
        QCOMPARE(ini.ReadString("Cfg", "Zablokuj", ""), QString("1"));

        auto again = std::make_unique<TGlowna>(Path());
        again->FormCreate();
        again->show();
        QCOMPARE(QRect(again->x(), again->y(), again->width(), again->height()),
                 QRect(100, 120, 40, 600));
        QVERIFY(!again->Pozioma() && again->Pozycja("Druga1")->isChecked() &&
                again->Pozycja("Zablokuj1")->isChecked());
    }

    // Every ruler key of the table outlives a change, a close and a new start: a key the ruler
    // changes but does not save, or does not load, fails here. The rows are the table's own.
    void everyRulerKeyOutlivesCloseAndStart_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < klucz::Wszystkie.size(); ++i)
            if (klucz::Wszystkie[i].Kto == Wlasciciel::Linijka)
                QTest::newRow(klucz::Wszystkie[i].Nazwa) << int(i);
    }
    void everyRulerKeyOutlivesCloseAndStart() {
        QFETCH(int, row);
        const KluczUstawien& k = klucz::Wszystkie[std::size_t(row)];
        auto g = Create(QByteArray());
        g->show();
        const UstawieniaLinijki przed = g->Model().Linijka();
        // The place and size are the window's, changed as the window changes them; the rest
        // through the model, each to a value its rule keeps.
        if (&k == &klucz::X || &k == &klucz::Y)
            g->SetPosition(g->Left() + (&k == &klucz::X ? 7 : 0),
                           g->Top() + (&k == &klucz::Y ? 7 : 0));
        else if (&k == &klucz::Szerokosc)
            g->SetClientWidth(g->ClientWidth() + 7);
        else if (&k == &klucz::Wysokosc)
            g->SetClientHeight(g->ClientHeight() + 7);
        else
            std::visit(
                [&](auto pole) {
                    using P = decltype(pole);
                    if constexpr (std::is_same_v<P, bool UstawieniaLinijki::*>) {
                        QVERIFY(g->Model().Ustaw(pole, !(przed.*pole)));
                    } else if constexpr (std::is_same_v<P, qint32 UstawieniaLinijki::*>) {
                        const qint32 v = k.Zasada != Regula::Przedzial ? przed.*pole + 1
                                         : przed.*pole != k.Najmniej   ? k.Najmniej
                                                                       : k.Granica;
                        QVERIFY(g->Model().Ustaw(pole, v));
                    } else {
                        QFAIL("a ruler key held outside the ruler's values");
                    }
                },
                k.Pole);
        UstawieniaLinijki oczekiwane = g->Model().Linijka();
        oczekiwane.X = g->Left();
        oczekiwane.Y = g->Top();
        oczekiwane.Szerokosc = g->ClientWidth();
        oczekiwane.Wysokosc = g->ClientHeight();
        UstawieniaLinijki bezZmiany = przed;  // what the default window saves
        bezZmiany.X = oczekiwane.X - (&k == &klucz::X ? 7 : 0);
        bezZmiany.Y = oczekiwane.Y - (&k == &klucz::Y ? 7 : 0);
        bezZmiany.Szerokosc = oczekiwane.Szerokosc - (&k == &klucz::Szerokosc ? 7 : 0);
        bezZmiany.Wysokosc = oczekiwane.Wysokosc - (&k == &klucz::Wysokosc ? 7 : 0);
        QVERIFY2(oczekiwane != bezZmiany, "the change changed nothing");
        QVERIFY(g->close());
        g.reset();

        auto again = std::make_unique<TGlowna>(Path());
        Glowna = again.get();
        again->FormCreate();
        QVERIFY(again->Model().Linijka() == oczekiwane);
    }

    // The close writes the ruler's eight keys of the table, and no other, each in the form
    // the table gives it (a negative position included).
    void closeWritesTheRulersKeysInTheirEncodings() {
        auto g = Create(QByteArray());
        g->show();
        g->move(-30, 15);
        QVERIFY(g->close());
        QFile f(Path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray plik = f.readAll();
        QCOMPARE(ZapisWedlugTabeli(plik, Wlasciciel::Linijka), QString());
        QVERIFY(plik.contains("\r\nX=-30\r\n"));
    }

    void refusedSaveKeepsTheRulerOpenAndRetries() {
        auto g = Create(QByteArray());
        g->show();
        // A folder in the file's place refuses every write, also for root.
        QVERIFY(QDir().mkpath(Path()));
        QSignalSpy closed(g.get(), &TGlowna::Zamknieta);
        QVERIFY(!g->close());
        QVERIFY(g->isVisible());
        QCOMPARE(closed.count(), 0);
        QCOMPARE(FReports, QStringList{QStringLiteral("Unable to write to %1.").arg(Path())});
        QVERIFY(!g->close());
        QCOMPARE(FReports.size(), 2);
        QVERIFY(QDir(Path()).removeRecursively());
        QVERIFY(g->close());
        QCOMPARE(closed.count(), 1);
    }

    void refusedSaveCanQuitUnsaved() {
        auto g = Create(QByteArray());
        g->show();
        QVERIFY(QDir().mkpath(Path()));
        QStringList asked;
        UstawObslugePytan([&](const QString&, const QString& text) {
            asked << text;
            return true;  // "quit without saving"
        });
        QSignalSpy closed(g.get(), &TGlowna::Zamknieta);
        const bool ok = g->close();
        UstawObslugePytan({});
        QVERIFY(ok);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(asked, QStringList{QStringLiteral("Unable to write to %1.").arg(Path())});
        QVERIFY(QFileInfo(Path()).isDir());
        QVERIFY(QDir(Path()).removeRecursively());
    }

    // A logout or a signal: the state is saved without any box, and the ruler is done.
    void endOfSessionSavesWithoutAsking() {
        auto g = Create(QByteArray());
        g->show();
        g->SetPosition(70, 80);
        g->Zakoncz();
        QVERIFY(g->Zakonczona());
        QVERIFY(!g->isVisible());
        const TIniFile ini(Path());
        QCOMPARE(ini.ReadString("Cfg", "X", ""), QString("70"));
        QCOMPARE(ini.ReadString("Cfg", "Y", ""), QString("80"));
        // Closed for good: a later close does not save again.
        QVERIFY(QFile::remove(Path()));
        QSignalSpy closed(g.get(), &TGlowna::Zamknieta);
        QVERIFY(g->close());
        QCOMPARE(closed.count(), 1);
        QVERIFY(!QFile::exists(Path()));

        // A file that cannot be written: no box (nobody can answer it), the ruler still ends.
        auto h = Create(QByteArray());
        h->show();
        QVERIFY(QDir().mkpath(Path()));
        h->Zakoncz();
        QVERIFY(h->Zakonczona());
        QVERIFY(FReports.isEmpty());
        QVERIFY(QDir(Path()).removeRecursively());
    }

    // Every entry of the menu does its command when clicked; a new entry needs a row here.
    void everyMenuEntryDoesItsCommand() {
        auto g = Create("[Cfg]\nX=100\nY=100\n");
        g->show();
        Dialog konfig, rozmiar, info;
        g->UstawDialogi([&] { return &konfig; }, [&] { return &rozmiar; }, [&] { return &info; });
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QStringList started;
        UstawUruchamianie(
            [&](const QString& exe, const QStringList& args, const QProcessEnvironment&) {
                started << exe << args;
                return true;
            });
        Pulpit otwierane;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &otwierane, "otworz");
        QSignalSpy closed(g.get(), &TGlowna::Zamknieta);
        const auto geometry = [&] { return g->geometry(); };

        const QList<std::pair<QString, std::function<bool()>>> entries = {
            {"Pionowa1", [&] { return !g->Pozioma() && g->size() == QSize(40, 250); }},
            {"Pozioma1", [&] { return g->Pozioma() && g->size() == QSize(250, 40); }},
            {"Druga1",
             [&] { return !g->Stan().Linijka.PierwszaSkala && g->Stan().Linijka.DrugaSkala; }},
            {"Obydwie1",
             [&] { return g->Stan().Linijka.PierwszaSkala && g->Stan().Linijka.DrugaSkala; }},
            {"Pierwsza1",
             [&] { return g->Stan().Linijka.PierwszaSkala && !g->Stan().Linijka.DrugaSkala; }},
            {"Dogry1", [&] { return geometry() == QRect(0, 0, screen.width(), 40); }},
            {"D1",
             [&] { return geometry() == QRect(0, screen.height() - 40, screen.width(), 40); }},
            {"Lewo1", [&] { return geometry() == QRect(0, 0, 40, screen.height()); }},
            {"Prawo1",
             [&] { return geometry() == QRect(screen.width() - 40, 0, 40, screen.height()); }},
            {"Lewej1", [&] { return g->pos() == QPoint(0, 0); }},
            {"Dolnej1", [&] { return g->pos() == QPoint(0, 0); }},  // as tall as the screen
            {"Prawej1", [&] { return g->pos() == QPoint(screen.width() - 40, 0); }},
            {"Grnej1", [&] { return g->pos() == QPoint(screen.width() - 40, 0); }},
            {"Wpoziomie1", [&] { return g->pos() == QPoint(screen.width() / 2 - 20, 0); }},
            {"Wpionie1", [&] { return g->pos() == QPoint(screen.width() / 2 - 20, 0); }},
            {"Dorodka1", [&] { return g->pos() == QPoint(screen.width() / 2 - 20, 0); }},
            {"Zablokuj1", [&] { return g->Pozycja("Zablokuj1")->isChecked(); }},
            {"Nowazmierka1",
             [&] { return started == QStringList{QCoreApplication::applicationFilePath()}; }},
            {"Ustawdugo1", [&] { return rozmiar.Pokazany == 1 && konfig.Pokazany == 0; }},
            {"Ustawienia1", [&] { return konfig.Pokazany == 1 && info.Pokazany == 0; }},
            {"Oprogramie1", [&] { return info.Pokazany == 1; }},
            {"Pomoc1", [&] { return otwierane.Adresy.size() == 1; }},
            // The additions.
            {"Odczytkursora1", [&] { return g->OdczytKursora(); }},
            // The readout's commands (the menu never opened: at the pointer's first place).
            {"PunktA1",
             [&] {
                 QGuiApplication::clipboard()->clear();  // for the copy that follows
                 return g->PunktA();
             }},
            {"KopiujOdczyt1", [&] { return QGuiApplication::clipboard()->text().contains(" px"); }},
            {"BezPunktuA1", [&] { return !g->PunktA(); }},
            {"Milimetry1", [&] { return g->JednostkaOdczytu() == 2; }},
            {"Procentdugoci1", [&] { return g->JednostkaOdczytu() == 3; }},
            {"Pikselelogiczne1", [&] { return g->JednostkaOdczytu() == 1; }},
            {"Pikseleekranu1", [&] { return g->JednostkaOdczytu() == 0; }},
            // No compositor and no X server here: the opacity entries and the clicks through
            // are disabled, and choosing them changes nothing.
            {"Nieprzezroczystosc90", [&] { return g->Nieprzezroczystosc() == 100; }},
            {"Nieprzezroczystosc75", [&] { return g->Nieprzezroczystosc() == 100; }},
            {"Nieprzezroczystosc50", [&] { return g->Nieprzezroczystosc() == 100; }},
            {"Nieprzezroczystosc25", [&] { return g->Nieprzezroczystosc() == 100; }},
            {"Nieprzezroczystosc100", [&] { return g->Nieprzezroczystosc() == 100; }},
            {"PrzenikanieKlikniec1", [&] { return !g->PrzenikanieKlikniec(); }},
            {"Lupa1",
             [&] {
                 return g->Lupa() &&
                        QTest::qWaitFor([&] { return g->Lupka() && g->Lupka()->isVisible(); });
             }},
            // The edges turn the readout on with them (the screen is there to be read here:
            // no Wayland); with no X server they find none, and the reading is the offset.
            {"Krawedzie1",
             [&] { return g->Model().Linijka().Krawedzie && g->Dodatkowe().Odczyt(); }},
            {"Wyjcie1", [&] { return closed.count() == 1 && !g->isVisible(); }},
        };
        // Help finds Info.txt beside the program when the current folder has none.
        QFile helpText(QDir(QCoreApplication::applicationDirPath()).filePath("Info.txt"));
        const bool madeHelp = !helpText.exists() && helpText.open(QIODevice::WriteOnly);
        helpText.close();

        QStringList walked;
        for (const auto& [name, done] : entries) {
            QAction* a = g->Pozycja(name);
            QVERIFY2(a, qPrintable(name));
            a->trigger();
            QVERIFY2(done(), qPrintable(name));
            walked << name;
        }
        UstawUruchamianie({});
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        if (madeHelp) helpText.remove();

        // Every entry with a command was walked.
        QStringList all;
        for (QAction* a : g->Menu()->findChildren<QAction*>())
            if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty())
                all << a->objectName();
        all.sort();
        walked.sort();
        QCOMPARE(walked, all);
    }

    // Each operation does its whole job: the picture is asked for again where it changes, the
    // menu's marks follow the state, and the window's minimum is the orientation's.
    void operationsDoTheirWholeJob_data() {
        QTest::addColumn<Operacja>("operacja");
        QTest::addColumn<bool>("odswiezona");
        QTest::addColumn<QStringList>("znaczniki");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QSize>("rozmiar");
        const int h = QGuiApplication::primaryScreen()->geometry().height();
        const QSize poziomy(250, 40), pionowy(40, 250);
        const QStringList zwykle{"Pozioma1", "Pierwsza1"};
        UstawieniaWygladu wyglad = DomyslnyWyglad();
        wyglad.Odleglosc1 = QStringLiteral("3");
        wyglad.CzcionkaName = QStringLiteral("Arial");
        wyglad.CzcionkaHeight = 14;
        // clang-format off
        QTest::newRow("turn") << Operacja([](TGlowna& g) { g.UstawKierunek(false); }) << true << QStringList{"Pionowa1", "Pierwsza1"} << pionowy << pionowy;
        QTest::newRow("turn to where it lies") << Operacja([](TGlowna& g) { g.UstawKierunek(true); }) << false << zwykle << poziomy << poziomy;
        QTest::newRow("double click") << Operacja([](TGlowna& g) { g.FormDblClick(); }) << true << QStringList{"Pionowa1", "Pierwsza1"} << pionowy << pionowy;
        QTest::newRow("both scales") << Operacja([](TGlowna& g) { g.UstawSkale(true, true); }) << true << QStringList{"Pozioma1", "Obydwie1"} << poziomy << poziomy;
        QTest::newRow("second scale") << Operacja([](TGlowna& g) { g.UstawSkale(false, true); }) << true << QStringList{"Pozioma1", "Druga1"} << poziomy << poziomy;
        QTest::newRow("neither scale") << Operacja([](TGlowna& g) { g.UstawSkale(false, false); }) << true << zwykle << poziomy << poziomy;
        QTest::newRow("lock") << Operacja([](TGlowna& g) { g.UstawBlokade(true); }) << false << QStringList{"Pozioma1", "Pierwsza1", "Zablokuj1"} << poziomy << poziomy;
        QTest::newRow("appearance") << Operacja([wyglad](TGlowna& g) { g.Model().UstawWyglad(wyglad); }) << true << zwykle << poziomy << poziomy;
        QTest::newRow("longer") << Operacja([](TGlowna& g) { g.SetClientWidth(400); }) << true << zwykle << poziomy << QSize(400, 40);
        QTest::newRow("same length") << Operacja([](TGlowna& g) { g.SetClientWidth(250); }) << false << zwykle << poziomy << poziomy;
        QTest::newRow("below the minimum") << Operacja([](TGlowna& g) { g.SetClientHeight(10); }) << false << zwykle << poziomy << poziomy;
        QTest::newRow("moved") << Operacja([](TGlowna& g) { g.SetPosition(10, 20); }) << false << zwykle << poziomy << poziomy;
        QTest::newRow("docked left") << Operacja([](TGlowna& g) { g.Lewo1Click(); }) << true << QStringList{"Pionowa1", "Pierwsza1"} << pionowy << QSize(40, h);
        QTest::newRow("pushed to the top") << Operacja([](TGlowna& g) { g.Grnej1Click(); }) << false << zwykle << poziomy << poziomy;
        // clang-format on
    }

    void operationsDoTheirWholeJob() {
        QFETCH(Operacja, operacja);
        QFETCH(bool, odswiezona);
        QFETCH(QStringList, znaczniki);
        QFETCH(QSize, minimum);
        QFETCH(QSize, rozmiar);
        auto g = Create(QByteArray());
        const int przed = g->LicznikOdswiezen();
        operacja(*g);
        QCOMPARE(g->LicznikOdswiezen() > przed, odswiezona);
        QStringList zaznaczone;
        for (QAction* a : {g->Pozycja("Pozioma1"), g->Pozycja("Pionowa1"), g->Pozycja("Pierwsza1"),
                           g->Pozycja("Druga1"), g->Pozycja("Obydwie1"), g->Pozycja("Zablokuj1")})
            if (a->isChecked()) zaznaczone << a->objectName();
        QCOMPARE(zaznaczone, znaczniki);
        QCOMPARE(g->minimumSize(), minimum);
        QCOMPARE(g->size(), rozmiar);
    }

    void turnCommands() {
        auto g = Create("[Cfg]\nSzerokosc=800\nWysokosc=120\n");
        const int before = g->LicznikOdswiezen();
        g->Pozioma1Click();  // already horizontal: nothing, not even a repaint
        QCOMPARE(g->LicznikOdswiezen(), before);
        QCOMPARE(QSize(g->width(), g->height()), QSize(800, 120));
        g->Pionowa1Click();
        QVERIFY(!g->Pozioma() && g->Pozycja("Pionowa1")->isChecked() &&
                !g->Pozycja("Pozioma1")->isChecked());
        QCOMPARE(QSize(g->width(), g->height()), QSize(120, 800));
        QVERIFY(g->LicznikOdswiezen() > before);
        g->FormDblClick();
        QCOMPARE(QSize(g->width(), g->height()), QSize(800, 120));
        QVERIFY(g->Pozioma());
        // The window's own minimum follows the orientation, so no resize goes below it.
        QCOMPARE(g->minimumSize(), QSize(250, 40));
    }

    void lockStopsOnlyTheMove() {
        auto g = Create("[Cfg]\nZablokuj=1\n");
        g->show();
        const QPoint at = g->pos();
        g->FormMouseDown(Qt::LeftButton, QPoint(5, 5));
        QCOMPARE(g->pos(), at);
        g->FormDblClick();  // a locked ruler still turns
        QVERIFY(!g->Pozioma());
    }

    void gripIsTheBottomRightSquare_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("grip");
        QTest::newRow("inner corner") << QPoint(240, 30) << true;
        QTest::newRow("last pixel") << QPoint(249, 39) << true;
        QTest::newRow("left of it") << QPoint(239, 35) << false;
        QTest::newRow("above it") << QPoint(245, 29) << false;
        QTest::newRow("outside") << QPoint(250, 39) << false;
    }
    void gripIsTheBottomRightSquare() {
        QFETCH(QPoint, point);
        QFETCH(bool, grip);
        auto g = Create(QByteArray());
        QCOMPARE(g->WMNCHitTest(point), grip);
    }

    void scaleSideEntriesThroughTheMenu() {
        auto g = Create(QByteArray());
        // A click goes through the menu: the handler, not Qt, sets the marks.
        g->Pozycja("Obydwie1")->trigger();
        QVERIFY(g->Stan().Linijka.PierwszaSkala && g->Stan().Linijka.DrugaSkala);
        QVERIFY(g->Pozycja("Obydwie1")->isChecked() && !g->Pozycja("Pierwsza1")->isChecked());
        g->Pozycja("Obydwie1")->trigger();  // again: stays checked
        QVERIFY(g->Pozycja("Obydwie1")->isChecked());
        g->Pozycja("Druga1")->trigger();
        QVERIFY(!g->Stan().Linijka.PierwszaSkala && g->Stan().Linijka.DrugaSkala &&
                g->Pozycja("Druga1")->isChecked() && !g->Pozycja("Obydwie1")->isChecked());
        // An unknown sender changes nothing but still asks for a repaint.
        QAction stranger(QStringLiteral("Inna"));
        stranger.setObjectName(QStringLiteral("pierwsza1"));
        const int before = g->LicznikOdswiezen();
        g->Pierwsza1Click(&stranger);
        QVERIFY(!g->Stan().Linijka.PierwszaSkala && g->Pozycja("Druga1")->isChecked());
        QCOMPARE(g->LicznikOdswiezen(), before + 1);
        g->Pozycja("Zablokuj1")->trigger();
        QVERIFY(g->Pozycja("Zablokuj1")->isChecked());
        g->Pozycja("Zablokuj1")->trigger();
        QVERIFY(!g->Pozycja("Zablokuj1")->isChecked());
    }

    void dockingAndCentringUseThePrimaryScreen() {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        auto g = Create("[Cfg]\nPozioma=0\nSzerokosc=120\nWysokosc=600\nZablokuj=1\n");
        g->show();
        g->Pozycja("D1")->trigger();
        QCOMPARE(g->geometry(), QRect(0, screen.height() - 40, screen.width(), 40));
        QVERIFY(g->Pozioma() && g->Pozycja("Pozioma1")->isChecked());
        g->Pozycja("Prawo1")->trigger();
        QCOMPARE(g->geometry(), QRect(screen.width() - 40, 0, 40, screen.height()));
        QVERIFY(!g->Pozioma() && g->Pozycja("Pionowa1")->isChecked());
        g->SetClientHeight(301);
        g->Pozycja("Dorodka1")->trigger();
        QCOMPARE(g->pos(), QPoint(screen.width() / 2 - 20, screen.height() / 2 - 150));
        g->Pozycja("Grnej1")->trigger();
        QCOMPARE(g->pos(), QPoint(screen.width() / 2 - 20, 0));
        g->Pozycja("Lewej1")->trigger();
        QCOMPARE(g->pos(), QPoint(0, 0));
    }

    void keyboard_data() {
        QTest::addColumn<QByteArray>("cfg");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QRect>("expected");  // from a ruler at (100, 100)
        const QByteArray h = "[Cfg]\nX=100\nY=100\nSzerokosc=300\n";
        const QByteArray v = "[Cfg]\nX=100\nY=100\nPozioma=0\nSzerokosc=40\nWysokosc=300\n";
        const QByteArray locked = "[Cfg]\nX=100\nY=100\nSzerokosc=300\nZablokuj=1\n";
        const int shift = int(Qt::ShiftModifier), ctrl = int(Qt::ControlModifier);
        // clang-format off
        QTest::newRow("right") << h << int(Qt::Key_Right) << 0 << QRect(101, 100, 300, 40);
        QTest::newRow("shift up") << h << int(Qt::Key_Up) << shift << QRect(100, 90, 300, 40);
        QTest::newRow("left, vertical") << v << int(Qt::Key_Left) << 0 << QRect(99, 100, 40, 300);
        QTest::newRow("locked does not move") << locked << int(Qt::Key_Down) << shift << QRect(100, 100, 300, 40);
        QTest::newRow("ctrl right longer") << h << int(Qt::Key_Right) << ctrl << QRect(100, 100, 301, 40);
        QTest::newRow("ctrl shift left shorter") << h << int(Qt::Key_Left) << (ctrl | shift) << QRect(100, 100, 290, 40);
        QTest::newRow("ctrl down on horizontal: not its length") << h << int(Qt::Key_Down) << ctrl << QRect(100, 100, 300, 40);
        QTest::newRow("ctrl up on horizontal: not its length") << h << int(Qt::Key_Up) << (ctrl | shift) << QRect(100, 100, 300, 40);
        QTest::newRow("ctrl down vertical longer") << v << int(Qt::Key_Down) << ctrl << QRect(100, 100, 40, 301);
        QTest::newRow("ctrl shift up vertical shorter") << v << int(Qt::Key_Up) << (ctrl | shift) << QRect(100, 100, 40, 290);
        QTest::newRow("ctrl right on vertical: not its length") << v << int(Qt::Key_Right) << ctrl << QRect(100, 100, 40, 300);
        QTest::newRow("ctrl left on vertical: not its length") << v << int(Qt::Key_Left) << (ctrl | shift) << QRect(100, 100, 40, 300);
        QTest::newRow("locked still resizes") << locked << int(Qt::Key_Right) << ctrl << QRect(100, 100, 301, 40);
        // clang-format on
    }
    void keyboard() {
        QFETCH(QByteArray, cfg);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QRect, expected);
        auto g = Create(cfg);
        g->show();
        QTest::keyClick(g.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(g->geometry(), expected);
    }

    void shortestRulerCannotBeShortenedFromTheKeyboard() {
        auto g = Create(QByteArray());
        QTest::keyClick(g.get(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(g->size(), QSize(250, 40));
    }

    void menuTreeAndAccelerators() {
        auto g = Create(QByteArray());
        QStringList top;
        for (QAction* a : g->Menu()->actions())
            top << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(top, (QStringList{"&Kierunek", "&Podziałka", "-", "&Wyrównaj", "&Do krawędzi",
                                   "&Centruj", "-", "&Zablokuj", "-", "&Nowa zmierka",
                                   "&Ustaw długość", "-", "K&onfiguracja", "O p&rogramie", "Po&moc",
                                   "-", "Dod&atki", "-", "W&yjście"}));
        QMenu* kierunek = g->Menu()->findChild<QMenu*>("Kierunek1");
        QVERIFY(kierunek);
        NadajAkceleratory(kierunek);
        QCOMPARE(kierunek->actions().at(1)->text(), QString("P&ionowy"));
        QStringList names;
        for (QAction* a : g->Menu()->actions()) names << a->objectName();
        QCOMPARE(names, (QStringList{"Kierunek1", "Skala1", "N1", "Wyrwnaj1", "Przesudokrawdzi1",
                                     "Centruj1", "N5", "Zablokuj1", "N4", "Nowazmierka1",
                                     "Ustawdugo1", "N2", "Ustawienia1", "Oprogramie1", "Pomoc1",
                                     "N3", "Dodatki1", "N6", "Wyjcie1"}));
    }

    // The additions' submenus, three levels deep, with their accelerators and marks: the
    // units are radio entries, one marked.
    void additionsMenu() {
        auto g = Create(QByteArray());
        const auto texts = [](QMenu* level) {
            NadajAkceleratory(level);
            QStringList t;
            // The entries, not the notes saying why one is unavailable here.
            for (QAction* a : level->actions())
                if (!a->objectName().isEmpty()) t << (a->isSeparator() ? "-" : a->text());
            return t;
        };
        QMenu* dodatki = g->Menu()->findChild<QMenu*>("Dodatki1");
        QVERIFY(dodatki);
        // The entries show their keys; the readout's commands (shown while it is on) have
        // theirs instead of accelerators.
        QCOMPARE(texts(dodatki),
                 (QStringList{"&Odczyt kursora\tK", "&Jednostka", "Zaznacz punkt A\tSpacja",
                              "Usuń punkt A\tEsc", "Kopiuj odczyt\tCtrl+C", "&Przezroczystość\tP",
                              "P&rzenikanie kliknięć", "&Lupa\tL", "&Krawędzie\tE"}));
        QMenu* jednostka = dodatki->findChild<QMenu*>("Jednostka1");
        QVERIFY(jednostka);
        QCOMPARE(texts(jednostka), (QStringList{"&Piksele ekranu", "P&iksele logiczne",
                                                "&Milimetry", "P&rocent długości"}));
        QMenu* stopnie = dodatki->findChild<QMenu*>("Przezroczystosc1");
        QVERIFY(stopnie);
        QCOMPARE(texts(stopnie), (QStringList{"&100 %", "&90 %", "&75 %", "&50 %", "&25 %"}));
        QVERIFY(g->Pozycja("Odczytkursora1")->isCheckable() &&
                !g->Pozycja("Odczytkursora1")->isChecked());
        QVERIFY(!g->Pozycja("Odczytkursora1")->actionGroup());  // a check mark, not a radio
        for (QAction* a : jednostka->actions()) {
            QVERIFY(a->actionGroup() && a->actionGroup()->isExclusive());
            QCOMPARE(a->actionGroup(), jednostka->actions().first()->actionGroup());
            QCOMPARE(a->isChecked(), a->objectName() == "Pikseleekranu1");
        }
    }

    // K turns the readout on and off; only while it is on does the pointer's following run,
    // and do Space (point A), Escape (A let go) and Ctrl+C act.
    void readoutKeys() {
        auto g = Create("[Cfg]\nX=100\nY=100\n");
        g->show();
        QVERIFY(!g->OdczytKursora() && !g->Kursor().Dziala());
        QTest::keyClick(g.get(), Qt::Key_Space);
        QVERIFY(!g->PunktA());
        QTest::keyClick(g.get(), Qt::Key_K);
        QVERIFY(g->OdczytKursora() && g->Pozycja("Odczytkursora1")->isChecked() &&
                g->Kursor().Dziala());
        QTest::keyClick(g.get(), Qt::Key_Space);
        QVERIFY(g->PunktA());
        QTest::keyClick(g.get(), Qt::Key_Escape);
        QVERIFY(!g->PunktA());
        QTest::keyClick(g.get(), Qt::Key_Space);
        QTest::keyClick(g.get(), Qt::Key_K);  // off: A goes with it
        QVERIFY(!g->OdczytKursora() && !g->Pozycja("Odczytkursora1")->isChecked());
        QVERIFY(!g->Kursor().Dziala() && !g->PunktA());
        // The menu entry does the same as the key.
        g->Pozycja("Odczytkursora1")->trigger();
        QVERIFY(g->OdczytKursora() && g->Kursor().Dziala());
    }

    // The reading follows the pointer off the ruler too, in the unit chosen; A makes it the
    // distance; Ctrl+C copies it as shown.
    void readoutFollowsThePointerAndCopies() {
        auto g = Create("[Cfg]\nX=100\nY=100\nOdczytKursora=1\n");
        g->show();
        QVERIFY(g->OdczytKursora() && g->Kursor().Dziala());
        QCursor::setPos(150, 20);  // above the ruler
        QTRY_COMPARE(g->TekstOdczytu(), QString("50 px"));
        const int repaints = g->LicznikOdswiezen();
        QCursor::setPos(150, 30);  // across a horizontal ruler: the same picture, no repaint
        QTRY_COMPARE(g->Kursor().Pozycja(), QPoint(150, 30));
        QCOMPARE(g->LicznikOdswiezen(), repaints);
        QTest::keyClick(g.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("50 px"));
        g->Pozycja("Procentdugoci1")->trigger();
        QCOMPARE(g->TekstOdczytu(), QString("20 %"));
        g->Pozycja("Pikseleekranu1")->trigger();
        QTest::keyClick(g.get(), Qt::Key_Space);
        QCursor::setPos(180, 70);
        QTRY_COMPARE(g->TekstOdczytu(), QString("50 px (wzdłuż 30, w poprzek 40, kąt -53,1°)"));
        QTest::keyClick(g.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), g->TekstOdczytu());
    }

    // "Krawędzie" and E bring the readout with them and take it away unless it is on of its
    // own; the file gets the key only once it was changed. (No X server here: no screen to
    // find edges in, so the reading is the offset; the real-window tests read edges.)
    void edgesBringTheReadout() {
        auto g = Create("[Cfg]\nX=100\nY=100\n");
        g->show();
        QVERIFY(!g->Dodatkowe().Odczyt());
        g->Pozycja("Krawedzie1")->trigger();
        QVERIFY(g->Model().Linijka().Krawedzie && g->Pozycja("Krawedzie1")->isChecked());
        QVERIFY(g->Dodatkowe().Odczyt() && g->Kursor().Dziala());
        QVERIFY(g->Pozycja("PunktA1")->isVisible());
        QCursor::setPos(150, 20);
        QTRY_COMPARE(g->TekstOdczytu(), QString("50 px"));
        QTest::keyClick(g.get(), Qt::Key_E);
        QVERIFY(!g->Model().Linijka().Krawedzie && !g->Dodatkowe().Odczyt());
        QVERIFY(!g->Pozycja("PunktA1")->isVisible());
        // With the readout on of its own, the edges going leave it.
        QTest::keyClick(g.get(), Qt::Key_K);
        QTest::keyClick(g.get(), Qt::Key_E);
        QTest::keyClick(g.get(), Qt::Key_E);
        QVERIFY(g->OdczytKursora() && g->Dodatkowe().Odczyt());
        QTest::keyClick(g.get(), Qt::Key_K);
        QVERIFY(!g->Dodatkowe().Odczyt());
        QTest::keyClick(g.get(), Qt::Key_E);
        g->FormClose();
        QVERIFY(Plik().contains("Krawedzie=1"));
        QVERIFY(!Plik().contains("TolerancjaKrawedzi"));
    }

    // Ctrl+C is the readout's while it is on, the magnifier showing or not; the magnifier's
    // colour otherwise.
    void copyKeyBelongsToTheReadoutFirst() {
        auto g = Create("[Cfg]\nX=100\nY=100\nOdczytKursora=1\nLupa=1\n");
        g->show();
        QTRY_VERIFY(g->Lupka() && g->Lupka()->isVisible());
        QCursor::setPos(150, 20);
        QTRY_COMPARE(g->TekstOdczytu(), QString("50 px"));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(g.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("50 px"));
        QTest::keyClick(g.get(), Qt::Key_K);  // the readout off: the magnifier's turn
        QVERIFY(!g->OdczytKursora() && g->Lupka()->isVisible());
        QTest::keyClick(g.get(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(QGuiApplication::clipboard()->text().startsWith(u'#'),
                 qPrintable(QGuiApplication::clipboard()->text()));
    }

    // The millimetres' entry says, as it opens, what they are counted from (no X server
    // here: no monitor's size, so the file's override or 96), its accelerator kept.
    void millimetresEntrySaysWhatItCounts_data() {
        QTest::addColumn<QByteArray>("cfg");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("untouched") << QByteArray() << QString("&Milimetry (96 ppi)");
        QTest::newRow("PikseliNaCal")
            << QByteArray("PikseliNaCal=120\n") << QString("&Milimetry (Cfg.ini: 120 ppi)");
    }
    void millimetresEntrySaysWhatItCounts() {
        QFETCH(QByteArray, cfg);
        QFETCH(QString, tekst);
        auto g = Create("[Cfg]\n" + cfg);
        QMenu* jednostka = g->Menu()->findChild<QMenu*>("Jednostka1");
        QVERIFY(jednostka);
        emit jednostka->aboutToShow();
        QCOMPARE(g->Pozycja("Milimetry1")->text(), tekst);
    }

    // While the readout is on its keys' commands are in the menu too, and, chosen there, act
    // where the pointer was as the menu opened (where the right button was pressed), not on
    // the menu's entry; off, they are hidden.
    void readoutCommandsActWhereTheMenuOpened() {
        auto g = Create("[Cfg]\nX=100\nY=100\nOdczytKursora=1\n");
        g->show();
        QMenu* dodatki = g->Menu()->findChild<QMenu*>("Dodatki1");
        QVERIFY(dodatki);
        QCursor::setPos(150, 20);
        QTRY_COMPARE(g->TekstOdczytu(), QString("50 px"));
        emit g->Menu()->aboutToShow();
        emit dodatki->aboutToShow();
        for (const char* nazwa : {"PunktA1", "BezPunktuA1", "KopiujOdczyt1"})
            QVERIFY2(g->Pozycja(nazwa)->isVisible(), nazwa);
        QVERIFY(!g->Pozycja("BezPunktuA1")->isEnabled());  // no point A yet
        QCursor::setPos(300, 300);                         // onto the menu's entry
        QTRY_COMPARE(g->Kursor().Pozycja(), QPoint(300, 300));
        QGuiApplication::clipboard()->clear();
        g->Pozycja("KopiujOdczyt1")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("50 px"));
        g->Pozycja("PunktA1")->trigger();
        QVERIFY(g->PunktA());
        QCOMPARE(*g->Model().PunktA(), QPoint(150, 20));
        emit dodatki->aboutToShow();
        QVERIFY(g->Pozycja("BezPunktuA1")->isEnabled());
        g->Pozycja("BezPunktuA1")->trigger();
        QVERIFY(!g->PunktA());
        QTest::keyClick(g.get(), Qt::Key_K);  // the readout off: its commands go
        emit dodatki->aboutToShow();
        for (const char* nazwa : {"PunktA1", "BezPunktuA1", "KopiujOdczyt1"})
            QVERIFY2(!g->Pozycja(nazwa)->isVisible(), nazwa);
    }

    // An addition exists only while it is on: a ruler nobody gave one has none and follows
    // no pointer; turned off, each is gone with what it did (the pointer let go, the
    // magnifier's window gone, the window opaque again).
    void additionsExistOnlyWhileOn_data() {
        QTest::addColumn<QByteArray>("cfg");
        QTest::addColumn<bool>("kursor");  // it follows the pointer while on
        QTest::addColumn<Operacja>("wylacz");
        // clang-format off
        QTest::newRow("readout") << QByteArray("OdczytKursora=1") << true << Operacja([](TGlowna& g) { QTest::keyClick(&g, Qt::Key_K); });
        QTest::newRow("opacity") << QByteArray("Nieprzezroczystosc=50") << false << Operacja([](TGlowna& g) { g.UstawNieprzezroczystosc(100); });
        QTest::newRow("clicks through") << QByteArray("PrzenikanieKlikniec=1") << false << Operacja([](TGlowna& g) { g.UstawPrzenikanie(false); });
        QTest::newRow("magnifier") << QByteArray("Lupa=1") << true << Operacja([](TGlowna& g) { QTest::keyClick(&g, Qt::Key_L); });
        // clang-format on
    }

    void additionsExistOnlyWhileOn() {
        QFETCH(QByteArray, cfg);
        QFETCH(bool, kursor);
        QFETCH(Operacja, wylacz);
        auto g = Create("[Cfg]\nX=100\nY=100\n");
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        QVERIFY(g->Dodatkowe().Puste() && !g->Kursor().Dziala() && !g->Lupka());
        QVERIFY(g->close());

        g = Create("[Cfg]\nX=100\nY=100\n" + cfg + "\n");
        QVERIFY(!g->Dodatkowe().Puste());
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        // The magnifier hears of the pointer from the ruler's tracker once its window shows.
        QTRY_COMPARE(g->Kursor().Dziala(), kursor);
        wylacz(*g);
        QVERIFY(g->Dodatkowe().Puste());
        QVERIFY(!g->Kursor().Dziala() && !g->Lupka() && !g->PunktA());
        QCOMPARE(g->windowOpacity(), 1.0);
        // The magnifier's window is gone, not hidden.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(w->objectName() != "Lupa", "a magnifier's window is left");
    }

    // The additions' keys are written once changed, kept as the file has them otherwise (an
    // unknown unit too), and a file without them gets none.
    void readoutKeysInTheFile() {
        auto g = Create(QByteArray());
        g->show();
        QVERIFY(g->close());
        QFile f(Path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray untouched = f.readAll();
        f.close();
        for (const char* key :
             {"OdczytKursora", "JednostkaOdczytu", "PikseliNaCal", "KolorOdczytu"})
            QVERIFY2(!untouched.contains(key), key);

        g = Create("[Cfg]\r\nJednostkaOdczytu=7\r\nKolorOdczytu=255\r\n");
        QVERIFY(g->Pozycja("Pikseleekranu1")->isChecked());
        g->show();
        g->Pozycja("Odczytkursora1")->trigger();
        QVERIFY(g->close());
        const TIniFile ini(Path());
        QCOMPARE(ini.ReadString("Cfg", "OdczytKursora", ""), QString("1"));
        QCOMPARE(ini.ReadString("Cfg", "JednostkaOdczytu", ""), QString("7"));
        QCOMPARE(ini.ReadString("Cfg", "KolorOdczytu", ""), QString("255"));
        QCOMPARE(ini.ReadString("Cfg", "PikseliNaCal", "none"), QString("none"));
    }

    // The additions' operations do their whole job: the window, the marks, the magnifier.
    void additionsDoTheirWholeJob_data() {
        QTest::addColumn<QByteArray>("cfg");
        QTest::addColumn<Operacja>("operacja");
        QTest::addColumn<int>("procent");
        QTest::addColumn<QStringList>("znaczniki");
        QTest::addColumn<bool>("lupa");  // the magnifier's window shows
        // clang-format off
        QTest::newRow("untouched") << QByteArray() << Operacja([](TGlowna&) {}) << 100 << QStringList{"Nieprzezroczystosc100"} << false;
        QTest::newRow("75 %") << QByteArray() << Operacja([](TGlowna& g) { g.UstawNieprzezroczystosc(75); }) << 75 << QStringList{"Nieprzezroczystosc75"} << false;
        QTest::newRow("between steps: no mark") << QByteArray() << Operacja([](TGlowna& g) { g.UstawNieprzezroczystosc(60); }) << 60 << QStringList{} << false;
        QTest::newRow("too low: the least") << QByteArray() << Operacja([](TGlowna& g) { g.UstawNieprzezroczystosc(0); }) << 25 << QStringList{"Nieprzezroczystosc25"} << false;
        QTest::newRow("loaded") << QByteArray("[Cfg]\nNieprzezroczystosc=50\nLupa=1\nPrzenikanieKlikniec=1\n") << Operacja([](TGlowna&) {}) << 50 << QStringList{"Nieprzezroczystosc50", "PrzenikanieKlikniec1", "Lupa1"} << true;
        QTest::newRow("clicks through") << QByteArray() << Operacja([](TGlowna& g) { g.UstawPrzenikanie(true); }) << 100 << QStringList{"Nieprzezroczystosc100", "PrzenikanieKlikniec1"} << false;
        QTest::newRow("magnifier") << QByteArray() << Operacja([](TGlowna& g) { g.UstawLupe(true); }) << 100 << QStringList{"Nieprzezroczystosc100", "Lupa1"} << true;
        QTest::newRow("magnifier off") << QByteArray("[Cfg]\nLupa=1\n") << Operacja([](TGlowna& g) { g.Pozycja("Lupa1")->trigger(); }) << 100 << QStringList{"Nieprzezroczystosc100"} << false;
        QTest::newRow("key L") << QByteArray() << Operacja([](TGlowna& g) { QTest::keyClick(&g, Qt::Key_L); }) << 100 << QStringList{"Nieprzezroczystosc100", "Lupa1"} << true;
        QTest::newRow("key P without a compositor") << QByteArray() << Operacja([](TGlowna& g) { QTest::keyClick(&g, Qt::Key_P); }) << 100 << QStringList{"Nieprzezroczystosc100"} << false;
        // clang-format on
    }

    void additionsDoTheirWholeJob() {
        QFETCH(QByteArray, cfg);
        QFETCH(Operacja, operacja);
        QFETCH(int, procent);
        QFETCH(QStringList, znaczniki);
        QFETCH(bool, lupa);
        auto g = Create(cfg);
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        const QRect before = g->geometry();
        operacja(*g);
        QCOMPARE(g->Nieprzezroczystosc(), procent);
        // A widget keeps its opacity in 8 bits.
        QVERIFY(qAbs(g->windowOpacity() - procent / 100.0) < 1.0 / 255);
        QStringList zaznaczone;
        for (QAction* a : g->Menu()->findChildren<QAction*>())
            if (a->isChecked() &&
                (a->objectName().startsWith("Nieprzezroczystosc") ||
                 a->objectName() == "PrzenikanieKlikniec1" || a->objectName() == "Lupa1"))
                zaznaczone << a->objectName();
        QCOMPARE(zaznaczone, znaczniki);
        // A stored magnifier shows once the ruler has painted.
        QTRY_COMPARE(g->Lupka() && g->Lupka()->isVisible(), lupa);
        if (lupa) {
            // Beside the ruler, not over it.
            QVERIFY(!g->Lupka()->geometry().intersects(g->geometry()));
            QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(g->Lupka()->geometry()));
        }
        QCOMPARE(g->geometry(), before);  // none of them moves or sizes the ruler
        // Saved as held, and only what differs from the defaults (or was in the file).
        QVERIFY(g->close());
        const TIniFile ini(Path());
        QCOMPARE(ini.ReadString("Cfg", "Nieprzezroczystosc", "-"),
                 procent == 100 && !cfg.contains("Nieprzezroczystosc") ? QString("-")
                                                                       : QString::number(procent));
        QCOMPARE(ini.ReadString("Cfg", "Lupa", "-"), znaczniki.contains("Lupa1") ? QString("1")
                                                     : cfg.contains("Lupa")      ? QString("0")
                                                                                 : QString("-"));
    }
};

QTEST_MAIN(TestGlowna)
#include "tst_glowna.moc"
