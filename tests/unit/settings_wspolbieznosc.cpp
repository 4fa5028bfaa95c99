// Several rulers share one Cfg.ini: writes of different keys must not undo each other,
// and a reader must never find a half-written file.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "platform/Cp1250.h"
#include "settings/IniFile.h"
#include "settings/Klucze.h"

namespace {

constexpr int Pisarze = 4;
constexpr int Rundy = 200;

// A complete file: the header, then whole "Key=number" lines, each key once, CRLF after
// every line. Fills `wartosci`; false if anything is cut or out of shape.
bool Kompletny(const QByteArray& plik, QHash<QString, int>& wartosci, QString& blad) {
    wartosci.clear();
    if (!plik.startsWith("[Cfg]\r\n") || !plik.endsWith("\r\n")) {
        blad = QStringLiteral("bad start or end");
        return false;
    }
    static const QRegularExpression linia(QStringLiteral("^([A-Za-z0-9]+)=(\\d+)$"));
    const QStringList linie = FromCp1250(plik.chopped(2)).split(QStringLiteral("\r\n"));
    for (qsizetype i = 1; i < linie.size(); ++i) {
        const auto m = linia.match(linie[i]);
        if (!m.hasMatch() || wartosci.contains(m.captured(1))) {
            blad = QStringLiteral("bad line: ") + linie[i];
            return false;
        }
        wartosci.insert(m.captured(1), m.captured(2).toInt());
    }
    return true;
}

TEST(settings_wspolbieznosc, WritersKeepEachOthersKeysAndReadersSeeWholeFiles) {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    const QString narzedzie = QStringLiteral(ZM_TEST_TOOLS "/cfg_writer");
    ASSERT_TRUE(QFile::exists(narzedzie)) << narzedzie.toStdString();

    std::vector<std::unique_ptr<QProcess>> procesy;
    for (int n = 0; n < Pisarze; ++n) {
        auto& p = procesy.emplace_back(std::make_unique<QProcess>());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(narzedzie, {sciezka, QString::number(n), QString::number(Rundy)});
        ASSERT_TRUE(p->waitForStarted()) << p->errorString().toStdString();
    }

    // Read while they write: every snapshot whole, no key lost or gone back once seen.
    QHash<QString, int> poprzednie;
    QHash<QString, int> teraz;
    QString blad;
    int migawki = 0;
    const TIniFile czytelnik(sciezka);
    const QDeadlineTimer limit(std::chrono::minutes(3));  // guards against a hang only
    for (;;) {
        bool ktosPisze = false;
        for (auto& p : procesy)
            if (p->state() != QProcess::NotRunning && !p->waitForFinished(1)) ktosPisze = true;
        if (!ktosPisze || limit.hasExpired()) break;

        QFile f(sciezka);
        if (!f.open(QIODevice::ReadOnly)) continue;  // not created yet
        const QByteArray plik = f.readAll();
        ++migawki;
        ASSERT_TRUE(Kompletny(plik, teraz, blad)) << blad.toStdString() << "\n"
                                                  << plik.toStdString();
        for (auto it = poprzednie.cbegin(); it != poprzednie.cend(); ++it) {
            ASSERT_TRUE(teraz.contains(it.key())) << it.key().toStdString() << " vanished";
            ASSERT_GE(teraz.value(it.key()), it.value()) << it.key().toStdString() << " went back";
        }
        poprzednie = teraz;
        // The same through the reader the program uses.
        const qint32 x = czytelnik.ReadInteger(QStringLiteral("Cfg"), QStringLiteral("X"), -1);
        EXPECT_GE(x, teraz.value(QStringLiteral("X"), -1));
    }

    for (auto& p : procesy) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished();
            FAIL() << "a writer did not finish";
        }
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }

    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(Kompletny(f.readAll(), teraz, blad)) << blad.toStdString();
    EXPECT_EQ(teraz.size(), int(klucz::Wszystkie.size()));
    const TIniFile ini(sciezka);
    for (const KluczUstawien& k : klucz::Wszystkie)
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("Cfg"), QLatin1String(k.Nazwa), -1), Rundy - 1)
            << k.Nazwa;
    RecordProperty("snapshots", migawki);
}

}  // namespace
