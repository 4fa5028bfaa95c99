// Which Cfg.ini a run uses: the one beside the program while the user can write its folder,
// else a per-user one that starts from the program's own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include "platform/Wyjatek.h"
#include "settings/IniFile.h"
#include "settings/SciezkaUstawien.h"
#include "support/PlikiTestowe.h"

#ifndef Q_OS_WIN
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString Cfg = QStringLiteral("Cfg");

// Sets an environment variable (nullopt: unsets it) for a scope.
class Zmienna {
public:
    Zmienna(const char* nazwa, std::optional<QByteArray> wartosc) : FNazwa(nazwa) {
        if (qEnvironmentVariableIsSet(nazwa)) FBylo = qgetenv(nazwa);
        if (wartosc)
            qputenv(nazwa, *wartosc);
        else
            qunsetenv(nazwa);
    }
    ~Zmienna() {
        if (FBylo)
            qputenv(FNazwa, *FBylo);
        else
            qunsetenv(FNazwa);
    }

private:
    const char* FNazwa;
    std::optional<QByteArray> FBylo;
};

// ---- the choice ----

TEST(settings_miejsce, WritableProgramFolderKeepsCfgIniBesideIt) {
    QTemporaryDir program;
    const Zmienna xdg("XDG_CONFIG_HOME", QFile::encodeName(program.filePath("konfiguracja")));
    const MiejsceUstawien m = WybierzMiejsceUstawien(program.path());
    EXPECT_EQ(m.Plik, program.filePath(QStringLiteral("Cfg.ini")));
    EXPECT_TRUE(m.Wzor.isEmpty());
    EXPECT_EQ(WybierzMiejsceUstawien(program.path() + u'/').Plik, m.Plik);
}

// Made at the first call for the running program's folder, then kept whatever happens to
// the environment.
TEST(settings_miejsce, ThisRunsChoiceIsMadeOnce) {
    const QString plik = SciezkaUstawien();
    const MiejsceUstawien m = WybierzMiejsceUstawien(QCoreApplication::applicationDirPath());
    EXPECT_EQ(plik, m.Plik);
    const Zmienna xdg("XDG_CONFIG_HOME", QByteArray("/elsewhere"));
    const Zmienna home("HOME", QByteArray("/elsewhere"));
    EXPECT_EQ(SciezkaUstawien(), plik);
    EXPECT_EQ(MiejsceUstawienPrzebiegu().Wzor, m.Wzor);
}

struct Konfiguracja {
    const char* Nazwa;
    std::optional<QByteArray> Xdg;  // nullopt: unset; "@" stands for a temporary folder
    const char* Oczekiwany;         // below HOME ("~"), the temporary folder ("@") or the account's
                                    // home in the password database ("%")
    std::optional<QByteArray> Home = QByteArray("~");  // nullopt: unset; "~": a folder
};

QString DomKonta() {
    const passwd* konto = ::getpwuid(::getuid());
    return konto ? QFile::decodeName(konto->pw_dir) : QString();
}

void PrintTo(const Konfiguracja& k, std::ostream* os) {
    *os << k.Nazwa;
}

class ReadOnlyProgramFolder : public ::testing::TestWithParam<Konfiguracja> {};

// A folder the user cannot write (installed system-wide): the per-user file, starting from
// the one beside the program. Permissions do not bind root.
TEST_P(ReadOnlyProgramFolder, UsesThePerUserFile) {
    if (JestemRootem()) GTEST_SKIP() << "permissions do not bind root";
    const Konfiguracja& k = GetParam();
    QTemporaryDir tmp;
    const QString program = tmp.filePath(QStringLiteral("lib/zmierka"));
    const QString dom = tmp.filePath(QStringLiteral("dom"));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QDir().mkpath(dom));
    ASSERT_TRUE(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    std::optional<QByteArray> home = k.Home;
    if (home == "~") home = QFile::encodeName(dom);
    const Zmienna zmiennaHome("HOME", home);
    std::optional<QByteArray> xdg = k.Xdg;
    if (xdg && xdg->startsWith('@')) xdg = QFile::encodeName(tmp.path()) + xdg->mid(1);
    const Zmienna zmienna("XDG_CONFIG_HOME", xdg);

    QString oczekiwany = QString::fromLatin1(k.Oczekiwany);
    if (oczekiwany.startsWith(u'~')) oczekiwany = dom + oczekiwany.mid(1);
    if (oczekiwany.startsWith(u'@')) oczekiwany = tmp.path() + oczekiwany.mid(1);
    if (oczekiwany.startsWith(u'%')) oczekiwany = DomKonta() + oczekiwany.mid(1);
    const MiejsceUstawien m = WybierzMiejsceUstawien(program);
    EXPECT_EQ(m.Plik, oczekiwany);
    EXPECT_EQ(m.Wzor, program + QStringLiteral("/Cfg.ini"));
    QFile::setPermissions(program,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// clang-format off
const Konfiguracja Konfiguracje[] = {
    {"XdgSet", QByteArray("@/konf"), "@/konf/zmierka/Cfg.ini"},
    {"XdgWithTrailingSlash", QByteArray("@/konf/"), "@/konf/zmierka/Cfg.ini"},
    {"XdgUnset", std::nullopt, "~/.config/zmierka/Cfg.ini"},
    {"XdgEmpty", QByteArray(""), "~/.config/zmierka/Cfg.ini"},
    {"XdgRelative", QByteArray("konf"), "~/.config/zmierka/Cfg.ini"},
    // A home the environment does not give: the account's own, never the root's /.config.
    {"HomeUnset", std::nullopt, "%/.config/zmierka/Cfg.ini", std::nullopt},
    {"HomeEmpty", std::nullopt, "%/.config/zmierka/Cfg.ini", QByteArray("")},
    {"HomeRelative", std::nullopt, "%/.config/zmierka/Cfg.ini", QByteArray("dom")},
    {"HomeUnsetXdgSet", QByteArray("@/konf"), "@/konf/zmierka/Cfg.ini", std::nullopt},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(settings_miejsce, ReadOnlyProgramFolder, ::testing::ValuesIn(Konfiguracje),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

// ---- the per-user file at work ----

class PerUserFile : public ::testing::Test {
protected:
    QTemporaryDir FTmp;
    const QString FWzor = FTmp.filePath(QStringLiteral("program/Cfg.ini"));
    const QString FPlik = FTmp.filePath(QStringLiteral("dom/.config/zmierka/Cfg.ini"));
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(FTmp.filePath(QStringLiteral("program")))); }
};

// Until the first save the program's own Cfg.ini is read; the first save starts the per-user
// file as a copy of it (every line kept) with the saved keys, in a folder of the user's
// own; from then on only the per-user file counts, and the program's is never written.
TEST_F(PerUserFile, StartsAsACopyOfTheProgramsCfgIni) {
    const QByteArray systemowy("; set by the administrator\r\n[Cfg]\r\nX=5\r\nKolorTla=255\r\n");
    Zapisz(FWzor, systemowy);
    EXPECT_EQ(TIniFile(FPlik, FWzor).ReadInteger(Cfg, QStringLiteral("X"), -1), 5);

    TIniFile ini(FPlik, FWzor);
    TIniFile::Transakcja zapis(ini);
    ini.WriteInteger(Cfg, QStringLiteral("X"), 7);
    ini.WriteInteger(Cfg, QStringLiteral("Y"), 8);
    zapis.Zatwierdz();
    EXPECT_EQ(Zawartosc(FPlik),
              QByteArray("; set by the administrator\r\n[Cfg]\r\nX=7\r\nKolorTla=255\r\nY=8\r\n"));
    EXPECT_EQ(Zawartosc(FWzor), systemowy);
    EXPECT_EQ(QDir(QFileInfo(FPlik).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Cfg.ini"});
#ifndef Q_OS_WIN
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(FPlik).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
#endif

    Zapisz(FWzor, "[Cfg]\r\nKolorTla=0\r\n");
    const TIniFile potem(FPlik, FWzor);
    EXPECT_EQ(potem.ReadInteger(Cfg, QStringLiteral("KolorTla"), -1), 255);
    EXPECT_EQ(potem.ReadInteger(Cfg, QStringLiteral("X"), -1), 7);
}

// The first save is the user's own state even when it matches the program's file.
TEST_F(PerUserFile, FirstSaveOfTheSameValuesStillMakesTheFile) {
    Zapisz(FWzor, "[Cfg]\r\nX=5\r\n");
    TIniFile(FPlik, FWzor).WriteInteger(Cfg, QStringLiteral("X"), 5);
    EXPECT_EQ(Zawartosc(FPlik), QByteArray("[Cfg]\r\nX=5\r\n"));
}

TEST_F(PerUserFile, WithoutTheProgramsCfgIniDefaultsAndANewFile) {
    EXPECT_EQ(TIniFile(FPlik, FWzor).ReadInteger(Cfg, QStringLiteral("X"), -1), -1);
    TIniFile(FPlik, FWzor).WriteInteger(Cfg, QStringLiteral("X"), 7);
    EXPECT_EQ(Zawartosc(FPlik), QByteArray("[Cfg]\r\nX=7\r\n"));
    EXPECT_FALSE(QFileInfo::exists(FWzor));
}

// A per-user file that is there, even one that cannot be read as a file, is the only one.
TEST_F(PerUserFile, AnExistingPerUserFileIsTheOnlyOneRead) {
    Zapisz(FWzor, "[Cfg]\r\nX=5\r\n");
    ASSERT_TRUE(QDir().mkpath(FPlik));  // a folder in its place
    EXPECT_EQ(TIniFile(FPlik, FWzor).ReadInteger(Cfg, QStringLiteral("X"), -1), -1);
    EXPECT_THROW(TIniFile(FPlik, FWzor).WriteInteger(Cfg, QStringLiteral("X"), 7),
                 EIniFileException);
    EXPECT_EQ(Zawartosc(FWzor), QByteArray("[Cfg]\r\nX=5\r\n"));
}

// A per-user folder that cannot be made refuses the save with the per-user path.
TEST_F(PerUserFile, UnmakeableFolderRefusesWithItsPath) {
    Zapisz(FWzor, "[Cfg]\r\nX=5\r\n");
    ASSERT_TRUE(QDir().mkpath(FTmp.filePath(QStringLiteral("dom"))));
    Zapisz(FTmp.filePath(QStringLiteral("dom/.config")), "a file, not a folder");
    try {
        TIniFile(FPlik, FWzor).WriteInteger(Cfg, QStringLiteral("X"), 7);
        ADD_FAILURE() << "the save was not refused";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to ") + FPlik);
    }
    EXPECT_EQ(Zawartosc(FWzor), QByteArray("[Cfg]\r\nX=5\r\n"));
    EXPECT_EQ(TIniFile(FPlik, FWzor).ReadInteger(Cfg, QStringLiteral("X"), -1), 5);
}

// A home the user cannot enter hides no file of theirs: the administrator's Cfg.ini is read,
// and a save is refused with the per-user path.
TEST_F(PerUserFile, UnreadableHomeReadsTheProgramsCfgIni) {
    if (JestemRootem()) GTEST_SKIP() << "permissions do not bind root";
    Zapisz(FWzor, "[Cfg]\r\nX=5\r\n");
    const QString dom = FTmp.filePath(QStringLiteral("dom"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(FPlik).absolutePath()));
    Zapisz(FPlik, "[Cfg]\r\nX=6\r\n");
    ASSERT_TRUE(QFile::setPermissions(dom, QFileDevice::Permissions()));
    const int x = TIniFile(FPlik, FWzor).ReadInteger(Cfg, QStringLiteral("X"), -1);
    QString odmowa;
    try {
        TIniFile(FPlik, FWzor).WriteInteger(Cfg, QStringLiteral("X"), 7);
    } catch (const EIniFileException& e) {
        odmowa = e.Message();
    }
    QFile::setPermissions(dom,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(odmowa, QStringLiteral("Unable to write to ") + FPlik);
    EXPECT_EQ(Zawartosc(FPlik), QByteArray("[Cfg]\r\nX=6\r\n"));
    EXPECT_EQ(Zawartosc(FWzor), QByteArray("[Cfg]\r\nX=5\r\n"));
}

// A per-user file whose folders would start right under the file system's root (a home of
// "/") is refused rather than making a folder there.
TEST_F(PerUserFile, NoFolderMadeAtTheRoot) {
    const QString korzen =
        QStringLiteral("/zmierka-test-") + QFileInfo(FTmp.path()).fileName().toLower();
    ASSERT_FALSE(QFileInfo::exists(korzen));
    const QString plik = korzen + QStringLiteral("/zmierka/Cfg.ini");
    Zapisz(FWzor, "[Cfg]\r\nX=5\r\n");
    EXPECT_THROW(TIniFile(plik, FWzor).WriteInteger(Cfg, QStringLiteral("X"), 7),
                 EIniFileException);
    EXPECT_FALSE(QFileInfo::exists(korzen));
    if (QFileInfo::exists(korzen)) QDir(korzen).removeRecursively();
}

}  // namespace
