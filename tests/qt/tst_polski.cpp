// Qt's own texts in Polish, as the program loads them at start-up whatever the locale: the
// colour and font dialogs, the message boxes' buttons and the edits' menus; and the settings
// dialog's own paste entry, found by Qt's text, still found and still bound by the limit.
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <memory>

#include "dialogs/Dlugosciowy.h"
#include "dialogs/Informacyjny.h"
#include "dialogs/Konfiguracyjny.h"
#include "platform/PolskiQt.h"
#include "platform/Srodowisko.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/Glowny.h"
#include "support/MenuPola.h"

namespace {

// The texts of a widget's labels, group boxes and buttons, for "is this text shown".
QStringList Napisy(const QWidget* w) {
    QStringList out{w->windowTitle()};
    for (const QLabel* l : w->findChildren<QLabel*>()) out << l->text();
    for (const QGroupBox* g : w->findChildren<QGroupBox*>()) out << g->title();
    for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) out << b->text();
    return out;
}

QStringList Pozycje(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) out << a->text().section(u'\t', 0, 0);
    return out;
}

// Every caption of the program's own windows and of the ruler's menu, as made now.
QStringList NapisyProgramu() {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    const std::unique_ptr<TGlowna> glowna(new TGlowna(sciezka));
    auto* konfig = new TKonfig(glowna->Model(), glowna.get());
    konfig->Zbuduj();
    const auto* rozmiar = new TRozmiar(glowna.get());
    const auto* info = new TInfo(glowna.get());
    QStringList out;
    for (const QWidget* w :
         {static_cast<const QWidget*>(konfig), static_cast<const QWidget*>(rozmiar),
          static_cast<const QWidget*>(info)})
        out << Napisy(w);
    for (const QAction* a : glowna->Menu()->findChildren<QAction*>()) out << a->text();
    return out;
}

}  // namespace

class TstPolski : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Whatever the locale: the test runs under C.UTF-8.
        QVERIFY(WczytajPolskiQt(*qApp));
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    }

    // Qt's catalogue is for Qt's texts: the program's own captions stay exactly as they are.
    void ownCaptionsUnchanged() {
        const QStringList polskie = NapisyProgramu();
        QTranslator* tlumacz = qApp->findChild<QTranslator*>();
        QVERIFY(tlumacz);
        QVERIFY(QCoreApplication::removeTranslator(tlumacz));
        const QStringList bez = NapisyProgramu();
        QVERIFY(QCoreApplication::installTranslator(tlumacz));
        QVERIFY(bez.size() > 40);
        QCOMPARE(polskie, bez);
        // Menu entries carry their accelerators' "&".
        const QStringList gole = bez.join(u'\n').remove(u'&').split(u'\n');
        for (const char* t : {"Anuluj", "Konfiguracja", "Długość", "Wyjście", "Nowa zmierka"})
            QVERIFY2(gole.contains(QString::fromUtf8(t)), t);
    }

    void colourDialog() {
        QColorDialog d;
        d.setOption(QColorDialog::DontUseNativeDialog);
        const QStringList napisy = Napisy(&d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Wybierz kolor"));
        for (const char* t :
             {"&Kolory podstawowe", "Wła&sne kolory", "&Dodaj do własnych kolorów", "Anuluj", "OK"})
            QVERIFY2(napisy.contains(QString::fromUtf8(t)), t);
        QVERIFY(!napisy.contains(QStringLiteral("Cancel")));
    }

    void fontDialog() {
        QFontDialog d;
        const QStringList napisy = Napisy(&d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Wybierz czcionkę"));
        for (const char* t : {"&Czcionka", "St&yl czcionki", "&Rozmiar", "Efekty", "Przykład",
                              "Pr&zekreślenie", "&Podkreślenie", "Anuluj"})
            QVERIFY2(napisy.contains(QString::fromUtf8(t)), t);
    }

    void messageBoxButtons_data() {
        QTest::addColumn<int>("przycisk");
        QTest::addColumn<QString>("napis");
        QTest::newRow("OK") << int(QMessageBox::Ok) << "OK";
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << "Anuluj";
        QTest::newRow("Yes") << int(QMessageBox::Yes) << "&Tak";
        QTest::newRow("No") << int(QMessageBox::No) << "&Nie";
        QTest::newRow("Close") << int(QMessageBox::Close) << "Zamknij";
    }

    void messageBoxButtons() {
        QFETCH(int, przycisk);
        QFETCH(QString, napis);
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Zmierka"), QStringLiteral("x"),
                        QMessageBox::StandardButton(przycisk));
        QCOMPARE(box.button(QMessageBox::StandardButton(przycisk))->text(), napis);
    }

    void editMenu() {
        QLineEdit e(QStringLiteral("12"));
        std::unique_ptr<QMenu> menu(e.createStandardContextMenu());
        QCOMPARE(Pozycje(menu.get()), QStringList({"&Cofnij", "&Przywróć", "W&ytnij", "S&kopiuj",
                                                   "&Wklej", "Usuń", "Zaznacz wszystko"}));
    }

    // The settings dialog swaps the edit menu's paste for one bound by the three-character
    // limit, finding it by QLineEdit's own "&Paste" text: under the Polish catalogue the
    // entry is "&Wklej", and it must still be the one swapped.
    void settingsDialogPasteUnderPolish_data() {
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("schowek");
        QTest::addColumn<QString>("po");
        QTest::newRow("letters, cut to three") << ""
                                               << "abcdef"
                                               << "abc";
        QTest::newRow("into two characters") << "12"
                                             << "345"
                                             << "123";
    }

    void settingsDialogPasteUnderPolish() {
        QFETCH(QString, przed);
        QFETCH(QString, schowek);
        QFETCH(QString, po);
        QTemporaryDir katalog;
        QVERIFY(katalog.isValid());
        const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
        Glowna = new TGlowna(sciezka);
        Konfig = new TKonfig(Glowna->Model(), Glowna);
        // The dialog goes with the ruler, also when a check fails.
        const std::unique_ptr<TGlowna> wlasciciel(Glowna);
        Glowna->FormCreate();
        Konfig->FormCreate();
        Konfig->show();

        QGuiApplication::clipboard()->setText(schowek);
        QLineEdit* e = Konfig->Odleglosc2;
        e->setText(przed);
        e->end(false);
        const auto [menu, wklej] = OtworzMenuPola(e);
        QVERIFY(menu && wklej);
        QVERIFY(Pozycje(menu).contains(QStringLiteral("&Wklej")));
        QCOMPARE(wklej->text().section(u'\t', 0, 0), QStringLiteral("&Wklej"));
        wklej->trigger();
        menu->close();
        QCOMPARE(e->text(), po);
    }
};

int main(int argc, char** argv) {
    QTemporaryDir konfiguracjaQt;
    qputenv("XDG_CONFIG_HOME", konfiguracjaQt.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UstawTytulAplikacji(QStringLiteral("Zmierka"));
    WylaczUstawieniaQt();
    UstawZamiennikiCzcionek();
    TstPolski test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_polski.moc"
