// The appearance settings dialog: loading, applying and saving the ruler's appearance, the
// start-up fallback for unusable fields, the buttons, the colour and font dialogs (through
// their hooks), typing and pasting limits, and the window itself.
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>

#include "dialogs/Konfiguracyjny.h"
#include "platform/Srodowisko.h"
#include "platform/TekstLiczba.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/Glowny.h"
#include "settings/IniFile.h"
#include "support/MenuPola.h"
#include "support/Pulpit.h"
#include "support/ZapisKluczy.h"

namespace {

QString Fixture(const QString& name) {
    return QStringLiteral(ZM_FIXTURES "/konfig/") + name;
}

QByteArray Zawartosc(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QList<int> Pola(const TGlowna* g) {
    return {g->Stan().FOdleglosc1, g->Stan().FOdleglosc2, g->Stan().FDlugosc1, g->Stan().FDlugosc2,
            g->Stan().FOdlegloscLiczb};
}

QList<int> Kolory(const TGlowna* g) {
    return {g->Stan().Wyglad.Kolor1, g->Stan().Wyglad.Kolor2, g->Stan().Wyglad.KolorLiczb,
            g->Stan().Wyglad.KolorTla, g->Stan().Wyglad.KolorRamki};
}

QList<QLineEdit*> Edycje(const TKonfig* k) {
    return {k->Odleglosc1, k->Odleglosc2, k->Dlugosc1, k->Dlugosc2, k->OdlegloscLiczb};
}

QStringList Teksty(const TKonfig* k) {
    QStringList out;
    for (const QLineEdit* e : Edycje(k)) out << e->text();
    return out;
}

QList<int> KoloryPaneli(const TKonfig* k) {
    return {k->Kolor1->kolor(), k->Kolor2->kolor(), k->KolorLiczb->kolor(), k->KolorTla->kolor(),
            k->KolorRamki->kolor()};
}

}  // namespace

class TstKonfig : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> FKatalog;
    QString FSciezka;
    QStringList FKomunikaty;

    // The ruler and the dialog as the program creates them, from a fixture or no file, and
    // the dialog's controls as its first showing makes them.
    void Start(const QString& fixture = {}) {
        if (!fixture.isEmpty()) QVERIFY(QFile::copy(Fixture(fixture), FSciezka));
        Glowna->FormCreate();
        Konfig->FormCreate();
        Konfig->Zbuduj();
    }

private slots:
    void init() {
        FKatalog = std::make_unique<QTemporaryDir>();
        QVERIFY(FKatalog->isValid());
        FSciezka = FKatalog->filePath(QStringLiteral("Cfg.ini"));
        FKomunikaty.clear();
        UstawObslugeKomunikatow(
            [this](const QString&, const QString& text) { FKomunikaty << text; });
        Glowna = new TGlowna(FSciezka);
        Konfig = new TKonfig(Glowna->Model(), Glowna);
    }

    void cleanup() {
        delete Glowna;  // the dialog goes with it
        QVERIFY(Glowna == nullptr);
        QVERIFY(Konfig == nullptr);
        UstawObslugeKomunikatow({});
        FKatalog.reset();
    }

    // --- Zastosuj: all or nothing ----------------------------------------------------------

    void zastosujIsAllOrNothing_data() {
        QTest::addColumn<QStringList>("teksty");
        QTest::addColumn<QList<int>>("wynik");  // empty: refused
        QTest::addColumn<QString>("blad");

        // clang-format off
        QTest::newRow("valid") << QStringList{"3", "12", "5", "9", "40"} << QList<int>{3, 12, 5, 9, 40} << QString();
        QTest::newRow("leading zeros") << QStringList{"007", "10", "7", "15", "20"} << QList<int>{7, 10, 7, 15, 20} << QString();
        QTest::newRow("hex with $") << QStringList{"$10", "10", "7", "15", "20"} << QList<int>{16, 10, 7, 15, 20} << QString();
        QTest::newRow("four digits from the file") << QStringList{"2", "1000", "7", "15", "20"} << QList<int>{2, 1000, 7, 15, 20} << QString();
        QTest::newRow("negatives are valid") << QStringList{"-4", "10", "-7", "15", "-20"} << QList<int>{-4, 10, -7, 15, -20} << QString();
        QTest::newRow("0 length is valid") << QStringList{"2", "10", "0", "0", "20"} << QList<int>{2, 10, 0, 0, 20} << QString();
        QTest::newRow("leading blank") << QStringList{" 5", "10", "7", "15", "20"} << QList<int>{5, 10, 7, 15, 20} << QString();
        QTest::newRow("empty") << QStringList{"3", "12", "5", "", "40"} << QList<int>{} << QStringLiteral("'' is not a valid integer value");
        QTest::newRow("pasted letters, last field") << QStringList{"3", "12", "5", "9", "a1b"} << QList<int>{} << QStringLiteral("'a1b' is not a valid integer value");
        QTest::newRow("0 fine spacing") << QStringList{"0", "12", "5", "9", "40"} << QList<int>{} << QStringLiteral("Odległość między działkami (Pierwsza) nie może być równa 0");
        QTest::newRow("00 coarse spacing") << QStringList{"3", "00", "5", "9", "40"} << QList<int>{} << QStringLiteral("Odległość między działkami (Druga) nie może być równa 0");
        QTest::newRow("$0 number spacing") << QStringList{"3", "12", "5", "9", "$0"} << QList<int>{} << QStringLiteral("Odległość między liczbami nie może być równa 0");
        QTest::newRow("bad text reported before a zero") << QStringList{"0", "12", "5", "x", "40"} << QList<int>{} << QStringLiteral("'x' is not a valid integer value");
        // clang-format on
    }

    void zastosujIsAllOrNothing() {
        QFETCH(QStringList, teksty);
        QFETCH(QList<int>, wynik);
        QFETCH(QString, blad);
        Start();
        const QList<int> starePola = Pola(Glowna);
        const QList<int> stareKolory = Kolory(Glowna);
        QCOMPARE(starePola, (QList<int>{2, 10, 7, 15, 20}));

        // Change every holder, the colours and the font too.
        const QList<int> noweKolory{clRed, clBlue, clMaroon, clWhite, 0x00FF00};
        const QList<TPanelKoloru*> panele{Konfig->Kolor1, Konfig->Kolor2, Konfig->KolorLiczb,
                                          Konfig->KolorTla, Konfig->KolorRamki};
        for (int i = 0; i < 5; ++i) panele[i]->setKolor(noweKolory[i]);
        Konfig->WybierzCzcionke = [](const QFont&) -> std::optional<QFont> {
            return QFont(QStringLiteral("Liberation Sans"), 18);
        };
        Konfig->CzcionkaClick();
        for (int i = 0; i < 5; ++i) Edycje(Konfig)[i]->setText(teksty[i]);
        Konfig->CzytajWidok();

        QString komunikat;
        try {
            Konfig->Zastosuj();
        } catch (const Exception& e) {
            komunikat = e.Message();
        }
        QCOMPARE(komunikat, blad);
        // Refused: the ruler as it was; applied: everything.
        const bool zastosowane = !wynik.isEmpty();
        QCOMPARE(Pola(Glowna), zastosowane ? wynik : starePola);
        QCOMPARE(Kolory(Glowna), zastosowane ? noweKolory : stareKolory);
        QCOMPARE(Glowna->CanvasFontName(), zastosowane ? QStringLiteral("Liberation Sans")
                                                       : QStringLiteral("Times New Roman"));
        QCOMPARE(Glowna->CanvasFontHeight(), zastosowane ? Konfig->CzcionkaHeight() : 12);
        // The holders keep what was typed either way.
        QCOMPARE(Teksty(Konfig), teksty);
    }

    // One look at the values finds every field that cannot be applied, in the fields' order,
    // without throwing.
    void validatorListsEveryBadField_data() {
        QTest::addColumn<QStringList>("teksty");
        QTest::addColumn<QStringList>("bledy");  // "field: message"
        // clang-format off
        QTest::newRow("all usable") << QStringList{"2", "10", "7", "15", "20"} << QStringList{};
        QTest::newRow("lengths of 0 are usable") << QStringList{"1", "1", "0", "0", "1"} << QStringList{};
        QTest::newRow("every kind") << QStringList{"", "0", "x", "-3", "$0"} << QStringList{"0: '' is not a valid integer value", "1: Odległość między działkami (Druga) nie może być równa 0", "2: 'x' is not a valid integer value", "4: Odległość między liczbami nie może być równa 0"};
        // clang-format on
    }

    void validatorListsEveryBadField() {
        QFETCH(QStringList, teksty);
        QFETCH(QStringList, bledy);
        UstawieniaWygladu w = Konfig->Wartosci();
        w.Odleglosc1 = teksty[0];
        w.Odleglosc2 = teksty[1];
        w.Dlugosc1 = teksty[2];
        w.Dlugosc2 = teksty[3];
        w.OdlegloscLiczb = teksty[4];
        QStringList znalezione;
        for (const TKonfig::BladPola& b : TKonfig::Bledy(w))
            znalezione << QStringLiteral("%1: %2").arg(b.Pole).arg(b.Komunikat);
        QCOMPARE(znalezione, bledy);
    }

    // --- start-up from Cfg.ini ---------------------------------------------------------------

    void startup_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("teksty");
        QTest::addColumn<QList<int>>("pola");
        QTest::addColumn<QString>("raport");  // the one report, empty for none
        QTest::addColumn<QString>("twarz");
        QTest::addColumn<int>("wysokosc");
        QTest::addColumn<int>("kolorTla");

        // clang-format off
        QTest::newRow("no file") << QString() << QStringList{"2", "10", "7", "15", "20"} << QList<int>{2, 10, 7, 15, 20} << QString() << QStringLiteral("Times New Roman") << 12 << int(clJasnozolty);
        QTest::newRow("Odleglosc2=5") << QStringLiteral("odleglosc2_5.ini") << QStringList{"2", "5", "7", "15", "20"} << QList<int>{2, 5, 7, 15, 20} << QString() << QStringLiteral("Times New Roman") << 12 << int(clJasnozolty);
        QTest::newRow("texts as stored, values converted") << QStringLiteral("nietypowe.ini") << QStringList{"007", "-3", "0", "-7", "$10"} << QList<int>{7, -3, 0, -7, 16} << QString() << QStringLiteral("Times New Roman") << 12 << int(clJasnozolty);
        QTest::newRow("bad text: that field defaults, the rest applied") << QStringLiteral("zly_tekst.ini") << QStringList{"2", "5", "9", "$10", "1000"} << QList<int>{2, 5, 9, 16, 1000} << QStringLiteral("'abc' is not a valid integer value.") << QStringLiteral("Arial") << -15 << int(clRed);
        QTest::newRow("three bad fields, one report") << QStringLiteral("wiele_bledow.ini") << QStringList{"2", "10", "7", "15", "20"} << QList<int>{2, 10, 7, 15, 20} << QStringLiteral("'' is not a valid integer value.\n'x' is not a valid integer value.\nOdległość między liczbami nie może być równa 0.") << QStringLiteral("Times New Roman") << 12 << int(clJasnozolty);
        QTest::newRow("empty CzcionkaName keeps the face") << QStringLiteral("pusta_czcionka.ini") << QStringList{"2", "10", "7", "15", "20"} << QList<int>{2, 10, 7, 15, 20} << QString() << QStringLiteral("Times New Roman") << 20 << int(clJasnozolty);
        QTest::newRow("face cut to 31 characters") << QStringLiteral("dluga_czcionka.ini") << QStringList{"2", "10", "7", "15", "20"} << QList<int>{2, 10, 7, 15, 20} << QString() << QStringLiteral("Abcdefghij Klmnopqrst Uvwxyz 01") << -13 << int(clJasnozolty);
        // clang-format on
    }

    void startup() {
        QFETCH(QString, fixture);
        QFETCH(QStringList, teksty);
        QFETCH(QList<int>, pola);
        QFETCH(QString, raport);
        QFETCH(QString, twarz);
        QFETCH(int, wysokosc);
        QFETCH(int, kolorTla);

        Start(fixture);
        const QByteArray przed = Zawartosc(FSciezka);
        QCOMPARE(Teksty(Konfig), teksty);
        QCOMPARE(Pola(Glowna), pola);
        QCOMPARE(FKomunikaty, raport.isEmpty() ? QStringList() : QStringList{raport});
        QCOMPARE(Konfig->CzcionkaName(), twarz);
        QCOMPARE(Konfig->CzcionkaHeight(), wysokosc);
        QCOMPARE(Glowna->CanvasFontName(), twarz);
        QCOMPARE(Glowna->CanvasFontHeight(), wysokosc);
        QCOMPARE(Glowna->Stan().Wyglad.KolorTla, kolorTla);
        QCOMPARE(Konfig->KolorTla->kolor(), kolorTla);
        // Start-up never writes the file, not even to mend it.
        QCOMPARE(Zawartosc(FSciezka), przed);
        QCOMPARE(QFileInfo::exists(FSciezka), !fixture.isEmpty());
    }

    // Start-up makes no controls: the values are held, applied, and the first showing puts
    // them into the controls it makes.
    void controlsMadeAtTheFirstShowing() {
        QVERIFY(QFile::copy(Fixture(QStringLiteral("zly_tekst.ini")), FSciezka));
        Glowna->FormCreate();
        Konfig->FormCreate();
        QVERIFY(Konfig->findChildren<QWidget*>().isEmpty());
        QVERIFY(!Konfig->Odleglosc1);
        // The values are held all the same.
        QCOMPARE(Konfig->Wartosci().Odleglosc2, QStringLiteral("5"));
        QCOMPARE(Konfig->Wartosci().Dlugosc2, QStringLiteral("$10"));
        const QList<int> applied = Pola(Glowna);
        const QStringList reports = FKomunikaty;
        QCOMPARE(reports.size(), 1);  // the unusable field, reported once

        Konfig->show();
        QVERIFY(Konfig->Odleglosc1);
        QCOMPARE(Konfig->windowTitle(), QStringLiteral("Konfiguracja"));
        QCOMPARE(Konfig->size(), QSize(305, 264));
        // The controls show the texts as held: the file's, the unusable one at its default.
        QCOMPARE(applied, (QList<int>{2, 5, 9, 16, 1000}));
        QCOMPARE(Teksty(Konfig), (QStringList{"2", "5", "9", "$10", "1000"}));
        QCOMPARE(Konfig->KolorTla->kolor(), Glowna->Stan().Wyglad.KolorTla);
        QCOMPARE(FKomunikaty, reports);
        Konfig->Anuluj->click();
        QVERIFY(!Konfig->isVisible());
    }

    // --- OK ------------------------------------------------------------------------------------

    void okSavesAppliesAndRepaints() {
        Start();
        Glowna->resize(250, 40);
        Konfig->show();
        Konfig->Odleglosc2->selectAll();
        QTest::keyClicks(Konfig->Odleglosc2, QStringLiteral("5"));
        QCOMPARE(Konfig->Odleglosc2->text(), QStringLiteral("5"));
        const int odswiezenia = Glowna->LicznikOdswiezen();

        Konfig->OK->click();

        QVERIFY(FKomunikaty.isEmpty());
        QVERIFY(!Konfig->isVisible());
        QVERIFY(Zawartosc(FSciezka).contains("Odleglosc2=5\r\n"));
        const TIniFile ini(FSciezka);
        QCOMPARE(ini.ReadString("Cfg", "Odleglosc1", "?"), QStringLiteral("2"));
        QCOMPARE(ini.ReadString("Cfg", "CzcionkaName", "?"), QStringLiteral("Times New Roman"));
        QCOMPARE(ini.ReadInteger("Cfg", "KolorTla", 0), clJasnozolty);
        QCOMPARE(Glowna->Stan().FOdleglosc2, 5);
        QVERIFY(Glowna->LicznikOdswiezen() > odswiezenia);
        // Coarse ticks (15 long) now stand every 5 pixels, below the fine ones' 7.
        const QImage obraz = Glowna->grab().toImage();
        const QColor czarny = KolorRGB(clBlack);
        const QColor tlo = KolorRGB(clJasnozolty);
        for (int x : {5, 15, 25, 35}) QCOMPARE(obraz.pixelColor(x, 10), czarny);
        for (int x : {4, 6, 16}) QCOMPARE(obraz.pixelColor(x, 10), tlo);
    }

    // The dialog's save writes its twelve keys of the table, and no other, each in the form
    // the table gives it: texts as typed, colours (a system colour included) as integers.
    void okWritesTheDialogsKeysInTheirEncodings() {
        Start();
        Konfig->show();
        Konfig->Odleglosc1->setText(QStringLiteral("007"));
        Konfig->KolorTla->setKolor(clBtnFace);
        Konfig->OK->click();
        QVERIFY(FKomunikaty.isEmpty());
        const QByteArray plik = Zawartosc(FSciezka);
        QCOMPARE(ZapisWedlugTabeli(plik, Wlasciciel::Wyglad), QString());
        QVERIFY(plik.contains("\r\nOdleglosc1=007\r\n"));
        QVERIFY(plik.contains("\r\nKolorTla=-2147483633\r\n"));
    }

    void okRefusesBadField_data() {
        QTest::addColumn<int>("pole");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("komunikat");
        // clang-format off
        QTest::newRow("letters") << 4 << QStringLiteral("ab") << QStringLiteral("'ab' is not a valid integer value.");
        QTest::newRow("empty") << 2 << QString() << QStringLiteral("'' is not a valid integer value.");
        QTest::newRow("zero coarse spacing") << 1 << QStringLiteral("0") << QStringLiteral("Odległość między działkami (Druga) nie może być równa 0.");
        // clang-format on
    }

    void okRefusesBadField() {
        QFETCH(int, pole);
        QFETCH(QString, tekst);
        QFETCH(QString, komunikat);
        Start(QStringLiteral("pelny.ini"));
        const QByteArray przed = Zawartosc(FSciezka);
        const QList<int> stare = Pola(Glowna);
        Konfig->show();
        Konfig->KolorTla->setKolor(clRed);
        Edycje(Konfig)[pole]->setText(tekst);

        Konfig->OK->click();

        QCOMPARE(FKomunikaty, QStringList{komunikat});
        QVERIFY(Konfig->isVisible());
        QCOMPARE(Zawartosc(FSciezka), przed);
        QCOMPARE(Pola(Glowna), stare);
        QCOMPARE(Glowna->Stan().Wyglad.KolorTla, TColor(0x8000000Fu));
    }

    void refusedWriteKeepsDialogOpen_data() {
        QTest::addColumn<bool>("domyslne");
        QTest::newRow("OK button") << false;
        QTest::newRow("Domyślne button") << true;
    }

    void refusedWriteKeepsDialogOpen() {
        QFETCH(bool, domyslne);
        // A folder in the file's place: reads give defaults, writes are refused.
        QVERIFY(QDir().mkdir(FSciezka));
        Start();
        Konfig->show();
        Konfig->Odleglosc1->setText(QStringLiteral("4"));
        (domyslne ? Konfig->Domyslne : Konfig->OK)->click();
        QCOMPARE(FKomunikaty.size(), 1);
        QVERIFY2(FKomunikaty[0].startsWith(QStringLiteral("Unable to write to ")),
                 qPrintable(FKomunikaty[0]));
        QVERIFY(Konfig->isVisible());
        QCOMPARE(Glowna->Stan().FOdleglosc1, 2);  // nothing applied after the failed save
    }

    // --- Anuluj --------------------------------------------------------------------------------

    void colourThenAnuluj_data() {
        QTest::addColumn<int>("panel");
        for (int i = 0; i < 5; ++i) QTest::addRow("panel %d", i) << i;
    }

    void colourThenAnuluj() {
        QFETCH(int, panel);
        Start(QStringLiteral("pelny.ini"));
        const QList<int> zPliku = KoloryPaneli(Konfig);
        const QList<int> linijka = Kolory(Glowna);
        QCOMPARE(linijka, zPliku);
        QList<QColor> starty;
        Konfig->WybierzKolor = [&](const QColor& start) -> std::optional<QColor> {
            starty << start;
            return QColor(1, 2, 3);
        };
        const QList<TPanelKoloru*> panele{Konfig->Kolor1, Konfig->Kolor2, Konfig->KolorLiczb,
                                          Konfig->KolorTla, Konfig->KolorRamki};
        Konfig->show();
        QTest::mouseClick(panele[panel], Qt::LeftButton);
        // The dialog opened at the panel's colour (a system colour resolved).
        QCOMPARE(starty, QList<QColor>{KolorRGB(zPliku[panel])});
        QCOMPARE(KoloryPaneli(Konfig)[panel], ColorFromRGB(QColor(1, 2, 3)));
        QCOMPARE(Kolory(Glowna), linijka);

        Konfig->Anuluj->click();
        QVERIFY(!Konfig->isVisible());
        QCOMPARE(KoloryPaneli(Konfig), zPliku);
        QCOMPARE(Kolory(Glowna), linijka);
    }

    // "Anuluj" takes the ruler's appearance again, also after a start-up that set an unusable
    // field of the file aside: the next showing shows what the ruler draws.
    void anulujShowsWhatTheRulerDraws() {
        Start(QStringLiteral("zly_tekst.ini"));
        FKomunikaty.clear();
        const UstawieniaWygladu model = Glowna->Model().Wyglad();
        Konfig->show();
        Konfig->Odleglosc1->setText(QStringLiteral("9"));
        Konfig->KolorTla->setKolor(clBlue);
        Konfig->Anuluj->click();
        QCOMPARE(Glowna->Model().Wyglad(), model);
        Konfig->show();
        QCOMPARE(Teksty(Konfig), (QStringList{"2", "5", "9", "$10", "1000"}));
        QCOMPARE(Konfig->KolorTla->kolor(), Glowna->Stan().Wyglad.KolorTla);
        QCOMPARE(Konfig->Wartosci(), model);
        Konfig->Anuluj->click();
    }

    // Every appearance key the dialog edits directly has its control, named as its key, and
    // through "OK" reaches the ruler's model, what the ruler draws, and Cfg.ini: a number
    // field by typing, a colour panel by a click and the colour dialog. Walks the key table,
    // so a new key without its control, its row in the dialog or its way to the painter fails
    // here. (The font's keys go through the font dialog, tested below.)
    void everyAppearanceKeyReachesRulerAndFile() {
        for (const KluczUstawien& k : klucz::Wszystkie) {
            if (k.Kto != Wlasciciel::Wyglad || &k == &klucz::CzcionkaName ||
                &k == &klucz::CzcionkaHeight)
                continue;
            const QString nazwa = QString::fromLatin1(k.Nazwa);
            delete Glowna;
            QFile::remove(FSciezka);
            Glowna = new TGlowna(FSciezka);
            Konfig = new TKonfig(Glowna->Model(), Glowna);
            Start();
            Konfig->show();
            const StanLinijki przed = Glowna->Stan();
            const bool liczba = k.Kod == Kodowanie::Tekst;
            const QString wpisany = QStringLiteral("37");
            const TColor wybrany = ColorFromRGB(QColor(1, 2, 3));
            if (liczba) {
                auto* edycja = Konfig->findChild<QLineEdit*>(nazwa);
                QVERIFY2(edycja, k.Nazwa);
                edycja->setText(wpisany);
            } else {
                auto* panel = Konfig->findChild<TPanelKoloru*>(nazwa);
                QVERIFY2(panel, k.Nazwa);
                Konfig->WybierzKolor = [](const QColor&) { return QColor(1, 2, 3); };
                QTest::mouseClick(panel, Qt::LeftButton);
            }
            Konfig->OK->click();
            QVERIFY2(FKomunikaty.isEmpty(), k.Nazwa);
            const TIniFile ini(FSciezka);
            std::visit(
                [&](auto pole) {
                    using P = decltype(pole);
                    if constexpr (std::is_same_v<P, QString UstawieniaWygladu::*>) {
                        QCOMPARE(Glowna->Model().Wyglad().*pole, wpisany);
                        QCOMPARE(ini.ReadString("Cfg", nazwa, "?"), wpisany);
                    } else if constexpr (std::is_same_v<P, qint32 UstawieniaWygladu::*>) {
                        QCOMPARE(Glowna->Model().Wyglad().*pole, wybrany);
                        QCOMPARE(ini.ReadInteger("Cfg", nazwa, 0), wybrany);
                    } else {
                        QFAIL(k.Nazwa);
                    }
                },
                k.Pole);
            // What the ruler draws took the new value: a colour as it is, a number field in
            // exactly one of the painter's numbers.
            const StanLinijki po = Glowna->Stan();
            if (liczba) {
                int zmienione = 0;
                for (const ModelLinijki::PoleRysowane& p : ModelLinijki::PolaRysowane())
                    if (po.*p.Rysowane != przed.*p.Rysowane) {
                        QCOMPARE(po.*p.Rysowane, 37);
                        ++zmienione;
                    }
                QVERIFY2(zmienione == 1, k.Nazwa);
            } else {
                QCOMPARE(po.Wyglad.*std::get<qint32 UstawieniaWygladu::*>(k.Pole), wybrany);
            }
        }
        // And every colour panel of the form shows a key.
        for (const TPanelKoloru* panel : Konfig->findChildren<TPanelKoloru*>()) {
            const QByteArray nazwa = panel->objectName().toLatin1();
            const auto* k = std::find_if(klucz::Wszystkie.begin(), klucz::Wszystkie.end(),
                                         [&](const KluczUstawien& w) { return nazwa == w.Nazwa; });
            QVERIFY2(k != klucz::Wszystkie.end() && k->Kto == Wlasciciel::Wyglad &&
                         k->Kod == Kodowanie::Calkowita && k != &klucz::CzcionkaHeight,
                     nazwa.constData());
        }
    }

    // The dialog applies to the ruler it was given, whatever other ruler there is.
    void dialogAppliesToItsOwnRuler() {
        Start();
        QTemporaryDir inny;
        QVERIFY(inny.isValid());
        const std::unique_ptr<TGlowna> druga(new TGlowna(inny.filePath(QStringLiteral("Cfg.ini"))));
        druga->FormCreate();
        auto* jej = new TKonfig(druga->Model(), druga.get());
        jej->FormCreate();
        const UstawieniaWygladu pierwszej = Glowna->Model().Wyglad();
        jej->show();
        jej->Odleglosc1->setText(QStringLiteral("6"));
        jej->OK->click();
        QVERIFY(FKomunikaty.isEmpty());
        QCOMPARE(druga->Stan().FOdleglosc1, 6);
        QCOMPARE(Glowna->Model().Wyglad(), pierwszej);
        QVERIFY(!QFile::exists(FSciezka));
    }

    void colourDialogCancelledKeepsPanel() {
        Start(QStringLiteral("pelny.ini"));
        Konfig->KolorLiczb->setKolor(0x123456);
        int wywolania = 0;
        Konfig->WybierzKolor = [&](const QColor&) -> std::optional<QColor> {
            ++wywolania;
            return std::nullopt;
        };
        QTest::mouseClick(Konfig->KolorLiczb, Qt::LeftButton);  // a click on the panel
        QCOMPARE(wywolania, 1);
        QCOMPARE(Konfig->KolorLiczb->kolor(), 0x123456);
    }

    void oneColourDialogForAllPanels() {
        Start();
        QColorDialog* d = Konfig->DialogKolor();
        QVERIFY(d);
        QCOMPARE(Konfig->DialogKolor(), d);
        QVERIFY(d->testOption(QColorDialog::DontUseNativeDialog));
        QVERIFY(!d->testOption(QColorDialog::ShowAlphaChannel));
    }

    // Custom colours live for the run only: Qt must not write its own configuration file.
    void customColoursNotSaved() {
        const QString conf = qEnvironmentVariable("XDG_CONFIG_HOME") + "/QtProject.conf";
        QVERIFY(!QFile::exists(conf));
        Start();
        Konfig->DialogKolor();
        QColorDialog::setCustomColor(0, QColor(10, 20, 30));
        delete Glowna;  // destroys the colour dialog, which is when Qt would save
        QCOMPARE(QColorDialog::customColor(0), QColor(10, 20, 30));  // kept for the run
        QVERIFY2(!QFile::exists(conf), qPrintable(conf));
        Glowna = new TGlowna(FSciezka);  // for cleanup
        Konfig = new TKonfig(Glowna->Model(), Glowna);
    }

    // --- font -------------------------------------------------------------------------------

    void fontThenAnulujFallsBack() {
        Start(QStringLiteral("pelny.ini"));
        QFont poczatkowa;
        Konfig->WybierzCzcionke = [&](const QFont& start) -> std::optional<QFont> {
            poczatkowa = start;
            QFont f(QStringLiteral("Liberation Serif"), 20);
            f.setBold(true);
            return f;
        };
        Konfig->show();
        Konfig->Czcionka->click();
        // The font dialog started at the held face (as the font it draws with, where the face
        // is an alias) and height.
        QCOMPARE(poczatkowa.family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
        QCOMPARE(poczatkowa.pointSizeF(), PunktyZWysokosci(QStringLiteral("Arial"), -16, 96));
        QCOMPARE(Konfig->CzcionkaName(), QStringLiteral("Liberation Serif"));
        QCOMPARE(Konfig->CzcionkaHeight(), WysokoscZPunktow(20, 96));
        QCOMPARE(Glowna->CanvasFontName(), QStringLiteral("Arial"));

        Konfig->Anuluj->click();
        QCOMPARE(Konfig->CzcionkaName(), QStringLiteral("Arial"));
        QCOMPARE(Konfig->CzcionkaHeight(), -16);
        QCOMPARE(Glowna->CanvasFontName(), QStringLiteral("Arial"));
        QCOMPARE(Glowna->CanvasFontHeight(), -16);
    }

    // Qt's own font dialog opens on the style the numbers are drawn in: upright, normal weight
    // (for the default face, an alias, and a face set in the file).
    void fontDialogOpensOnTheDrawnStyle_data() {
        QTest::addColumn<QString>("plik");
        QTest::newRow("default") << QString();
        QTest::newRow("Arial, an alias") << QStringLiteral("pelny.ini");
    }
    void fontDialogOpensOnTheDrawnStyle() {
        QFETCH(QString, plik);
        Start(plik);
        const QFont start = Konfig->CzcionkaStartowa();
        QFontDialog dialog;
        dialog.setOption(QFontDialog::DontUseNativeDialog, true);
        dialog.setCurrentFont(start);
        const QFont shown = dialog.currentFont();
        QCOMPARE(shown.family(), start.family());
        QVERIFY2(!shown.italic() && shown.weight() == QFont::Normal, qPrintable(shown.styleName()));
    }

    // The font dialog confirmed as it opened, or with only the size or only the face changed:
    // what was not changed keeps its held name or height (an alias stays an alias, a cell
    // height stays a cell height).
    void fontChoiceKeepsWhatWasNotChanged_data() {
        QTest::addColumn<QString>("rodzina");  // empty: the start's family
        QTest::addColumn<qreal>("punkty");     // 0: the start's size
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<int>("wysokosc");
        // clang-format off
        QTest::newRow("untouched") << QString() << 0.0 << QStringLiteral("Times New Roman") << 12;
        QTest::newRow("size only") << QString() << 20.0 << QStringLiteral("Times New Roman") << -27;
        QTest::newRow("face only") << QStringLiteral("Liberation Sans") << 0.0 << QStringLiteral("Liberation Sans") << 12;
        // clang-format on
    }
    void fontChoiceKeepsWhatWasNotChanged() {
        QFETCH(QString, rodzina);
        QFETCH(qreal, punkty);
        QFETCH(QString, nazwa);
        QFETCH(int, wysokosc);
        Start();
        QFont poczatkowa;
        Konfig->WybierzCzcionke = [&](const QFont& start) -> std::optional<QFont> {
            poczatkowa = start;
            QFont f = start;
            if (!rodzina.isEmpty()) f.setFamily(rodzina);
            if (punkty > 0) f.setPointSizeF(punkty);
            return f;
        };
        Konfig->CzcionkaClick();
        // "Times New Roman" is an alias here: the dialog is shown the font it resolves to.
        QCOMPARE(poczatkowa.family(), QFontInfo(QFont(QStringLiteral("Times New Roman"))).family());
        QVERIFY(QFontDatabase::hasFamily(poczatkowa.family()));
        QCOMPARE(Konfig->CzcionkaName(), nazwa);
        QCOMPARE(Konfig->CzcionkaHeight(), wysokosc);
    }

    void fontCancelledChangesNothing() {
        Start(QStringLiteral("pelny.ini"));
        Konfig->WybierzCzcionke = [](const QFont&) -> std::optional<QFont> { return {}; };
        Konfig->CzcionkaClick();
        QCOMPARE(Konfig->CzcionkaName(), QStringLiteral("Arial"));
        QCOMPARE(Konfig->CzcionkaHeight(), -16);
    }

    void fontThenOkSavesFaceAndHeightOnly() {
        Start();
        Konfig->WybierzCzcionke = [](const QFont&) -> std::optional<QFont> {
            QFont f(QStringLiteral("Liberation Sans"), 14);
            f.setBold(true);
            f.setItalic(true);
            f.setUnderline(true);
            return f;
        };
        Konfig->show();
        Konfig->Czcionka->click();
        const int wysokosc = WysokoscZPunktow(14, Konfig->logicalDpiY());
        QCOMPARE(Konfig->logicalDpiY(), 96);
        QCOMPARE(wysokosc, -19);
        Konfig->OK->click();
        QVERIFY(!Konfig->isVisible());
        const TIniFile ini(FSciezka);
        QCOMPARE(ini.ReadInteger("Cfg", "CzcionkaHeight", 0), wysokosc);
        QCOMPARE(ini.ReadString("Cfg", "CzcionkaName", "?"), QStringLiteral("Liberation Sans"));
        QCOMPARE(Glowna->CanvasFontHeight(), wysokosc);
        QCOMPARE(Glowna->CanvasFontName(), QStringLiteral("Liberation Sans"));
        const QFont canvas = Glowna->CanvasFont();
        QVERIFY(!canvas.bold());
        QVERIFY(!canvas.italic());
        QVERIFY(!canvas.underline());
        QCOMPARE(canvas.pixelSize(), -wysokosc);
    }

    // --- Domyślne ------------------------------------------------------------------------------

    void domyslneRestoresAndSavesEverything() {
        Start(QStringLiteral("pelny.ini"));
        Konfig->show();
        Konfig->Odleglosc1->setText(QStringLiteral("x"));  // a bad field is replaced, not refused
        const int odswiezenia = Glowna->LicznikOdswiezen();
        Konfig->Domyslne->click();
        QVERIFY(FKomunikaty.isEmpty());
        QVERIFY(!Konfig->isVisible());
        QVERIFY(Glowna->LicznikOdswiezen() > odswiezenia);

        const QStringList teksty{"2", "10", "7", "15", "20"};
        const QList<int> kolory{0, 0, 0, clJasnozolty, 0};
        QCOMPARE(Teksty(Konfig), teksty);
        QCOMPARE(KoloryPaneli(Konfig), kolory);
        QCOMPARE(Konfig->CzcionkaName(), QStringLiteral("Times New Roman"));
        QCOMPARE(Konfig->CzcionkaHeight(), 12);
        QCOMPARE(Pola(Glowna), (QList<int>{2, 10, 7, 15, 20}));
        QCOMPARE(Kolory(Glowna), kolory);
        QCOMPARE(Glowna->CanvasFontName(), QStringLiteral("Times New Roman"));
        QCOMPARE(Glowna->CanvasFontHeight(), 12);

        const TIniFile ini(FSciezka);
        const QStringList klucze{"Odleglosc1", "Odleglosc2", "Dlugosc1", "Dlugosc2",
                                 "OdlegloscLiczb"};
        for (int i = 0; i < 5; ++i) QCOMPARE(ini.ReadString("Cfg", klucze[i], "?"), teksty[i]);
        const QStringList kluczeKolorow{"Kolor1", "Kolor2", "KolorLiczb", "KolorTla", "KolorRamki"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(ini.ReadInteger("Cfg", kluczeKolorow[i], -1), kolory[i]);
        QCOMPARE(ini.ReadString("Cfg", "CzcionkaName", "?"), QStringLiteral("Times New Roman"));
        QCOMPARE(ini.ReadInteger("Cfg", "CzcionkaHeight", 0), 12);
        // The ruler's own keys are not the dialog's business.
        QCOMPARE(ini.ReadInteger("Cfg", "X", 0), 10);
        QCOMPARE(ini.ReadBool("Cfg", "Pozioma", true), false);
    }

    // --- typing and pasting ------------------------------------------------------------------

    void typing_data() {
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("wpisane");
        QTest::addColumn<QString>("po");
        // clang-format off
        QTest::newRow("a letter") << "12" << "a" << "12";
        QTest::newRow("a fourth digit") << "123" << "4" << "123";
        QTest::newRow("digits and letters mixed") << "" << "1a2b-3 4" << "123";
        QTest::newRow("sign and hex marks") << "" << "+-$x" << "";
        QTest::newRow("a long number stored in the file") << "1000" << "5" << "1000";
        // clang-format on
    }

    void typing() {
        QFETCH(QString, przed);
        QFETCH(QString, wpisane);
        QFETCH(QString, po);
        Start();
        for (QLineEdit* e : Edycje(Konfig)) {
            e->setText(przed);
            e->end(false);
            QTest::keyClicks(e, wpisane);
            QCOMPARE(e->text(), po);
        }
    }

    void inputMethodText_data() {
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("zlozone");
        QTest::addColumn<QString>("po");
        // clang-format off
        QTest::newRow("a composed letter") << "1" << QStringLiteral("ó") << "1";
        QTest::newRow("digits within the limit") << "1" << "23" << "123";
        QTest::newRow("digits past the limit") << "12" << "34" << "12";
        // clang-format on
    }

    void inputMethodText() {
        QFETCH(QString, przed);
        QFETCH(QString, zlozone);
        QFETCH(QString, po);
        Start();
        QLineEdit* e = Konfig->Odleglosc2;
        e->setText(przed);
        e->end(false);
        QInputMethodEvent ev;
        ev.setCommitString(zlozone);
        QCoreApplication::sendEvent(e, &ev);
        QCOMPARE(e->text(), po);
    }

    void clipboardShortcutsAndBackspace() {
        Start();
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        QLineEdit* e = Konfig->Dlugosc2;
        e->setText(QStringLiteral("1"));
        e->end(false);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);  // discarded
        QCOMPARE(e->text(), QStringLiteral("1"));
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), QString());
        QTest::keyClicks(e, QStringLiteral("789"));
        QCOMPARE(e->text(), QStringLiteral("789"));
    }

    void paste_data() {
        QTest::addColumn<QString>("przed");
        QTest::addColumn<bool>("zaznaczone");
        QTest::addColumn<QString>("schowek");
        QTest::addColumn<QString>("po");
        // clang-format off
        QTest::newRow("letters, cut to three") << "" << false << "abcdef" << "abc";
        QTest::newRow("into two characters") << "12" << false << "abc" << "12a";
        QTest::newRow("full field") << "123" << false << "4" << "123";
        QTest::newRow("over the selection") << "123" << true << "x7654" << "x76";
        QTest::newRow("first line only") << "" << false << "5\n6" << "5";
        // clang-format on
    }

    void paste() {
        QFETCH(QString, przed);
        QFETCH(bool, zaznaczone);
        QFETCH(QString, schowek);
        QFETCH(QString, po);
        Start();
        QGuiApplication::clipboard()->setText(schowek);
        QLineEdit* e = Konfig->OdlegloscLiczb;

        // Shift+Insert.
        e->setText(przed);
        zaznaczone ? e->selectAll() : e->end(false);
        QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(e->text(), po);

        // The edit's own menu.
        e->setText(przed);
        zaznaczone ? e->selectAll() : e->end(false);
        Konfig->show();
        const auto [menu, wklej] = OtworzMenuPola(e);
        QVERIFY(menu && wklej);
        wklej->trigger();
        menu->close();
        QCOMPARE(e->text(), po);
    }

    // --- the window ---------------------------------------------------------------------------

    void windowFrame() {
        Start();
        QCOMPARE(Konfig->windowTitle(), QStringLiteral("Konfiguracja"));
        QCOMPARE(Konfig->size(), QSize(305, 264));
        QCOMPARE(Konfig->minimumSize(), Konfig->maximumSize());
        const Qt::WindowFlags f = Konfig->windowFlags();
        QCOMPARE(f & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(f & Qt::WindowStaysOnTopHint);
        QVERIFY(f & Qt::WindowTitleHint);
        QVERIFY(f & Qt::CustomizeWindowHint);
        QVERIFY(!(f & Qt::WindowCloseButtonHint));
        QVERIFY(!(f & Qt::WindowSystemMenuHint));
        // Only the five edits take the focus, in this order.
        const QList<QLineEdit*> edycje = Edycje(Konfig);
        for (int i = 0; i + 1 < 5; ++i) {
            QWidget* next = edycje[i]->nextInFocusChain();
            while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
            QCOMPARE(next, edycje[i + 1]);
        }
        for (QWidget* w : Konfig->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(w) || w->parent() == nullptr) continue;
            if (qobject_cast<QMenu*>(w)) continue;
            QVERIFY2(w->focusPolicy() == Qt::NoFocus, qPrintable(w->objectName()));
        }
        QCOMPARE(Konfig->Kolor1->parentWidget(), Konfig);
        QCOMPARE(Konfig->Kolor2->parentWidget(), Konfig->GPodzialki);
    }

    // Every caption shows whole with the substitute face, within its box and left of the
    // control beside it.
    void captionsFit_data() {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<int>("prawaGranica");  // in the parent's coordinates
        QTest::newRow("LOdleglosc1") << "LOdleglosc1" << 160;
        QTest::newRow("LDlugosc1") << "LDlugosc1" << 160;
        QTest::newRow("LKolor1") << "LKolor1" << 160;
        QTest::newRow("LPierwsza") << "LPierwsza" << 232;
        QTest::newRow("LDruga") << "LDruga" << 289;
        QTest::newRow("LOdleglosc2") << "LOdleglosc2" << 160;
        QTest::newRow("LCzcionka1") << "LCzcionka1" << 160;
        QTest::newRow("LKolor2") << "LKolor2" << 160;
        QTest::newRow("LKolorTla") << "LKolorTla" << 57;
    }

    void captionsFit() {
        QFETCH(QString, nazwa);
        QFETCH(int, prawaGranica);
        Start();
        auto* l = Konfig->findChild<QLabel*>(nazwa);
        QVERIFY(l);
        QVERIFY(!l->text().isEmpty());
        QVERIFY(l->width() >= l->sizeHint().width());
        QVERIFY2(l->geometry().right() < prawaGranica,
                 qPrintable(QString::number(l->geometry().right())));
    }

    void wrappedAndButtonCaptionsFit() {
        Start();
        auto* ramki = Konfig->findChild<QLabel*>(QStringLiteral("LKolorRamki"));
        QVERIFY(ramki);
        QVERIFY(ramki->heightForWidth(27) <= 26);
        const QFontMetrics fm(Konfig->font());
        for (const QString& w : ramki->text().split(u' '))
            QVERIFY2(fm.horizontalAdvance(w) <= 27, qPrintable(w));
        for (QToolButton* b :
             {Konfig->OK, Konfig->Anuluj, Konfig->Domyslne, Konfig->Pomoc, Konfig->Czcionka})
            QVERIFY2(fm.horizontalAdvance(b->text()) + 4 <= b->width(), qPrintable(b->text()));
        for (TPanelKoloru* p : {Konfig->Kolor1, Konfig->KolorTla})
            QVERIFY(fm.horizontalAdvance(p->text()) + 4 <= p->width());
    }

    void panelShowsItsColour() {
        Start();
        Konfig->KolorTla->setKolor(0x00FF00);
        Konfig->Kolor2->setKolor(clBtnFace);
        const QImage tlo = Konfig->KolorTla->grab().toImage();
        QCOMPARE(tlo.pixelColor(3, 3), QColor(0, 255, 0));
        const QImage face = Konfig->Kolor2->grab().toImage();
        QCOMPARE(face.pixelColor(3, 3), KolorRGB(clBtnFace));
    }

    void placeAndFocusKeptBetweenShowings() {
        Start();
        const QRect ekran = QGuiApplication::primaryScreen()->geometry();
        Konfig->show();
        QVERIFY(QTest::qWaitForWindowExposed(Konfig));
        QVERIFY(qAbs(Konfig->geometry().center().x() - ekran.center().x()) <= 2);
        QVERIFY(qAbs(Konfig->geometry().center().y() - ekran.center().y()) <= 2);
        QCOMPARE(Konfig->focusWidget(), Konfig->Odleglosc1);

        Konfig->Dlugosc2->setFocus(Qt::TabFocusReason);
        QVERIFY(!Konfig->Dlugosc2->hasSelectedText());  // tabbing in selects nothing
        Konfig->move(40, 50);
        Konfig->Anuluj->click();
        QVERIFY(!Konfig->isVisible());
        Konfig->show();
        QVERIFY(QTest::qWaitForWindowExposed(Konfig));
        QCOMPARE(Konfig->pos(), QPoint(40, 50));
        QCOMPARE(Konfig->focusWidget(), Konfig->Dlugosc2);
    }

    void noCancelOrDefaultKey_data() {
        QTest::addColumn<int>("klawisz");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    void noCancelOrDefaultKey() {
        QFETCH(int, klawisz);
        Start();
        Konfig->show();
        QTest::keyClick(Konfig->Odleglosc1, Qt::Key(klawisz));
        QTest::keyClick(Konfig, Qt::Key(klawisz));
        QVERIFY(Konfig->isVisible());
        QVERIFY(!QFile::exists(FSciezka));
    }

    void pomocOpensInfoAndStaysOpen() {
        Start();
        Pulpit otwierane;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &otwierane, "otworz");
        const QString stary = QDir::currentPath();
        QFile info(FKatalog->filePath(QStringLiteral("Info.txt")));
        QVERIFY(info.open(QIODevice::WriteOnly));
        info.close();
        QDir::setCurrent(FKatalog->path());
        Konfig->show();
        Konfig->Pomoc->click();
        QDir::setCurrent(stary);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(otwierane.Adresy.size(), 1);
        QCOMPARE(QFileInfo(otwierane.Adresy[0].toLocalFile()).canonicalFilePath(),
                 QFileInfo(info).canonicalFilePath());
        QVERIFY(Konfig->isVisible());
        QVERIFY(FKomunikaty.isEmpty());
    }
};

int main(int argc, char** argv) {
    // Where Qt would keep its own configuration: it must stay empty.
    QTemporaryDir konfiguracjaQt;
    qputenv("XDG_CONFIG_HOME", konfiguracjaQt.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UstawTytulAplikacji(QStringLiteral("Zmierka"));
    WylaczUstawieniaQt();
    UstawZamiennikiCzcionek();
    TstKonfig test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_konfig.moc"
