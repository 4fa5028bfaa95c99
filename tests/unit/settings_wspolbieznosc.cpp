// Several rulers share one Cfg.ini: saves of different keys must not undo each other, saves
// of the same keys must each leave a whole state, and a reader must never find a
// half-written file.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include "platform/Cp1250.h"
#include "settings/IniFile.h"
#include "settings/Klucze.h"

namespace {

constexpr int Pisarze = 4;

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

// Starts the writers (tests/tools/cfg_writer) on one file and, while they run, reads it
// again and again, handing every snapshot to `migawka` (which returns false to stop). Then
// checks that every writer finished cleanly. Gives the number of snapshots. Writer n saves
// through nazwy[n % size] (names of the file: links to it), the file itself by default.
int Pisz(const QString& sciezka, const char* tryb, int rundy,
         const std::function<bool(const QByteArray&)>& migawka, QStringList nazwy = {}) {
    if (nazwy.isEmpty()) nazwy << sciezka;
    const QString narzedzie = QStringLiteral(ZM_TEST_TOOLS "/cfg_writer");
    EXPECT_TRUE(QFile::exists(narzedzie)) << narzedzie.toStdString();
    std::vector<std::unique_ptr<QProcess>> procesy;
    for (int n = 0; n < Pisarze; ++n) {
        auto& p = procesy.emplace_back(std::make_unique<QProcess>());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(narzedzie, {nazwy[n % nazwy.size()], QString::number(n), QString::number(rundy),
                             QString::fromLatin1(tryb)});
        EXPECT_TRUE(p->waitForStarted()) << p->errorString().toStdString();
    }
    int migawki = 0;
    bool dalej = true;
    const QDeadlineTimer limit(std::chrono::minutes(3));  // guards against a hang only
    while (dalej && !limit.hasExpired()) {
        bool ktosPisze = false;
        for (auto& p : procesy)
            if (p->state() != QProcess::NotRunning && !p->waitForFinished(1)) ktosPisze = true;
        if (!ktosPisze) break;
        QFile f(sciezka);
        if (!f.open(QIODevice::ReadOnly)) continue;  // not created yet
        ++migawki;
        dalej = migawka(f.readAll());
    }
    for (auto& p : procesy) {
        if (p->state() != QProcess::NotRunning && !p->waitForFinished(dalej ? 60000 : 1)) {
            p->kill();
            p->waitForFinished();
            if (dalej) ADD_FAILURE() << "a writer did not finish";
            continue;
        }
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    return migawki;
}

QStringList Pliki(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Each writer owns five keys and saves all five in one transaction a round.
TEST(settings_wspolbieznosc, WritersKeepEachOthersKeysAndReadersSeeWholeFiles) {
    constexpr int Rundy = 150;
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));

    // Every snapshot whole, no key lost or gone back once seen, each writer's five keys
    // from one round of it.
    QHash<QString, int> poprzednie;
    QHash<QString, int> teraz;
    const int migawki = Pisz(sciezka, "own", Rundy, [&](const QByteArray& plik) {
        QString blad;
        if (!Kompletny(plik, teraz, blad)) {
            ADD_FAILURE() << blad.toStdString() << "\n" << plik.toStdString();
            return false;
        }
        for (auto it = poprzednie.cbegin(); it != poprzednie.cend(); ++it) {
            if (!teraz.contains(it.key()) || teraz.value(it.key()) < it.value()) {
                ADD_FAILURE() << it.key().toStdString() << " vanished or went back";
                return false;
            }
        }
        for (int n = 0; n < Pisarze; ++n) {
            const QString pierwszy = QLatin1String(klucz::Wszystkie[std::size_t(n * 5)].Nazwa);
            for (int i = 1; i < 5; ++i) {
                const QString k = QLatin1String(klucz::Wszystkie[std::size_t(n * 5 + i)].Nazwa);
                if (teraz.value(k, -1) != teraz.value(pierwszy, -1)) {
                    ADD_FAILURE() << "writer " << n << " half saved:\n" << plik.toStdString();
                    return false;
                }
            }
        }
        poprzednie = teraz;
        // The same through the reader the program uses, one object per load.
        const TIniFile czytelnik(sciezka);
        EXPECT_GE(czytelnik.ReadInteger(QStringLiteral("Cfg"), QStringLiteral("X"), -1),
                  teraz.value(QStringLiteral("X"), -1));
        return true;
    });

    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString blad;
    ASSERT_TRUE(Kompletny(f.readAll(), teraz, blad)) << blad.toStdString();
    // The writers' keys, five each from the table's start, and no other, hold the last round.
    EXPECT_EQ(teraz.size(), Pisarze * 5);
    const TIniFile ini(sciezka);
    for (std::size_t i = 0; i < std::size_t(Pisarze * 5); ++i) {
        const KluczUstawien& k = klucz::Wszystkie[i];
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("Cfg"), QLatin1String(k.Nazwa), -1), Rundy - 1)
            << k.Nazwa;
    }
    EXPECT_EQ(Pliki(katalog.path()), QStringList{"Cfg.ini"});
    RecordProperty("snapshots", migawki);
}

// Rulers closing together save the same eight keys: each snapshot holds one ruler's whole
// state, and the last save wins as a whole. Also when the rulers are two copies of the
// program whose Cfg.ini links, in two folders, lead to one file in a third: every save is
// made (none refused), and no temporary file is left in any of the folders.
class SavesOfTheSameKeys : public ::testing::TestWithParam<bool> {};

TEST_P(SavesOfTheSameKeys, NeverMix) {
    constexpr int Rundy = 150;
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    QStringList nazwy;
    if (GetParam()) {
        for (const QString& kopia : {QStringLiteral("a"), QStringLiteral("b")}) {
            ASSERT_TRUE(QDir(katalog.path()).mkdir(kopia));
            nazwy << katalog.filePath(kopia + QStringLiteral("/Cfg.ini"));
            ASSERT_TRUE(QFile::link(sciezka, nazwy.back()));
        }
    }
    QStringList linijki;
    for (const KluczUstawien& k : klucz::Wszystkie)
        if (k.Kto == Wlasciciel::Linijka) linijki << QLatin1String(k.Nazwa);

    QHash<QString, int> teraz;
    const auto jednolity = [&](const QByteArray& plik) {
        QString blad;
        if (!Kompletny(plik, teraz, blad))
            return ::testing::AssertionFailure() << blad.toStdString();
        if (QStringList(teraz.keys()).size() != linijki.size())
            return ::testing::AssertionFailure() << "not the eight keys";
        for (const QString& k : linijki)
            if (teraz.value(k, -1) != teraz.value(linijki.front(), -2))
                return ::testing::AssertionFailure() << "a mix of saves";
        return ::testing::AssertionSuccess();
    };
    const int migawki = Pisz(
        sciezka, "shared", Rundy,
        [&](const QByteArray& plik) {
            const auto wynik = jednolity(plik);
            EXPECT_TRUE(wynik) << plik.toStdString();
            return bool(wynik);
        },
        nazwy);

    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray koniec = f.readAll();
    ASSERT_TRUE(jednolity(koniec)) << koniec.toStdString();
    EXPECT_EQ(teraz.value(linijki.front()) % 100000, Rundy - 1);  // somebody's last save
    const QStringList folder =
        GetParam() ? QStringList{"a", "b", "Cfg.ini"} : QStringList{"Cfg.ini"};
    EXPECT_EQ(Pliki(katalog.path()), folder);
    for (const QString& nazwa : nazwy) {
        EXPECT_EQ(Pliki(QFileInfo(nazwa).path()), QStringList{"Cfg.ini"});
        EXPECT_TRUE(QFileInfo(nazwa).isSymLink());
    }
    RecordProperty("snapshots", migawki);
}

INSTANTIATE_TEST_SUITE_P(settings_wspolbieznosc, SavesOfTheSameKeys, ::testing::Bool(),
                         [](const auto& info) {
                             return info.param ? "ThroughLinksInTwoFolders" : "OneFile";
                         });

}  // namespace
