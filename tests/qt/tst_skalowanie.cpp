// Device pixels at every desktop scale factor: the ruler keeps counting screen pixels
// while the dialogs grow with the factor. Run once per factor (ZM_TEST_SCALE).
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "controls/RUrllabel.h"
#include "dialogs/Dlugosciowy.h"
#include "dialogs/Informacyjny.h"
#include "dialogs/Konfiguracyjny.h"
#include "platform/Srodowisko.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/RaportBledu.h"
#include "platform/widgets/StylPulpitu.h"
#include "ruler/Glowny.h"

class TestSkalowanie : public QObject {
    Q_OBJECT

public:
    explicit TestSkalowanie(qreal factor) : FFactor(factor) {}

private:
    qreal FFactor;
    QTemporaryDir FDir;

    static bool Dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 80; }

private slots:
    void desktopFactorIsKeptForTheLayoutsOnly() {
        QCOMPARE(SkalaPulpitu(), FFactor);
        QCOMPARE(SkalaUkladu(), FFactor);  // the offscreen screen reports 96 dpi
        QCOMPARE(qApp->devicePixelRatio(), 1.0);
    }

    void rulerIsMeasuredInDevicePixels() {
        // Thick enough that the numbers, which grow with the factor, keep off the ticks' ends
        // measured here (on a ruler 40 thick at factor 2 they cover the long ticks' last rows).
        QFile plik(FDir.filePath("Cfg.ini"));
        QVERIFY(plik.open(QIODevice::WriteOnly));
        plik.write("[Cfg]\r\nWysokosc=80\r\n");
        plik.close();
        TGlowna ruler(FDir.filePath("Cfg.ini"));
        Glowna = &ruler;
        ruler.FormCreate();
        TKonfig konfig(ruler.Model(), &ruler);
        konfig.FormCreate();
        ruler.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ruler));
        QCOMPARE(ruler.devicePixelRatio(), 1.0);
        const QImage img = ruler.grab().toImage();
        QCOMPARE(img.size(), QSize(250, 80));
        // Fine ticks every 2 device pixels from the top edge, 7 long; none between them.
        for (int x = 2; x < 248; x += 2) {
            QVERIFY2(Dark(img, x, 3), qPrintable(QString("tick at x=%1").arg(x)));
            QVERIFY2(!Dark(img, x + 1, 3), qPrintable(QString("gap at x=%1").arg(x + 1)));
        }
        QVERIFY(Dark(img, 20, 6) && !Dark(img, 22, 7));
        QVERIFY(Dark(img, 30, 14) && !Dark(img, 30, 15));
        Glowna = nullptr;
        QFile::remove(FDir.filePath("Cfg.ini"));
    }

    // The numbers grow with the factor, as every window's text does (a stored height means
    // pixels at factor 1, so an untouched factor-1 desktop draws as ever); the font dialog
    // opens on the points the user chose, whatever the factor.
    void numbersGrowWithTheFactor() {
        TGlowna ruler(FDir.filePath("Cfg.ini"));
        ruler.FormCreate();
        const QFont raz = CzcionkaZWysokosci(ruler.CanvasFontName(), ruler.CanvasFontHeight());
        const qreal wzrost =
            qreal(QFontMetrics(ruler.CanvasFont()).ascent()) / QFontMetrics(raz).ascent();
        QVERIFY2(qAbs(wzrost - FFactor) <= 0.15 * FFactor, qPrintable(QString::number(wzrost)));
        TKonfig konfig(ruler.Model(), &ruler);
        konfig.FormCreate();
        QCOMPARE(konfig.CzcionkaStartowa().pointSizeF(),
                 PunktyZWysokosci(ruler.CanvasFontName(), ruler.CanvasFontHeight(), 96));
    }

    // A message box shows its whole text at every factor: a line that is one line at factor 1
    // stays one (as wide as it needs, within the screen), a longer text wraps, none is cut.
    void messageBoxesShowTheirWholeText_data() {
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("short") << QStringLiteral("Nie można zapisać ustawień.");
        QTest::newRow("a path") << QStringLiteral("Nie udało się otworzyć pliku „/home/ala/Info.txt”.");
        QTest::newRow("long, wraps") << QStringLiteral("Nie udało się otworzyć pliku „/home/ala/.local/lib/zmierka/Info.txt”: Żaden program na tym komputerze nie otwiera takich plików. Zainstaluj xdg-utils albo program do czytania tekstu.");
        QTest::newRow("two lines") << QStringLiteral("Unable to write to /home/ala/.config/zmierka/Cfg.ini\nBrak miejsca na dysku.");
        // clang-format on
    }
    void messageBoxesShowTheirWholeText() {
        QFETCH(QString, text);
        bool seen = false;
        const auto sprawdz = [&](QMessageBox* box) {
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            QVERIFY2(box->rect().contains(label->geometry()), "the text's label leaves the box");
            const QFontMetrics fm(label->font());
            const int room = label->contentsRect().width();
            // A line Qt keeps whole at factor 1 (under 300 pixels there, where its own limit is
            // 400 on this 800-wide screen) is one line at every factor.
            for (const QString& line : text.split(u'\n')) {
                const int need = fm.horizontalAdvance(line);
                if (need <= 300 * FFactor)
                    QVERIFY2(
                        need <= room,
                        qPrintable(QString("'%1' needs %2, has %3").arg(line).arg(need).arg(room)));
            }
            if (label->wordWrap())
                QVERIFY2(label->heightForWidth(room) <= label->contentsRect().height(),
                         "the wrapped text is cut below");
        };
        QTimer::singleShot(0, qApp, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Qt sizes a box again at its layout's request, after it is shown.
            QCoreApplication::sendPostedEvents(box, QEvent::LayoutRequest);
            seen = true;
            sprawdz(box);
            box->done(0);  // also after a failed check, so the test goes on
        });
        PokazKomunikat(text);
        QVERIFY(seen);
    }

    void dialogsGrowWithTheFactor_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QSize>("designed");
        QTest::newRow("settings dialog") << 0 << QSize(305, 264);
        QTest::newRow("length dialog") << 1 << QSize(199, 78);
        QTest::newRow("About box") << 2 << QSize(253, 139);
    }
    void dialogsGrowWithTheFactor() {
        QFETCH(int, which);
        QFETCH(QSize, designed);
        TGlowna ruler(FDir.filePath("Cfg.ini"));
        Glowna = &ruler;
        // Each dialog grows as it is made (the settings dialog when its controls are).
        std::unique_ptr<QDialog> dialog;
        if (which == 0) {
            auto konfig = std::make_unique<TKonfig>(ruler.Model(), &ruler);
            konfig->Zbuduj();
            dialog = std::move(konfig);
        }
        if (which == 1) dialog = std::make_unique<TRozmiar>(&ruler);
        if (which == 2) dialog = std::make_unique<TInfo>(&ruler);
        QCOMPARE(dialog->width(), qRound(designed.width() * FFactor));
        QCOMPARE(dialog->height(), qRound(designed.height() * FFactor));
        // The form font, 11 pixels as designed, grows with them (rounded down).
        QVERIFY(qAbs(QFontInfo(dialog->font()).pixelSize() - 11 * FFactor) <= 1.0);
        // No caption is clipped at the new size.
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->wordWrap() || label->text().isEmpty()) continue;
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
        // Every child still lies inside the grown window.
        for (QWidget* child : dialog->findChildren<QWidget*>()) {
            if (child->isWindow() || !child->parentWidget() ||
                child->parentWidget() != dialog.get())
                continue;
            QVERIFY2(QRect(QPoint(0, 0), dialog->size()).contains(child->geometry()),
                     qPrintable(child->objectName()));
        }
        Glowna = nullptr;
    }

    void aboutLinksGrowOnceWithTheBox() {
        TGlowna ruler(FDir.filePath("Cfg.ini"));
        Glowna = &ruler;
        TInfo info(&ruler);
        // The links only underline the box's font: grown with the box, not again on their own.
        for (TRUrllabel* link : {info.Mail(), info.RUrllabel1()}) {
            QCOMPARE(QFontInfo(link->font()).pixelSize(), QFontInfo(info.font()).pixelSize());
            QVERIFY(link->font().underline());
            QVERIFY2(link->width() >= link->sizeHint().width(), qPrintable(link->text()));
        }
        QVERIFY(!info.Mail()->geometry().intersects(info.RUrllabel1()->geometry()));
        // Its two icons grow with it.
        for (const char* nazwa : {"Ikonka", "Ikonka2"}) {
            const QLabel* ikona = info.findChild<QLabel*>(nazwa);
            QVERIFY2(ikona, nazwa);
            const int bok = qRound(32 * FFactor);
            QCOMPARE(ikona->pixmap().size(), QSize(bok, bok));
        }
        Glowna = nullptr;
    }

    // Qt's colour wells keep cells of a fixed pixel size; grown, a click must still pick the
    // cell under the pointer.
    void colourWellPicksTheCellUnderThePointer() {
        QColorDialog dialog;
        dialog.setOptions(QColorDialog::DontUseNativeDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget* basic = nullptr;
        for (QWidget* w : dialog.findChildren<QWidget*>())
            if (!basic && (w->inherits("QWellArray") || w->inherits("QtPrivate::QWellArray")))
                basic = w;  // the basic colours come first
        QVERIFY(basic);
        // 6 rows by 8 columns; the cell in row 1, column 2 holds colour 1 + 2 * 6.
        const QSize cell(basic->width() / 8, basic->height() / 6);
        QVERIFY(cell.width() >= qRound(28 * FFactor) - 1);
        QTest::mouseClick(basic, Qt::LeftButton, {},
                          QPoint(2 * cell.width() + cell.width() / 2, cell.height() * 3 / 2));
        QCOMPARE(dialog.currentColor(), QColorDialog::standardColor(1 + 2 * 6));
    }
};

int main(int argc, char** argv) {
    // As the desktop would ask for it: the factor arrives through Qt's variables.
    const QByteArray factor =
        qEnvironmentVariableIsSet("ZM_TEST_SCALE") ? qgetenv("ZM_TEST_SCALE") : "1";
    qputenv("QT_SCREEN_SCALE_FACTORS", factor);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrzygotujSrodowisko();
    QApplication app(argc, argv);
    UstawStylPulpitu(SkalaUkladu());  // as the program does at start
    TestSkalowanie test(factor.toDouble());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_skalowanie.moc"
