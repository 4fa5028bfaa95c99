// The message boxes: which window a box belongs to, where it stands, and the box of a save
// refused at closing with its way out. (The real-window tests show them under openbox.)
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "platform/Wyjatek.h"
#include "platform/widgets/RaportBledu.h"

class TestRaport : public QObject {
    Q_OBJECT

    // Runs `answer` on the box once it is up (the box's own event loop is running then); a
    // box a failed check left open is closed, so the test ends.
    static void PrzyOknie(std::function<void(QMessageBox*)> answer) {
        QTimer::singleShot(0, qApp, [answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            answer(box);
            if (box->isVisible()) box->done(-1);
        });
    }

private slots:
    void initTestCase() { UstawTytulAplikacji(QStringLiteral("Zmierka")); }

    void boxBelongsToTheOpenDialogAndIsCentred_data() {
        QTest::addColumn<bool>("onTop");
        QTest::newRow("dialog on top") << true;
        QTest::newRow("ordinary dialog") << false;
    }
    void boxBelongsToTheOpenDialogAndIsCentred() {
        QFETCH(bool, onTop);
        QDialog dialog;
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        dialog.resize(300, 200);
        dialog.move(10, 10);
        dialog.open();  // modal, as the program shows its dialogs
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(WlascicielKomunikatu(), &dialog);

        bool seen = false;
        PrzyOknie([&](QMessageBox* box) {
            seen = true;
            QCOMPARE(box->parentWidget(), &dialog);
            QCOMPARE(box->windowTitle(), QStringLiteral("Zmierka"));
            QCOMPARE(box->text(), QStringLiteral("'x' is not a valid integer value."));
            QCOMPARE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
            QVERIFY(box->isModal());
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            QVERIFY(qAbs(box->geometry().center().x() - screen.center().x()) <= 1);
            QVERIFY(qAbs(box->geometry().center().y() - screen.center().y()) <= 1);
            box->button(QMessageBox::Ok)->click();
        });
        ZglosWyjatek(std::make_exception_ptr(
            EConvertError(QStringLiteral("'x' is not a valid integer value"))));
        QVERIFY(seen);
        QVERIFY(dialog.isVisible());  // the box ends the handler, not the dialog
    }

    void withNoWindowTheBoxStandsAlone() {
        QCOMPARE(WlascicielKomunikatu(), nullptr);
        bool seen = false;
        PrzyOknie([&](QMessageBox* box) {
            seen = true;
            QCOMPARE(box->parentWidget(), nullptr);
            box->button(QMessageBox::Ok)->click();
        });
        ZglosBlad(QStringLiteral("Tekst"));
        QVERIFY(seen);
    }

    // The refused save at closing: Return and Escape keep the program; the second button quits.
    void refusedCloseOffersAWayOut_data() {
        QTest::addColumn<int>("answer");  // a key, or 0 for the second button
        QTest::addColumn<bool>("quit");
        QTest::newRow("Return") << int(Qt::Key_Return) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("quit without saving") << 0 << true;
    }
    void refusedCloseOffersAWayOut() {
        QFETCH(int, answer);
        QFETCH(bool, quit);
        PrzyOknie([answer](QMessageBox* box) {
            QCOMPARE(box->text(), QStringLiteral("Unable to write to /x/Cfg.ini."));
            QCOMPARE(box->buttons().size(), 2);
            if (answer)
                QTest::keyClick(box, Qt::Key(answer));
            else
                for (QAbstractButton* b : box->buttons())
                    if (b != box->button(QMessageBox::Ok)) b->click();
        });
        const bool result = ZglosOdmoweZamkniecia(std::make_exception_ptr(
            EIniFileException(QStringLiteral("Unable to write to /x/Cfg.ini"))));
        QCOMPARE(result, quit);
    }
};

QTEST_MAIN(TestRaport)
#include "tst_raport.moc"
