// One save, one transaction: the keys of a save reach Cfg.ini together or not at all, with
// the same in-place edits as single writes; a refused or killed save changes nothing and
// leaves nothing behind; odd files in Cfg.ini's place are neither read nor replaced.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>

#include "platform/Wyjatek.h"
#include "settings/IniFile.h"
#include "settings/Klucze.h"
#include "settings/Ustawienia.h"
#include "support/PlikiTestowe.h"

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <csignal>
#endif

inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}

namespace {

QStringList Pliki(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The file's identity: a replace gives a new one.
quint64 Wezel(const QString& sciezka) {
#ifdef Q_OS_WIN
    Q_UNUSED(sciezka);
    return 0;
#else
    struct stat st = {};
    return ::stat(QFile::encodeName(sciezka).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
#endif
}

const QString Cfg = QStringLiteral("Cfg");

// The ruler's close: the eight keys it writes at every save, the values of one state.
bool ZawszeZamkniecia(const KluczUstawien& k) {
    return k.Kto == Wlasciciel::Linijka && k.Kiedy == Zapis::Zawsze;
}
void ZapiszStan(TIniFile& ini, int n) {
    for (const KluczUstawien& k : klucz::Wszystkie)
        if (ZawszeZamkniecia(k)) ini.WriteInteger(Cfg, QLatin1String(k.Nazwa), n);
}

// ---- the same edits as single writes, in one replace ----

struct Zmiana {
    const char* Klucz;
    const char* Wartosc;
};

// Writes made one by one and the same writes in one transaction give the same bytes, for
// every kind of file the tests keep (hand-edited, old, broken, LF, BOM).
struct Fixture {
    const char* Nazwa;
    const char* Plik;
};

void PrintTo(const Fixture& f, std::ostream* os) {
    *os << f.Nazwa;
}

class SameAsSingleWrites : public ::testing::TestWithParam<Fixture> {};

TEST_P(SameAsSingleWrites, SameBytes) {
    // clang-format off
    const Zmiana zmiany[] = {
        {"Szerokosc", "300"},
        {"X", "5"},
        {"KOLOR2", "16711680"},
        {"KolorRamki", "0"},
        {"Nowy", "n"},
        {"Odleglosc1", ""},
        {"X", "6"},  // the later write of a key wins
    };
    // clang-format on
    QTemporaryDir katalog;
    const QString jeden = katalog.filePath(QStringLiteral("jeden.ini"));
    const QString razem = katalog.filePath(QStringLiteral("razem.ini"));
    const QString wzor = QStringLiteral(ZM_FIXTURES "/settings/") + QLatin1String(GetParam().Plik);
    ASSERT_TRUE(QFile::copy(wzor, jeden));
    ASSERT_TRUE(QFile::copy(wzor, razem));
    QFile::setPermissions(jeden, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(razem, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const Zmiana& z : zmiany)
        TIniFile(jeden).WriteString(Cfg, QLatin1String(z.Klucz), QLatin1String(z.Wartosc));

    const QByteArray przed = Zawartosc(razem);
    TIniFile ini(razem);
    const QString staryX = ini.ReadString(Cfg, QStringLiteral("X"), QStringLiteral("<def>"));
    {
        TIniFile::Transakcja zapis(ini);
        for (const Zmiana& z : zmiany)
            ini.WriteString(Cfg, QLatin1String(z.Klucz), QLatin1String(z.Wartosc));
        // Held until the commit: the file and this object's reads are as they were.
        EXPECT_EQ(Zawartosc(razem), przed);
        EXPECT_EQ(ini.ReadString(Cfg, QStringLiteral("X"), QStringLiteral("<def>")), staryX);
        zapis.Zatwierdz();
    }
    EXPECT_EQ(Zawartosc(razem), Zawartosc(jeden));
    EXPECT_EQ(ini.ReadString(Cfg, QStringLiteral("X"), {}), QStringLiteral("6"));
    EXPECT_EQ(Pliki(katalog.path()), (QStringList{"jeden.ini", "razem.ini"}));
}

const Fixture Wzorce[] = {
    {"EditedByHand", "reczny.ini"},
    {"WrittenByOldProgram", "stary_crlf.ini"},
    {"LinuxLineEnds", "stary_lf.ini"},
    {"Broken", "zepsuty.ini"},
    {"Utf8Bom", "bom.ini"},
};

INSTANTIATE_TEST_SUITE_P(settings_transakcja, SameAsSingleWrites, ::testing::ValuesIn(Wzorce),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

TEST(settings_transakcja, UnchangedValuesLeaveTheFileUntouched) {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    QByteArray stan(
        "[Cfg]\r\nPierwszaSkala=4\r\nDrugaSkala=4\r\nPozioma=4\r\nSzerokosc=4\r\n"
        "Wysokosc=4\r\nX=  4\r\nY=\"4\"\r\nZablokuj=4\r\n");
    // The ruler's other keys, in their plain form.
    for (const KluczUstawien& k : klucz::Wszystkie)
        if (k.Kto == Wlasciciel::Linijka && !stan.contains(QByteArray("\n") + k.Nazwa + '='))
            stan += QByteArray(k.Nazwa) + "=4\r\n";
    Zapisz(sciezka, stan);
    const QDateTime dawno(QDate(2001, 2, 3), QTime(4, 5, 6), QTimeZone::utc());
    {
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(dawno, QFileDevice::FileModificationTime));
    }
    const auto inode = Wezel(sciezka);
    TIniFile ini(sciezka);
    TIniFile::Transakcja zapis(ini);
    ZapiszStan(ini, 4);
    zapis.Zatwierdz();
    EXPECT_EQ(Zawartosc(sciezka), stan);
    EXPECT_EQ(QFileInfo(sciezka).lastModified().toUTC(), dawno);
    EXPECT_EQ(Wezel(sciezka), inode);
    EXPECT_EQ(Pliki(katalog.path()), QStringList{"Cfg.ini"});
}

TEST(settings_transakcja, EndedWithoutZatwierdzWritesNothing) {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    TIniFile ini(sciezka);
    EXPECT_THROW(
        {
            TIniFile::Transakcja zapis(ini);
            ini.WriteInteger(Cfg, QStringLiteral("X"), 1);
            throw std::runtime_error("a failure between the writes");
        },
        std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(sciezka));
    // The object goes on with single writes.
    ini.WriteInteger(Cfg, QStringLiteral("Y"), 2);
    EXPECT_EQ(Zawartosc(sciezka), QByteArray("[Cfg]\r\nY=2\r\n"));
    // Zatwierdz ends the transaction: what follows is written at once.
    {
        TIniFile::Transakcja zapis(ini);
        ini.WriteInteger(Cfg, QStringLiteral("X"), 1);
        zapis.Zatwierdz();
        ini.WriteInteger(Cfg, QStringLiteral("Y"), 3);
        EXPECT_EQ(Zawartosc(sciezka), QByteArray("[Cfg]\r\nY=3\r\nX=1\r\n"));
    }
    EXPECT_EQ(Zawartosc(sciezka), QByteArray("[Cfg]\r\nY=3\r\nX=1\r\n"));
}

// ---- refused and failed saves ----

#ifndef Q_OS_WIN

// A save that fails half-way through writing its temporary file (here: the file size limit,
// as on a full disk) reports the refusal, keeps the old file and leaves no temporary file.
TEST(settings_transakcja, FailedWriteKeepsTheOldFileAndLeavesNothing) {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    const QByteArray stara("[Cfg]\r\nX=1\r\n");
    Zapisz(sciezka, stara);
    TIniFile ini(sciezka);
    TIniFile::Transakcja zapis(ini);
    ini.WriteInteger(Cfg, QStringLiteral("X"), 2);
    ini.WriteString(Cfg, QStringLiteral("CzcionkaName"), QString(4000, u'a'));

    rlimit stary{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &stary), 0);
    const auto sygnal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit maly = stary;
    maly.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &maly), 0);
    bool odmowa = false;
    QString komunikat;
    try {
        zapis.Zatwierdz();
    } catch (const EIniFileException& e) {
        odmowa = true;
        komunikat = e.Message();
    }
    ::setrlimit(RLIMIT_FSIZE, &stary);
    std::signal(SIGXFSZ, sygnal);

    EXPECT_TRUE(odmowa);
    EXPECT_EQ(komunikat, QStringLiteral("Unable to write to ") + sciezka);
    EXPECT_EQ(Zawartosc(sciezka), stara);
    EXPECT_EQ(Pliki(katalog.path()), QStringList{"Cfg.ini"});
    EXPECT_EQ(ini.ReadString(Cfg, QStringLiteral("X"), {}), QStringLiteral("1"));
}

// A save that was killed leaves its temporary file; the next save removes every file of
// that name pattern (under the lock none can be in use) and nothing else.
TEST(settings_transakcja, StaleTemporaryFilesGoAtTheNextSave) {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    Zapisz(sciezka, "[Cfg]\r\nX=1\r\n");
    const QStringList stare = {"Cfg.ini.zapis-AbC123", "Cfg.ini.zapis-zzzzzz",
                               "Cfg.ini.zapis-000000"};
    const QStringList obce = {
        "Cfg.ini.zapis-AbC1234", "Cfg.ini.zapis-AbC12", "Cfg.ini.zapis-AbC_12", "Cfg.ini.bak",
        "Inny.ini.zapis-AbC123", "Cfg.ini.ABCDEF",      "cfg.ini.zapis-AbC123"};
    for (const QString& p : stare + obce) Zapisz(katalog.filePath(p), "x");
    TIniFile ini(sciezka);
    TIniFile::Transakcja zapis(ini);
    ini.WriteInteger(Cfg, QStringLiteral("X"), 1);  // unchanged: Cfg.ini itself stays
    zapis.Zatwierdz();
    QStringList zostaly = obce + QStringList{"Cfg.ini"};
    QStringList sa = Pliki(katalog.path());
    zostaly.sort();
    sa.sort();
    EXPECT_EQ(sa, zostaly);
    EXPECT_EQ(Zawartosc(sciezka), QByteArray("[Cfg]\r\nX=1\r\n"));
}

// Saves killed at random moments (tests/tools/cfg_writer saving whole states back to back):
// after every kill Cfg.ini holds one whole state, and the next normal save leaves Cfg.ini
// alone in its folder.
TEST(settings_transakcja, KilledSavesLeaveAWholeState) {
    const QString narzedzie = QStringLiteral(ZM_TEST_TOOLS "/cfg_writer");
    ASSERT_TRUE(QFile::exists(narzedzie)) << narzedzie.toStdString();
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    int zPozostalosciami = 0;
    for (int runda = 0; runda < 40; ++runda) {
        QProcess p;
        p.start(narzedzie, {sciezka, QString::number(runda % 4), QStringLiteral("1000000"),
                            QStringLiteral("shared")});
        ASSERT_TRUE(p.waitForStarted());
        // The writer needs some 20 ms to load and make its first save.
        QThread::usleep(10000 + QRandomGenerator::global()->bounded(70000));
        p.kill();
        ASSERT_TRUE(p.waitForFinished());
        ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << "the writer ended by itself";

        const QByteArray plik = Zawartosc(sciezka);
        if (plik == "<none>") continue;  // killed before its first save
        const TIniFile ini(sciezka);
        QHash<qint32, int> wartosci;
        for (const KluczUstawien& k : klucz::Wszystkie)
            if (ZawszeZamkniecia(k)) ++wartosci[ini.ReadInteger(Cfg, QLatin1String(k.Nazwa), -1)];
        ASSERT_EQ(wartosci.size(), 1) << "a mix after a kill:\n" << plik.toStdString();
        ASSERT_NE(wartosci.begin().key(), -1);
        if (Pliki(katalog.path()).size() > 1) ++zPozostalosciami;
    }
    TIniFile ini(sciezka);
    TIniFile::Transakcja zapis(ini);
    ZapiszStan(ini, 7);
    zapis.Zatwierdz();
    EXPECT_EQ(Pliki(katalog.path()), QStringList{"Cfg.ini"});
    RecordProperty("kills_that_left_a_temporary_file", zPozostalosciami);
}

// ---- odd files in Cfg.ini's place ----

enum class Rodzaj {
    Fifo,
    LinkDoZer,
    LinkDoLosowych,
    Folder,
    Gniazdo,
    ZaDuzy,
    NaGranicy,
    PodGranica,
    Link,
    Utf16,
    ZlyUtf16
};

struct Dziwny {
    const char* Nazwa;
    Rodzaj Co;
    bool Czytany;  // reads the file's X=5; else the default
    bool Zapis;    // a save goes through; else it is refused and changes nothing
};

void PrintTo(const Dziwny& d, std::ostream* os) {
    *os << d.Nazwa;
}

class OddFile : public ::testing::TestWithParam<Dziwny> {};

QByteArray PlikWielkosci(qint64 wielkosc) {
    QByteArray b("[Cfg]\r\nX=5\r\n");
    while (b.size() + 9 <= wielkosc) b += "a=123456\n";
    b += QByteArray(wielkosc - b.size(), ';');
    return b;
}

// Notepad's "Unicode": UTF-16, little endian, with its byte-order mark.
QByteArray Utf16Le(const char16_t* tekst) {
    QByteArray b("\xFF\xFE");
    for (const char16_t* c = tekst; *c; ++c) b += char(*c & 0xFF), b += char(*c >> 8);
    return b;
}

// Nothing here may block, grow without bound or be replaced by a plain file.
TEST_P(OddFile, ReadAsMissingAndNotReplaced) {
    const Dziwny& d = GetParam();
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    const QByteArray nazwa = QFile::encodeName(sciezka);
    const QString cel = katalog.filePath(QStringLiteral("cel.ini"));
    int gniazdo = -1;
    switch (d.Co) {
        case Rodzaj::Fifo:
            ASSERT_EQ(::mkfifo(nazwa.constData(), 0600), 0);
            break;
        case Rodzaj::LinkDoZer:
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), sciezka));
            break;
        case Rodzaj::LinkDoLosowych:
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/urandom"), sciezka));
            break;
        case Rodzaj::Folder:
            ASSERT_TRUE(QDir().mkdir(sciezka));
            break;
        case Rodzaj::Gniazdo: {
            gniazdo = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un adres{};
            adres.sun_family = AF_UNIX;
            ASSERT_LT(size_t(nazwa.size()), sizeof adres.sun_path);
            std::copy(nazwa.begin(), nazwa.end(), adres.sun_path);
            ASSERT_EQ(::bind(gniazdo, reinterpret_cast<sockaddr*>(&adres), sizeof adres), 0);
            break;
        }
        case Rodzaj::ZaDuzy:
            Zapisz(sciezka, PlikWielkosci(NajwiekszyCfgIni + 1));
            break;
        case Rodzaj::NaGranicy:
            Zapisz(sciezka, PlikWielkosci(NajwiekszyCfgIni));
            break;
        case Rodzaj::PodGranica:
            Zapisz(sciezka, PlikWielkosci(NajwiekszyCfgIni - 100));
            break;
        case Rodzaj::Link:
            Zapisz(cel, "[Cfg]\r\nX=5\r\n");
            ASSERT_TRUE(QFile::link(QStringLiteral("cel.ini"), sciezka));
            break;
        case Rodzaj::Utf16:
            Zapisz(sciezka, Utf16Le(u"[Cfg]\r\nX=5\r\n"));
            break;
        case Rodzaj::ZlyUtf16:
            Zapisz(sciezka, Utf16Le(u"[Cfg]\r\nX=5\r\n") + '\n');  // an odd length
            break;
    }
    const QFileInfo przed(sciezka);
    const QByteArray tresc = przed.isFile() ? Zawartosc(sciezka) : QByteArray();

    // The read in a thread of its own, so a read that blocks fails the test instead of
    // hanging it; opening the FIFO's other end then lets it go.
    auto odczyt = std::async(std::launch::async, [&] {
        return TIniFile(sciezka).ReadInteger(Cfg, QStringLiteral("X"), -1);
    });
    if (odczyt.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the read blocks";
        if (d.Co == Rodzaj::Fifo) ::close(::open(nazwa.constData(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_EQ(odczyt.get(), d.Czytany ? 5 : -1);

    TIniFile ini(sciezka);
    TIniFile::Transakcja zapis(ini);
    ini.WriteInteger(Cfg, QStringLiteral("X"), 7);
    ini.WriteInteger(Cfg, QStringLiteral("Y"), 8);
    if (d.Zapis) {
        zapis.Zatwierdz();
        EXPECT_EQ(TIniFile(sciezka).ReadInteger(Cfg, QStringLiteral("X"), -1), 7);
    } else {
        try {
            zapis.Zatwierdz();
            ADD_FAILURE() << "the save was not refused";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to ") + sciezka);
        }
    }
    // Still the same kind of thing; a link still a link, written through.
    const QFileInfo po(sciezka);
    EXPECT_EQ(po.isSymbolicLink(), przed.isSymbolicLink());
    EXPECT_EQ(po.isDir(), przed.isDir());
    EXPECT_EQ(po.isFile(), przed.isFile());
    if (!d.Zapis && po.isFile()) {
        EXPECT_TRUE(Zawartosc(sciezka) == tresc);
    }
    if (d.Co == Rodzaj::Link) {
        EXPECT_EQ(Zawartosc(cel), QByteArray("[Cfg]\r\nX=7\r\nY=8\r\n"));
    }
    if (d.Co == Rodzaj::Utf16) {
        EXPECT_EQ(Zawartosc(sciezka), Utf16Le(u"[Cfg]\r\nX=7\r\nY=8\r\n"));
    }
    if (gniazdo >= 0) ::close(gniazdo);
}

// clang-format off
const Dziwny Dziwne[] = {
    {"Fifo", Rodzaj::Fifo, false, false},
    {"LinkToDevZero", Rodzaj::LinkDoZer, false, false},
    {"LinkToDevUrandom", Rodzaj::LinkDoLosowych, false, false},
    {"Folder", Rodzaj::Folder, false, false},
    {"Socket", Rodzaj::Gniazdo, false, false},
    {"OneByteOverTheCap", Rodzaj::ZaDuzy, false, false},
    // Read, but the save would take it past the cap, where it would read as defaults.
    {"ExactlyTheCap", Rodzaj::NaGranicy, true, false},
    {"JustUnderTheCap", Rodzaj::PodGranica, true, true},
    {"LinkToARegularFile", Rodzaj::Link, true, true},
    // Read as Unicode and written back in it; one that does not decode is left alone.
    {"Utf16File", Rodzaj::Utf16, true, true},
    {"UndecodableUtf16File", Rodzaj::ZlyUtf16, false, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(settings_transakcja, OddFile, ::testing::ValuesIn(Dziwne),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

#endif

// ---- permissions (skipped as root; CI runs them again as an unprivileged user) -----------

#ifndef Q_OS_WIN

enum class Prawa {
    ReadOnlyFile,
    UnreadableFile,
    ReadOnlyFolder,
    ReadOnlyFolderAndFile,
    UnlistableFolder,
    LinkIntoReadOnlyFolder
};

enum class Skutek {
    Odmowa,   // refused: "Unable to write to <path>", the file as it was
    Zamiana,  // replaced by a new file (atomic)
    WMiejscu  // the file's own inode rewritten: its folder takes no new file
};

struct Uprawnienia {
    const char* Nazwa;
    Prawa Co;
    Skutek Wynik;
};

void PrintTo(const Uprawnienia& u, std::ostream* os) {
    *os << u.Nazwa;
}

class Permissions : public ::testing::TestWithParam<Uprawnienia> {};

// Whatever the permissions, a save either goes through whole or changes nothing; a stale
// temporary file stays where the save may not tidy (refused, or a folder it cannot change
// or list).
TEST_P(Permissions, SaveGoesThroughOrChangesNothing) {
    if (JestemRootem()) GTEST_SKIP() << "permissions do not bind root";
    const Uprawnienia& u = GetParam();
    QTemporaryDir katalog;
    const QString folder = katalog.filePath(QStringLiteral("linijka"));
    const QString sciezka = folder + QStringLiteral("/Cfg.ini");
    const QString folderCelu =
        u.Co == Prawa::LinkIntoReadOnlyFolder ? katalog.filePath(QStringLiteral("cel")) : folder;
    const QString cel = folderCelu + QStringLiteral("/Cfg.ini");
    const QByteArray stara("[Cfg]\r\nX=1\r\n");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(folderCelu));
    Zapisz(cel, stara);
    if (cel != sciezka) {
        ASSERT_TRUE(QFile::link(cel, sciezka));
    }
    Zapisz(folderCelu + QStringLiteral("/Cfg.ini.zapis-AbC123"), "stale");
    const auto rw = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto rx = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    switch (u.Co) {
        case Prawa::ReadOnlyFile:
            QFile::setPermissions(cel, QFileDevice::ReadOwner);
            break;
        case Prawa::UnreadableFile:
            QFile::setPermissions(cel, QFileDevice::WriteOwner);
            break;
        case Prawa::ReadOnlyFolderAndFile:
            QFile::setPermissions(cel, QFileDevice::ReadOwner);
            [[fallthrough]];
        case Prawa::ReadOnlyFolder:
        case Prawa::LinkIntoReadOnlyFolder:
            QFile::setPermissions(folderCelu, rx);
            break;
        case Prawa::UnlistableFolder:  // mode 0300: enter and write, but not list
            QFile::setPermissions(folderCelu, QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            break;
    }
    const quint64 przed = Wezel(cel);

    TIniFile ini(sciezka);
    TIniFile::Transakcja zapis(ini);
    ZapiszStan(ini, 9);
    QString odmowa;
    try {
        zapis.Zatwierdz();
    } catch (const EIniFileException& e) {
        odmowa = e.Message();
    }
    QFile::setPermissions(folderCelu, rw | QFileDevice::ExeOwner);
    QFile::setPermissions(cel, rw);

    const bool zapisany = u.Wynik != Skutek::Odmowa;
    EXPECT_EQ(odmowa, zapisany ? QString() : QStringLiteral("Unable to write to ") + sciezka);
    QHash<qint32, int> wartosci;
    const TIniFile po(sciezka);
    for (const KluczUstawien& k : klucz::Wszystkie)
        if (ZawszeZamkniecia(k)) ++wartosci[po.ReadInteger(Cfg, QLatin1String(k.Nazwa), -1)];
    if (zapisany) {
        EXPECT_EQ(wartosci, (QHash<qint32, int>{{9, 8}}));
    } else {
        EXPECT_EQ(Zawartosc(cel), stara);
    }
    EXPECT_EQ(Wezel(cel) == przed, u.Wynik != Skutek::Zamiana);
    EXPECT_EQ(QFileInfo(sciezka).isSymLink(), cel != sciezka);
    EXPECT_EQ(Pliki(folderCelu), (QStringList{"Cfg.ini", "Cfg.ini.zapis-AbC123"}));
}

// clang-format off
const Uprawnienia Uprawnienia_[] = {
    {"ReadOnlyFile", Prawa::ReadOnlyFile, Skutek::Odmowa},
    {"UnreadableFile", Prawa::UnreadableFile, Skutek::Odmowa},
    {"ReadOnlyFolderAndFile", Prawa::ReadOnlyFolderAndFile, Skutek::Odmowa},
    {"ReadOnlyFolder", Prawa::ReadOnlyFolder, Skutek::WMiejscu},
    {"LinkIntoReadOnlyFolder", Prawa::LinkIntoReadOnlyFolder, Skutek::WMiejscu},
    {"UnlistableFolder", Prawa::UnlistableFolder, Skutek::Zamiana},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(settings_transakcja, Permissions, ::testing::ValuesIn(Uprawnienia_),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

// ---- files shared in other ways --------------------------------------------------------------

// A hard-linked Cfg.ini stays one file: written in place, every name sees the save.
TEST(settings_transakcja, HardLinkedFileStaysOne) {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    const QString drugi = katalog.filePath(QStringLiteral("kopia.ini"));
    Zapisz(sciezka, "[Cfg]\r\nX=1\r\n");
    ASSERT_EQ(::link(QFile::encodeName(sciezka).constData(), QFile::encodeName(drugi).constData()),
              0);
    const quint64 przed = Wezel(sciezka);
    TIniFile(sciezka).WriteInteger(Cfg, QStringLiteral("X"), 22);
    EXPECT_EQ(Zawartosc(sciezka), QByteArray("[Cfg]\r\nX=22\r\n"));
    EXPECT_EQ(Zawartosc(drugi), QByteArray("[Cfg]\r\nX=22\r\n"));
    EXPECT_EQ(Wezel(sciezka), przed);
    EXPECT_EQ(Pliki(katalog.path()), (QStringList{"Cfg.ini", "kopia.ini"}));
    // Shorter than before: nothing of the old text is left at the end.
    TIniFile(drugi).WriteString(Cfg, QStringLiteral("X"), QString());
    EXPECT_EQ(Zawartosc(sciezka), QByteArray("[Cfg]\r\nX=\r\n"));
}

// Root saving a user's own Cfg.ini (sudo) leaves it the user's, replaced as ever.
TEST(settings_transakcja, RootsSaveKeepsOwnerGroupAndMode) {
    if (!JestemRootem()) GTEST_SKIP() << "only root can save a file of another user's";
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    Zapisz(sciezka, "[Cfg]\r\nX=1\r\n");
    const QByteArray nazwa = QFile::encodeName(sciezka);
    ASSERT_EQ(::chown(nazwa.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(nazwa.constData(), 0640), 0);
    const quint64 przed = Wezel(sciezka);
    TIniFile(sciezka).WriteInteger(Cfg, QStringLiteral("X"), 2);
    struct stat st = {};
    ASSERT_EQ(::stat(nazwa.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(Wezel(sciezka), przed);
    EXPECT_EQ(Zawartosc(sciezka), QByteArray("[Cfg]\r\nX=2\r\n"));
}

// ---- the lock's wait -----------------------------------------------------------------------

// Whether this process has a lock request waiting (/proc/locks marks a waiter "->").
bool CzekaNaBlokade() {
    QFile f(QStringLiteral("/proc/locks"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray wzor = "-> FLOCK  ADVISORY  WRITE " + QByteArray::number(::getpid()) + ' ';
    return f.readAll().contains(wzor);
}

// Another process holds the lock and never lets go: the save waits its bounded time and is
// refused as any refused save, the file as it was; once the lock is free, saves go on.
TEST(settings_transakcja, LockNeverFreedRefusesAfterTheWait) {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    const QByteArray stara("[Cfg]\r\nX=1\r\n");
    Zapisz(sciezka, stara);
    const int trzyma = ::open(QFile::encodeName(sciezka).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(trzyma, LOCK_EX), 0);
    TIniFile ini(sciezka);
    const auto od = std::chrono::steady_clock::now();
    try {
        ini.WriteInteger(Cfg, QStringLiteral("X"), 2);
        ADD_FAILURE() << "the save did not wait for the lock";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to ") + sciezka);
    }
    EXPECT_GE(std::chrono::steady_clock::now() - od, CzasNaBlokade);
    EXPECT_EQ(Zawartosc(sciezka), stara);
    ::close(trzyma);
    ini.WriteInteger(Cfg, QStringLiteral("X"), 3);
    EXPECT_EQ(Zawartosc(sciezka), QByteArray("[Cfg]\r\nX=3\r\n"));
}

// A key written only when changed is left out at its default only where the file the save
// replaces lacks it: decided on the bytes read under the lock, not on what this object read
// before (the file may have been replaced since by another ruler's save).
TEST(settings_transakcja, KeyWrittenOnlyWhenChangedFollowsTheFileItReplaces) {
    struct Przypadek {
        const char* Nazwa;
        QByteArray Zastany;  // the file as the save finds it
        bool Wartosc;
        QByteArray Po;
    };
    // clang-format off
    const Przypadek przypadki[] = {
        {"AbsentAtDefaultStaysOut", "[Cfg]\r\nX=1\r\n",         false, "[Cfg]\r\nX=2\r\n"},
        {"AbsentChangedIsWritten",  "[Cfg]\r\nX=1\r\n",         true,  "[Cfg]\r\nX=2\r\nLupa=1\r\n"},
        {"PresentAtDefaultWritten", "[Cfg]\r\nLupa=1\r\nX=1\r\n", false, "[Cfg]\r\nLupa=0\r\nX=2\r\n"},
        {"PresentInOtherCase",      "[Cfg]\r\nLUPA=1\r\nX=1\r\n", false, "[Cfg]\r\nLUPA=0\r\nX=2\r\n"},
        {"InOtherSectionOnly",      "[Inna]\r\nLupa=1\r\n[Cfg]\r\nX=1\r\n", false, "[Inna]\r\nLupa=1\r\n[Cfg]\r\nX=2\r\n"},
    };
    // clang-format on
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.Nazwa);
        QTemporaryDir katalog;
        const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
        // What this object reads first is the opposite of what the save finds.
        Zapisz(sciezka, p.Zastany.contains("upa=") ? "[Cfg]\r\nX=1\r\n" : "[Cfg]\r\nLupa=1\r\n");
        TIniFile ini(sciezka);
        (void)ini.ReadString(Cfg, QStringLiteral("Lupa"), QString());
        const QString obok = katalog.filePath(QStringLiteral("nowy"));
        Zapisz(obok, p.Zastany);
        ASSERT_TRUE(QFile::remove(sciezka) && QFile::rename(obok, sciezka));
        TIniFile::Transakcja zapis(ini);
        ini.WriteInteger(Cfg, QStringLiteral("X"), 2);
        ini.WriteBoolGdyZmieniony(Cfg, QStringLiteral("Lupa"), p.Wartosc, false);
        zapis.Zatwierdz();
        EXPECT_EQ(Zawartosc(sciezka), p.Po);
    }
}

// Two rulers closing together, one file: ruler A started on a file with Lupa=1, ruler B on
// one without it. B's save waits for the lock while A's save (holding it) writes Lupa=1; B's
// save then leaves B's whole state, Lupa=0 included, never B's place with A's magnifier.
TEST(settings_transakcja, RulersClosingTogetherLeaveOneWholeState) {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    const RozmiarEkranu ekran{1024, 768};
    Zapisz(sciezka, "[Cfg]\r\nX=100\r\nY=100\r\n");
    UstawieniaLinijki b = DomyslnaLinijka(ekran);
    Wczytaj(sciezka, b, ekran);
    b.X = 300;
    b.Y = 200;
    ASSERT_FALSE(b.Lupa);

    const int trzyma = ::open(QFile::encodeName(sciezka).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(trzyma, LOCK_EX), 0);
    auto zapisB = std::async(std::launch::async, [&] { Zapisz(sciezka, b); });
    while (!CzekaNaBlokade()) QThread::msleep(1);
    // A's save, under the lock B waits for: A's place and its magnifier.
    const QByteArray a("[Cfg]\r\nX=10\r\nY=20\r\nLupa=1\r\n");
    ASSERT_EQ(::pwrite(trzyma, a.constData(), size_t(a.size()), 0), a.size());
    ASSERT_EQ(::ftruncate(trzyma, a.size()), 0);
    ::close(trzyma);
    ASSERT_NO_THROW(zapisB.get());

    UstawieniaLinijki wczytana = DomyslnaLinijka(ekran);
    Wczytaj(sciezka, wczytana, ekran);
    EXPECT_EQ(wczytana, b) << Zawartosc(sciezka).toStdString();
    EXPECT_TRUE(Zawartosc(sciezka).contains("\r\nLupa=0\r\n"));
}

// A lock let go during the wait: the save goes through.
TEST(settings_transakcja, LockFreedDuringTheWaitLetsTheSaveThrough) {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    Zapisz(sciezka, "[Cfg]\r\nX=1\r\n");
    const int trzyma = ::open(QFile::encodeName(sciezka).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(trzyma, LOCK_EX), 0);
    std::atomic<bool> koniec{false};
    auto zwolnij = std::async(std::launch::async, [&] {
        while (!CzekaNaBlokade() && !koniec) QThread::msleep(1);
        ::close(trzyma);
    });
    EXPECT_NO_THROW(TIniFile(sciezka).WriteInteger(Cfg, QStringLiteral("X"), 2));
    koniec = true;
    zwolnij.get();
    EXPECT_EQ(Zawartosc(sciezka), QByteArray("[Cfg]\r\nX=2\r\n"));
}

#endif

}  // namespace
