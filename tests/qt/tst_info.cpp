// The link label (what a click opens, its colour under the mouse, the mail-only subject) and
// the About box that carries two of them.
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "controls/RUrllabel.h"
#include "dialogs/Informacyjny.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/Glowny.h"
#include "support/Pulpit.h"

class TestInfo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void propertiesAndDefaults();
    void clickOpensTheTarget_data();
    void clickOpensTheTarget();
    void colourUnderTheMouse_data();
    void colourUnderTheMouse();
    void subjectForMailOnly_data();
    void subjectForMailOnly();
    void aboutBox();
    void aboutBoxLinks_data();
    void aboutBoxLinks();

private:
    QTemporaryDir FKatalog;
    Pulpit FPulpit;
    QStringList FKomunikaty;
    const QStringList FSchematy{QStringLiteral("http"), QStringLiteral("mailto"),
                                QStringLiteral("ftp"), QStringLiteral("zmierka-test")};
};

void TestInfo::initTestCase() {
    QVERIFY(FKatalog.isValid());
    UstawTytulAplikacji(QStringLiteral("Zmierka"));
    UstawZamiennikiCzcionek();
    UstawObslugeKomunikatow([this](const QString& caption, const QString& text) {
        FKomunikaty << caption + u'|' + text;
    });
    for (const QString& s : FSchematy) QDesktopServices::setUrlHandler(s, &FPulpit, "otworz");
    // The ruler owns the program's resources and is the dialogs' parent, as in the program.
    Glowna = new TGlowna(FKatalog.filePath(QStringLiteral("Cfg.ini")));
    Glowna->FormCreate();
}

void TestInfo::cleanupTestCase() {
    for (const QString& s : FSchematy) QDesktopServices::unsetUrlHandler(s);
    delete Glowna;
    UstawObslugeKomunikatow({});
}

void TestInfo::init() {
    FKomunikaty.clear();
    FPulpit.Adresy.clear();
}

void TestInfo::cleanup() {
    QCOMPARE(FKomunikaty, QStringList());
}

// --- the label ----------------------------------------------------------------------------

void TestInfo::propertiesAndDefaults() {
    TRUrllabel l;
    // The layouts set these by name, in this order.
    const QStringList nazwy{"DetectMouse",   "UrlType",     "URL",
                            "CustomUrlType", "ActiveColor", "MailSubject"};
    const QMetaObject* mo = l.metaObject();
    QStringList wlasne;
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        wlasne << QString::fromLatin1(mo->property(i).name());
    QCOMPARE(wlasne, nazwy);

    QCOMPARE(l.property("DetectMouse").toBool(), true);
    QCOMPARE(l.UrlType(), TRUrllabel::Http);
    QCOMPARE(l.property("UrlType").toInt(), 0);
    QCOMPARE(l.URL(), QString());
    QCOMPARE(l.CustomUrlType(), QString());
    QCOMPARE(l.property("ActiveColor").toInt(), clRed);
    QCOMPARE(l.MailSubject(), QString());
    QCOMPARE(l.FontColor(), clBlue);
    QCOMPARE(l.palette().color(QPalette::WindowText), KolorRGB(clBlue));
    QVERIFY(l.font().underline());
    QCOMPARE(l.cursor().shape(), Qt::PointingHandCursor);
}

void TestInfo::clickOpensTheTarget_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("przedrostek");
    QTest::addColumn<QString>("temat");
    QTest::addColumn<QString>("otwarte");

    QTest::newRow("Http") << int(TRUrllabel::Http) << "www.example.org/zmierka"
                          << ""
                          << ""
                          << "http://www.example.org/zmierka";
    QTest::newRow("Mail without a subject") << int(TRUrllabel::Mail) << "zmierka@example.org"
                                            << ""
                                            << ""
                                            << "mailto:zmierka@example.org?Subject=";
    QTest::newRow("Mail with a subject") << int(TRUrllabel::Mail) << "zmierka@example.org"
                                         << ""
                                         << "Zmierka"
                                         << "mailto:zmierka@example.org?Subject=Zmierka";
    QTest::newRow("Ftp") << int(TRUrllabel::Ftp) << "ftp.example.org/pub"
                         << ""
                         << ""
                         << "ftp://ftp.example.org/pub";
    QTest::newRow("Custom") << int(TRUrllabel::Custom) << "linijka"
                            << "zmierka-test:"
                            << ""
                            << "zmierka-test:linijka";
    // The prefix belongs to Custom alone.
    QTest::newRow("Http with a prefix") << int(TRUrllabel::Http) << "example.org"
                                        << "zmierka-test:"
                                        << ""
                                        << "http://example.org";
}

void TestInfo::clickOpensTheTarget() {
    QFETCH(int, typ);
    QFETCH(QString, url);
    QFETCH(QString, przedrostek);
    QFETCH(QString, temat);
    QFETCH(QString, otwarte);

    TRUrllabel l;
    l.setText(QStringLiteral("Link"));
    l.setUrlType(TRUrllabel::TUrlType(typ));
    l.setURL(url);
    l.setCustomUrlType(przedrostek);
    if (!temat.isEmpty()) l.setMailSubject(temat);
    QCOMPARE(l.Cel(), otwarte);
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));

    QTest::mouseClick(&l, Qt::LeftButton);
    QCOMPARE(FPulpit.Adresy, QList<QUrl>{QUrl(otwarte)});
    // Other buttons, and a press that ends off the label, open nothing.
    QTest::mouseClick(&l, Qt::RightButton);
    QTest::mousePress(&l, Qt::LeftButton);
    QTest::mouseRelease(&l, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(FPulpit.Adresy.size(), 1);
}

void TestInfo::colourUnderTheMouse_data() {
    QTest::addColumn<bool>("wykrywaj");
    QTest::addColumn<int>("aktywny");
    QTest::addColumn<int>("poczatkowy");
    QTest::addColumn<int>("podMysza");
    QTest::addColumn<int>("poWyjsciu");

    QTest::newRow("maroon, then blue") << true << clMaroon << clBlue << clMaroon << clBlue;
    QTest::newRow("default red") << true << clRed << clBlue << clRed << clBlue;
    // Leaving always turns it blue, whatever colour it had before.
    QTest::newRow("black comes back blue") << true << clMaroon << clBlack << clMaroon << clBlue;
    QTest::newRow("DetectMouse off") << false << clMaroon << clBlue << clBlue << clBlue;
    QTest::newRow("DetectMouse off, black") << false << clMaroon << clBlack << clBlack << clBlack;
}

void TestInfo::colourUnderTheMouse() {
    QFETCH(bool, wykrywaj);
    QFETCH(int, aktywny);
    QFETCH(int, poczatkowy);
    QFETCH(int, podMysza);
    QFETCH(int, poWyjsciu);

    TRUrllabel l;
    l.setDetectMouse(wykrywaj);
    l.setActiveColor(aktywny);
    l.setFontColor(poczatkowy);
    QSignalSpy weszla(&l, &TRUrllabel::OnMouseEnter);
    QSignalSpy wyszla(&l, &TRUrllabel::OnMouseLeave);

    QEnterEvent wejscie(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&l, &wejscie);
    QCOMPARE(l.FontColor(), podMysza);
    QCOMPARE(l.palette().color(QPalette::WindowText), KolorRGB(podMysza));
    QCOMPARE(weszla.size(), 1);
    QCOMPARE(weszla.at(0).at(0).value<TRUrllabel*>(), &l);

    QEvent wyjscie(QEvent::Leave);
    QCoreApplication::sendEvent(&l, &wyjscie);
    QCOMPARE(l.FontColor(), poWyjsciu);
    QCOMPARE(l.palette().color(QPalette::WindowText), KolorRGB(poWyjsciu));
    QCOMPARE(wyszla.size(), 1);
    QCOMPARE(wyszla.at(0).at(0).value<TRUrllabel*>(), &l);
}

void TestInfo::subjectForMailOnly_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<bool>("przyjety");

    QTest::newRow("Http") << int(TRUrllabel::Http) << false;
    QTest::newRow("Mail") << int(TRUrllabel::Mail) << true;
    QTest::newRow("Ftp") << int(TRUrllabel::Ftp) << false;
    QTest::newRow("Custom") << int(TRUrllabel::Custom) << false;
}

void TestInfo::subjectForMailOnly() {
    QFETCH(int, typ);
    QFETCH(bool, przyjety);
    TRUrllabel l;
    l.setUrlType(TRUrllabel::Mail);
    l.setMailSubject(QStringLiteral("stary"));
    l.setUrlType(TRUrllabel::TUrlType(typ));
    l.setProperty("MailSubject", QStringLiteral("nowy"));
    if (przyjety) {
        QCOMPARE(l.MailSubject(), QStringLiteral("nowy"));
    } else {
        QCOMPARE(l.MailSubject(), QStringLiteral("stary"));
        QCOMPARE(FKomunikaty, QStringList{QStringLiteral("Zmierka|Must be only on MAIL type")});
        FKomunikaty.clear();
    }
}

// --- the About box ------------------------------------------------------------------------

void TestInfo::aboutBox() {
    TInfo info(Glowna);
    QCOMPARE(info.windowTitle(), QStringLiteral("O programie"));
    QCOMPARE(info.size(), QSize(253, 139));
    QVERIFY(!(info.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(!(info.windowFlags() & Qt::WindowCloseButtonHint));

    auto* panel = info.findChild<QWidget*>(QStringLiteral("Panel1"));
    QVERIFY(panel);
    // Every caption is whole and inside the panel with the substitute face.
    const struct {
        const char* nazwa;
        const char* tekst;
    } etykiety[] = {{"Nazwa", "Zmierka"},
                    {"Ver", "Wersja 1.00"},
                    {"Copyrights", nullptr},
                    {"Mail", "Napisz do mnie"},
                    {"RUrllabel1", "Odwiedź moją stronę"}};
    QList<QRect> zajete;
    for (const auto& e : etykiety) {
        auto* l = panel->findChild<QLabel*>(QString::fromLatin1(e.nazwa));
        QVERIFY2(l, e.nazwa);
        if (e.tekst) QCOMPARE(l->text(), QString::fromUtf8(e.tekst));
        QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), e.nazwa);
        QVERIFY2(panel->contentsRect().contains(l->geometry()), e.nazwa);
        for (const QRect& r : zajete) QVERIFY2(!r.intersects(l->geometry()), e.nazwa);
        zajete << l->geometry();
    }
    QVERIFY(panel->findChild<QLabel*>(QStringLiteral("Copyrights"))->text().contains(u'©'));
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("Nazwa"))->font().pixelSize(), 19);
    // The links take the dialog's face and size, blue and underlined.
    for (TRUrllabel* link : {info.Mail(), info.RUrllabel1()}) {
        QCOMPARE(link->font().family(), info.font().family());
        QCOMPARE(link->font().pixelSize(), 11);
        QVERIFY(link->font().underline());
        QCOMPARE(link->FontColor(), clBlue);
        QCOMPARE(link->ActiveColor(), clMaroon);
        QVERIFY(link->DetectMouse());
    }

    // The icon twice, once the program's resources carry it.
    for (const char* nazwa : {"Ikonka", "Ikonka2"}) {
        auto* ikonka = panel->findChild<QLabel*>(QString::fromLatin1(nazwa));
        QVERIFY(ikonka);
        QCOMPARE(ikonka->size(), QSize(32, 32));
        if (QFile::exists(QStringLiteral(":/zmierka/zmierka32.png")))
            QCOMPARE(ikonka->pixmap().size(), QSize(32, 32));
    }

    // OK hides the box; it is kept for the next showing.
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    auto* ok = info.findChild<QPushButton*>(QStringLiteral("OK"));
    QVERIFY(ok);
    QCOMPARE(ok->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!info.isVisible());
}

void TestInfo::aboutBoxLinks_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("otwarte");
    // The addresses the build was configured with (placeholders by default).
    QTest::newRow("mail link") << "Mail" << QStringLiteral("mailto:%1?Subject=").arg(ZMIERKA_MAIL);
    QTest::newRow("web page link") << "RUrllabel1" << QStringLiteral("http://%1").arg(ZMIERKA_WWW);
}

void TestInfo::aboutBoxLinks() {
    QFETCH(QString, link);
    QFETCH(QString, otwarte);
    TInfo info(Glowna);
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    auto* l = info.findChild<TRUrllabel*>(link);
    QVERIFY(l);

    QEnterEvent wejscie(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(l, &wejscie);
    QCOMPARE(l->palette().color(QPalette::WindowText), KolorRGB(clMaroon));
    QTest::mouseClick(l, Qt::LeftButton);
    QCOMPARE(FPulpit.Adresy, QList<QUrl>{QUrl(otwarte)});
    QEvent wyjscie(QEvent::Leave);
    QCoreApplication::sendEvent(l, &wyjscie);
    QCOMPARE(l->palette().color(QPalette::WindowText), KolorRGB(clBlue));
}

QTEST_MAIN(TestInfo)
#include "tst_info.moc"
