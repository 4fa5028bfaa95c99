// Opening the help text and the links through the desktop's opener (xdg-open): when it opens
// nothing, the report names the file or the address; when it opens, nothing is reported.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/Powloka.h"

class TestOtwieranie : public QObject {
    Q_OBJECT

private:
    QTemporaryDir FDir;
    QStringList FRaporty;
    QByteArray FPath;

    // An xdg-open of our own on the PATH: it notes what it was given and exits with STATUS.
    void Opener(int status) {
        const QString bin = FDir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        QFile f(bin + QStringLiteral("/xdg-open"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\nexit %2\n")
                    .arg(FDir.filePath(QStringLiteral("opened")))
                    .arg(status)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin.toLocal8Bit());
    }
    QStringList Opened() const {
        QFile f(FDir.filePath(QStringLiteral("opened")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() {
        QVERIFY(FDir.isValid());
        FPath = qgetenv("PATH");
        UstawRaportOtwierania([this](const QString& message) { FRaporty << message; });
        PrzejmijOtwieranie();
    }
    void cleanupTestCase() {
        qputenv("PATH", FPath);
        UstawRaportOtwierania({});
    }
    void init() {
        FRaporty.clear();
        QFile::remove(FDir.filePath(QStringLiteral("opened")));
    }

    // (A help text missing everywhere is tried in a real window: here the build folder, the
    // program's own, holds one.)
    void whatOpensAndWhatIsReported_data() {
        QTest::addColumn<int>("opener");      // xdg-open's exit status; -1: there is none
        QTest::addColumn<bool>("help");       // "Pomoc", else a mail link
        QTest::addColumn<QString>("report");  // what the report starts with; empty: none

        QTest::newRow("help opened") << 0 << true << QString();
        QTest::newRow("link opened") << 0 << false << QString();
        QTest::newRow("no program for the help text")
            << 3 << true << QStringLiteral("Nie udało się otworzyć pliku ");
        QTest::newRow("no program for the link")
            << 3 << false << QStringLiteral("Nie udało się otworzyć adresu ");
        QTest::newRow("no xdg-open")
            << -1 << false << QStringLiteral("Nie udało się otworzyć adresu ");
    }
    void whatOpensAndWhatIsReported() {
        QFETCH(int, opener);
        QFETCH(bool, help);
        QFETCH(QString, report);
        if (opener >= 0)
            Opener(opener);
        else
            qputenv("PATH", FDir.filePath(QStringLiteral("empty")).toLocal8Bit());
        // The help text is looked for in the current folder first.
        const QString old = QDir::currentPath();
        QDir::setCurrent(FDir.path());
        const QString info = FDir.filePath(QStringLiteral("Info.txt"));
        {
            QFile f(info);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString mail = QStringLiteral("mailto:zmierka@example.org?Subject=");
        if (help)
            OtworzPomoc();
        else
            OtworzLink(mail);
        QDir::setCurrent(old);

        const QString named = help ? info : mail;
        if (report.isEmpty()) {
            QTRY_COMPARE(Opened(), QStringList{named});
            // Its end is heard before anything would be reported.
            QTest::qWait(200);
            QCOMPARE(FRaporty, QStringList());
        } else {
            QTRY_COMPARE(FRaporty.size(), 1);
            QVERIFY2(FRaporty[0].startsWith(report), qPrintable(FRaporty[0]));
            QVERIFY2(FRaporty[0].contains(named), qPrintable(FRaporty[0]));
            if (opener < 0) QVERIFY(FRaporty[0].contains(QStringLiteral("xdg-utils")));
        }
    }
};

QTEST_MAIN(TestOtwieranie)
#include "tst_otwieranie.moc"
