// The length dialog against a real ruler: how the slider and the field feed each other,
// what the three buttons do to the ruler, and how the window comes back when reopened.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "dialogs/Dlugosciowy.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/Glowny.h"
#include "support/MenuPola.h"

class TestRozmiar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void typing_data();
    void typing();
    void sliderKeys_data();
    void sliderKeys();
    void clickInTheChannel();
    void pastedText_data();
    void pastedText();
    void pasteCutToFourCharacters_data();
    void pasteCutToFourCharacters();
    void execClosesAndHides();
    void placeAndFocusKeptForTheNextShowing();
    void tabSelectsNoText();

private:
    void Linijka(bool pozioma, int w, int h);
    void Pokaz();
    void Klik(const char* button);

    QTemporaryDir FKatalog;
    QStringList FKomunikaty;
    TRozmiar* FDialog = nullptr;
};

void TestRozmiar::initTestCase() {
    QVERIFY(FKatalog.isValid());
    UstawTytulAplikacji(QStringLiteral("Zmierka"));
    UstawZamiennikiCzcionek();
    UstawObslugeKomunikatow([this](const QString& caption, const QString& text) {
        FKomunikaty << caption + u'|' + text;
    });
    Glowna = new TGlowna(FKatalog.filePath(QStringLiteral("Cfg.ini")));
    Glowna->FormCreate();
}

void TestRozmiar::cleanupTestCase() {
    delete Glowna;
    UstawObslugeKomunikatow({});
}

void TestRozmiar::init() {
    FKomunikaty.clear();
    FDialog = new TRozmiar(Glowna);
    Rozmiar = FDialog;
}

void TestRozmiar::cleanup() {
    delete FDialog;
    FDialog = nullptr;
    // Every test that expects a report takes it out of the list.
    QCOMPARE(FKomunikaty, QStringList());
}

void TestRozmiar::Linijka(bool pozioma, int w, int h) {
    Glowna->UstawKierunek(pozioma);
    Glowna->SetClientWidth(w);
    Glowna->SetClientHeight(h);
    QCOMPARE(Glowna->ClientWidth(), w);
    QCOMPARE(Glowna->ClientHeight(), h);
}

void TestRozmiar::Pokaz() {
    FDialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(FDialog));
}

void TestRozmiar::Klik(const char* button) {
    auto* b = FDialog->findChild<QPushButton*>(QString::fromLatin1(button));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

// --- opening ------------------------------------------------------------------------------

void TestRozmiar::opening_data() {
    QTest::addColumn<bool>("pozioma");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("suwak");
    QTest::addColumn<QString>("pole");

    QTest::newRow("horizontal 800x40") << true << 800 << 40 << 800 << "800";
    QTest::newRow("vertical 40x600: the height") << false << 40 << 600 << 600 << "600";
    QTest::newRow("vertical and wide: still the height") << false << 900 << 300 << 300 << "300";
    QTest::newRow("longer than 3000") << true << 3500 << 40 << 3000 << "3000";
    QTest::newRow("shortest") << true << 250 << 40 << 250 << "250";
}

void TestRozmiar::opening() {
    QFETCH(bool, pozioma);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, suwak);
    QFETCH(QString, pole);
    Linijka(pozioma, w, h);
    Pokaz();
    QCOMPARE(FDialog->Wybor()->value(), suwak);
    QCOMPARE(FDialog->Liczba()->text(), pole);
}

// --- typing and the buttons ------------------------------------------------------------

void TestRozmiar::typing_data() {
    QTest::addColumn<bool>("pozioma");
    QTest::addColumn<int>("dlugosc");
    QTest::addColumn<int>("zaznOd");  // selection before typing; length -1: all of it
    QTest::addColumn<int>("zaznDl");
    QTest::addColumn<QString>("wpisane");
    QTest::addColumn<QString>("pole");  // the field and the slider after typing
    QTest::addColumn<int>("suwak");
    QTest::addColumn<QString>("przycisk");
    QTest::addColumn<int>("nowaDlugosc");  // the ruler's length after the button

    QTest::newRow("800, OK changes nothing") << true << 800 << 0 << 0 << ""
                                             << "800" << 800 << "OK" << 800;
    QTest::newRow("3500, OK shortens") << true << 3500 << 0 << 0 << ""
                                       << "3000" << 3000 << "OK" << 3000;
    QTest::newRow("3500, Anuluj keeps it") << true << 3500 << 0 << 0 << ""
                                           << "3000" << 3000 << "Anuluj" << 3500;
    QTest::newRow("99 and Anuluj") << true << 800 << 0 << -1 << "99"
                                   << "99" << 800 << "Anuluj" << 800;
    // The slider followed 1234 and stays there while 99 is typed; OK applies the slider.
    QTest::newRow("1234, then 99, OK takes the slider")
        << true << 800 << 0 << -1 << "1234\b\b\b\b99"
        << "99" << 1234 << "OK" << 1234;
    QTest::newRow("1234 through 1, 12, 123") << true << 800 << 0 << -1 << "1234"
                                             << "1234" << 1234 << "OK" << 1234;
    QTest::newRow("9999 into the empty field") << true << 800 << 0 << -1 << "9999"
                                               << "3000" << 3000 << "OK" << 3000;
    QTest::newRow("slider at 3000, second digit to 5") << true << 3000 << 1 << 1 << "5"
                                                       << "3500" << 3000 << "OK" << 3000;
    QTest::newRow("leading zeros stay") << true << 800 << 0 << -1 << "0800"
                                        << "0800" << 800 << "OK" << 800;
    QTest::newRow("letters refused") << true << 800 << 0 << -1 << "1a2b7q5"
                                     << "1275" << 1275 << "OK" << 1275;
    QTest::newRow("fifth digit refused") << true << 800 << 0 << -1 << "12345"
                                         << "1234" << 1234 << "OK" << 1234;
    QTest::newRow("vertical, OK sets the height") << false << 600 << 0 << -1 << "777"
                                                  << "777" << 777 << "OK" << 777;
    QTest::newRow("vertical, Domyslna") << false << 600 << 0 << 0 << ""
                                        << "600" << 600 << "Domyslna" << 250;
    QTest::newRow("horizontal, Domyslna after typing") << true << 800 << 0 << -1 << "1500"
                                                       << "1500" << 1500 << "Domyslna" << 250;
}

void TestRozmiar::typing() {
    QFETCH(bool, pozioma);
    QFETCH(int, dlugosc);
    QFETCH(int, zaznOd);
    QFETCH(int, zaznDl);
    QFETCH(QString, wpisane);
    QFETCH(QString, pole);
    QFETCH(int, suwak);
    QFETCH(QString, przycisk);
    QFETCH(int, nowaDlugosc);

    const int grubosc = 40;
    if (pozioma)
        Linijka(true, dlugosc, grubosc);
    else
        Linijka(false, grubosc, dlugosc);
    Pokaz();

    QLineEdit* liczba = FDialog->Liczba();
    if (zaznDl < 0)
        liczba->selectAll();
    else
        liczba->setSelection(zaznOd, zaznDl);
    QTest::keyClicks(liczba, wpisane);
    QCOMPARE(liczba->text(), pole);
    QCOMPARE(FDialog->Wybor()->value(), suwak);

    Klik(przycisk.toLatin1().constData());
    QVERIFY(!FDialog->isVisible());
    // Only the length changes; the thickness is kept.
    QCOMPARE(Glowna->Pozioma() ? Glowna->ClientWidth() : Glowna->ClientHeight(), nowaDlugosc);
    QCOMPARE(Glowna->Pozioma() ? Glowna->ClientHeight() : Glowna->ClientWidth(), grubosc);

    // Reopened, the dialog shows the ruler's length again, whatever was left in the field.
    Pokaz();
    QCOMPARE(FDialog->Wybor()->value(), qMin(nowaDlugosc, 3000));
    QCOMPARE(liczba->text(), QString::number(qMin(nowaDlugosc, 3000)));
}

// --- the slider by keyboard -------------------------------------------------------------

void TestRozmiar::sliderKeys_data() {
    QTest::addColumn<int>("dlugosc");
    QTest::addColumn<int>("zaznOd");  // typed into this selection first (length -1: all)
    QTest::addColumn<int>("zaznDl");
    QTest::addColumn<QString>("wpisane");
    QTest::addColumn<QString>("przed");  // the field then
    QTest::addColumn<int>("klawisz");
    QTest::addColumn<int>("suwak");
    QTest::addColumn<QString>("pole");

    QTest::newRow("arrow right") << 800 << 0 << 0 << ""
                                 << "800" << int(Qt::Key_Right) << 801 << "801";
    QTest::newRow("arrow left") << 800 << 0 << 0 << ""
                                << "800" << int(Qt::Key_Left) << 799 << "799";
    QTest::newRow("PageUp") << 800 << 0 << 0 << ""
                            << "800" << int(Qt::Key_PageUp) << 802 << "802";
    QTest::newRow("PageDown") << 800 << 0 << 0 << ""
                              << "800" << int(Qt::Key_PageDown) << 798 << "798";
    QTest::newRow("End") << 800 << 0 << 0 << ""
                         << "800" << int(Qt::Key_End) << 3000 << "3000";
    // A scroll that cannot move still rewrites the field from the slider.
    QTest::newRow("at the end, field 3500") << 3000 << 1 << 1 << "5"
                                            << "3500" << int(Qt::Key_Right) << 3000 << "3000";
    QTest::newRow("at the start, field 0250") << 250 << 0 << -1 << "0250"
                                              << "0250" << int(Qt::Key_Left) << 250 << "250";
    QTest::newRow("at the start, field 99") << 250 << 0 << -1 << "99"
                                            << "99" << int(Qt::Key_Home) << 250 << "250";
}

void TestRozmiar::sliderKeys() {
    QFETCH(int, dlugosc);
    QFETCH(int, zaznOd);
    QFETCH(int, zaznDl);
    QFETCH(QString, wpisane);
    QFETCH(QString, przed);
    QFETCH(int, klawisz);
    QFETCH(int, suwak);
    QFETCH(QString, pole);
    Linijka(true, dlugosc, 40);
    Pokaz();
    if (zaznDl < 0)
        FDialog->Liczba()->selectAll();
    else
        FDialog->Liczba()->setSelection(zaznOd, zaznDl);
    QTest::keyClicks(FDialog->Liczba(), wpisane);
    QCOMPARE(FDialog->Liczba()->text(), przed);
    QCOMPARE(FDialog->Wybor()->value(), qMin(dlugosc, 3000));
    QTest::keyClick(FDialog->Wybor(), Qt::Key(klawisz));
    QCOMPARE(FDialog->Wybor()->value(), suwak);
    QCOMPARE(FDialog->Liczba()->text(), pole);
}

void TestRozmiar::clickInTheChannel() {
    Linijka(true, 800, 40);
    Pokaz();
    QSlider* wybor = FDialog->Wybor();
    QStyleOptionSlider opt;
    opt.initFrom(wybor);
    opt.orientation = wybor->orientation();
    opt.minimum = wybor->minimum();
    opt.maximum = wybor->maximum();
    opt.sliderPosition = opt.sliderValue = wybor->value();
    opt.tickPosition = wybor->tickPosition();
    opt.tickInterval = wybor->tickInterval();
    opt.singleStep = wybor->singleStep();
    opt.pageStep = wybor->pageStep();
    opt.subControls = QStyle::SC_All;
    const QRect kciuk =
        wybor->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, wybor);
    const QPoint prawo(wybor->width() - 4, kciuk.center().y());
    QCOMPARE(wybor->style()->hitTestComplexControl(QStyle::CC_Slider, &opt, prawo, wybor),
             QStyle::SC_SliderGroove);

    QTest::mouseClick(wybor, Qt::LeftButton, {}, prawo);
    QCOMPARE(wybor->value(), 802);
    QCOMPARE(FDialog->Liczba()->text(), QStringLiteral("802"));
    const QPoint lewo(1, kciuk.center().y());
    QCOMPARE(wybor->style()->hitTestComplexControl(QStyle::CC_Slider, &opt, lewo, wybor),
             QStyle::SC_SliderGroove);
    QTest::mouseClick(wybor, Qt::LeftButton, {}, lewo);
    QTest::mouseClick(wybor, Qt::LeftButton, {}, lewo);
    QCOMPARE(wybor->value(), 798);
    QCOMPARE(FDialog->Liczba()->text(), QStringLiteral("798"));
}

// --- pasted text ------------------------------------------------------------------------

void TestRozmiar::pastedText_data() {
    QTest::addColumn<QString>("wklejone");
    QTest::addColumn<QString>("blad");  // the report, empty when none
    QTest::addColumn<int>("suwak");
    QTest::addColumn<QString>("pole");

    const QString bez;
    QTest::newRow("letters") << "abc"
                             << "Zmierka|'abc' is not a valid integer value." << 800 << "abc";
    QTest::newRow("digits and a letter")
        << "12x"
        << "Zmierka|'12x' is not a valid integer value." << 800 << "12x";
    QTest::newRow("out of range") << "99999999999"
                                  << "Zmierka|'99999999999' is not a valid integer value." << 800
                                  << "99999999999";
    // A valid text in another form moves the slider, whose change rewrites the field.
    QTest::newRow("leading spaces") << "  1200" << bez << 1200 << "1200";
    QTest::newRow("hexadecimal") << "$3E8" << bez << 1000 << "1000";
    QTest::newRow("hexadecimal, the same length") << "$320" << bez << 800 << "$320";
    QTest::newRow("negative") << "-500" << bez << 800 << "-500";
}

void TestRozmiar::pastedText() {
    QFETCH(QString, wklejone);
    QFETCH(QString, blad);
    QFETCH(int, suwak);
    QFETCH(QString, pole);
    Linijka(true, 800, 40);
    Pokaz();
    QLineEdit* liczba = FDialog->Liczba();
    QGuiApplication::clipboard()->setText(wklejone);
    liczba->selectAll();
    liczba->paste();
    QCOMPARE(liczba->text(), pole);
    QCOMPARE(FDialog->Wybor()->value(), suwak);
    QCOMPARE(FKomunikaty, blad.isEmpty() ? QStringList() : QStringList{blad});
    FKomunikaty.clear();
    QVERIFY(FDialog->isVisible());  // the report ends the handler, not the dialog
}

// Text that arrives without typing is bound by the same 4 characters: 123456 pasted into the
// empty field is 1234 (not 3000, as the whole number would make it).
void TestRozmiar::pasteCutToFourCharacters_data() {
    QTest::addColumn<QString>("droga");
    QTest::newRow("Shift+Insert") << "Shift+Insert";
    QTest::newRow("the field's menu") << "menu";
    QTest::newRow("middle button") << "mysz";
}

void TestRozmiar::pasteCutToFourCharacters() {
    QFETCH(QString, droga);
    Linijka(true, 800, 40);
    Pokaz();
    QLineEdit* liczba = FDialog->Liczba();
    liczba->clear();
    QClipboard* schowek = QGuiApplication::clipboard();
    if (droga == QStringLiteral("Shift+Insert")) {
        schowek->setText(QStringLiteral("123456"));
        QTest::keyClick(liczba, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (droga == QStringLiteral("menu")) {
        schowek->setText(QStringLiteral("123456"));
        const auto [menu, wklej] = OtworzMenuPola(liczba);
        QVERIFY(menu && wklej);
        wklej->trigger();
        menu->close();
    } else {
        if (!schowek->supportsSelection()) QSKIP("no mouse selection on this platform");
        schowek->setText(QStringLiteral("123456"), QClipboard::Selection);
        QTest::mouseClick(liczba, Qt::MiddleButton, {}, QPoint(2, 2));
    }
    QCOMPARE(liczba->text(), QStringLiteral("1234"));
    QCOMPARE(FDialog->Wybor()->value(), 1234);

    // Composed text passes the typing rule; a drop is refused outright.
    liczba->setText(QStringLiteral("12"));
    liczba->end(false);
    QInputMethodEvent ime;
    ime.setCommitString(QStringLiteral("345"));
    QCoreApplication::sendEvent(liczba, &ime);
    QCOMPARE(liczba->text(), QStringLiteral("12"));
    QVERIFY(!liczba->acceptDrops());
}

// --- the window -------------------------------------------------------------------------

void TestRozmiar::execClosesAndHides() {
    Linijka(true, 800, 40);
    QPointer<TRozmiar> dialog = FDialog;
    QTimer::singleShot(0, FDialog, [this] {
        QVERIFY(FDialog->isVisible());
        QCOMPARE(FDialog->Liczba()->text(), QStringLiteral("800"));
        FDialog->Liczba()->selectAll();
        QTest::keyClicks(FDialog->Liczba(), QStringLiteral("1000"));
        Klik("OK");
    });
    FDialog->exec();
    QVERIFY(dialog);  // hidden, not destroyed
    QVERIFY(!FDialog->isVisible());
    QCOMPARE(Glowna->ClientWidth(), 1000);
}

void TestRozmiar::placeAndFocusKeptForTheNextShowing() {
    Linijka(true, 800, 40);
    Pokaz();
    QVERIFY(QTest::qWaitForWindowActive(FDialog));
    // First showing: centred on the primary display, the field has the focus.
    const QRect ekran = QGuiApplication::primaryScreen()->geometry();
    const QRect rama = FDialog->frameGeometry();
    QVERIFY(qAbs(rama.center().x() - ekran.center().x()) <= 1);
    QVERIFY(qAbs(rama.center().y() - ekran.center().y()) <= 1);
    QCOMPARE(QApplication::focusWidget(), FDialog->Liczba());

    // Moved elsewhere and focus on the slider; closed with Anuluj.
    FDialog->move(17, 23);
    const QPoint gdzie = FDialog->pos();
    QTest::keyClick(FDialog->Liczba(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), FDialog->Wybor());
    Klik("Anuluj");
    QVERIFY(!FDialog->isVisible());

    Pokaz();
    QVERIFY(QTest::qWaitForWindowActive(FDialog));
    QCOMPARE(FDialog->pos(), gdzie);
    QCOMPARE(QApplication::focusWidget(), FDialog->Wybor());

    // Back in the field, the next showing starts there again.
    QTest::keyClick(FDialog->Wybor(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), FDialog->Liczba());
    Klik("Anuluj");
    Pokaz();
    QVERIFY(QTest::qWaitForWindowActive(FDialog));
    QCOMPARE(QApplication::focusWidget(), FDialog->Liczba());
}

void TestRozmiar::tabSelectsNoText() {
    Linijka(true, 250, 40);
    Pokaz();
    QVERIFY(QTest::qWaitForWindowActive(FDialog));
    FDialog->Wybor()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(FDialog->Wybor(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), FDialog->Liczba());
    QVERIFY(!FDialog->Liczba()->hasSelectedText());
    // A typed digit goes in after the text instead of replacing it.
    QTest::keyClick(FDialog->Liczba(), Qt::Key_0);
    QCOMPARE(FDialog->Liczba()->text(), QStringLiteral("2500"));
    QCOMPARE(FDialog->Wybor()->value(), 2500);
}

QTEST_MAIN(TestRozmiar)
#include "tst_rozmiar.moc"
