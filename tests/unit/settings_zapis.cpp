// Writing Cfg.ini: one key per call, straight to the file, the rest of the file kept byte
// for byte, and a refused write reported with the file's full path. The edits themselves
// are checked on bytes (TekstProfilu), the rest through TIniFile on real files.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <functional>
#include <optional>

#include "platform/Cp1250.h"
#include "platform/Wyjatek.h"
#include "settings/IniFile.h"
#include "settings/TekstProfilu.h"
#include "support/PlikiTestowe.h"

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

QByteArray B(const char* bytes, qsizetype n) {
    return QByteArray(bytes, n);
}
#define BYTES(s) B(s, sizeof(s) - 1)

const QString Cfg = QStringLiteral("Cfg");

// ---- one write, exact bytes after it ----

struct Edycja {
    const char* Nazwa;
    std::optional<QByteArray> Przed;  // nullopt: no file yet, as good as an empty one
    const char* Klucz;
    const char16_t* Wartosc;
    QByteArray Po;
};

void PrintTo(const Edycja& e, std::ostream* os) {
    *os << e.Nazwa;
}

class WriteString : public ::testing::TestWithParam<Edycja> {};

TEST_P(WriteString, EditsOnlyItsLine) {
    const Edycja& e = GetParam();
    const QByteArray przed = e.Przed.value_or(QByteArray());
    const std::optional<QByteArray> po = TekstProfilu(przed).PoZmianach(
        {{Cfg, QString::fromLatin1(e.Klucz), QString::fromUtf16(e.Wartosc)}});
    EXPECT_EQ(po.value_or(przed), e.Po);
}

// clang-format off
const Edycja Edycje[] = {
    {"NewFile", std::nullopt, "Kolor1", u"255", BYTES("[Cfg]\r\nKolor1=255\r\n")},
    {"EmptyFile", BYTES(""), "Kolor1", u"255", BYTES("[Cfg]\r\nKolor1=255\r\n")},
    {"NewSectionAtEnd", BYTES("[Inna]\r\na=1\r\n"), "Kolor1", u"255", BYTES("[Inna]\r\na=1\r\n[Cfg]\r\nKolor1=255\r\n")},
    {"NewSectionAfterMissingNewline", BYTES("[Inna]\r\na=1"), "Kolor1", u"255", BYTES("[Inna]\r\na=1\r\n[Cfg]\r\nKolor1=255\r\n")},
    {"NewSectionInLfFile", BYTES("[Inna]\na=1\n\n"), "Kolor1", u"255", BYTES("[Inna]\na=1\n\n[Cfg]\r\nKolor1=255\r\n")},
    {"ReplaceKeepsKeyCase", BYTES("[Cfg]\r\n  kolor1 =  0 \r\nX=1\r\n"), "Kolor1", u"255", BYTES("[Cfg]\r\nkolor1=255\r\nX=1\r\n")},
    {"ReplaceQuoted", BYTES("[Cfg]\r\nKolor1=\"0\"\r\n"), "Kolor1", u"255", BYTES("[Cfg]\r\nKolor1=255\r\n")},
    {"ReplaceKeepsLf", BYTES("[Cfg]\nKolor1=0\nX=1\n"), "Kolor1", u"255", BYTES("[Cfg]\nKolor1=255\nX=1\n")},
    {"ReplaceKeepsCr", BYTES("[Cfg]\rKolor1=0\rX=1\r"), "Kolor1", u"255", BYTES("[Cfg]\rKolor1=255\rX=1\r")},
    {"ReplaceLastLineWithoutNewline", BYTES("[Cfg]\r\nKolor1=0"), "Kolor1", u"255", BYTES("[Cfg]\r\nKolor1=255")},
    {"ReplaceFirstOfDuplicates", BYTES("[Cfg]\r\nKolor1=0\r\nKOLOR1=7\r\n"), "Kolor1", u"255", BYTES("[Cfg]\r\nKolor1=255\r\nKOLOR1=7\r\n")},
    {"ReplaceValueWithNul", BYTES("[Cfg]\r\nKolor1=255\0x\r\n"), "Kolor1", u"255", BYTES("[Cfg]\r\nKolor1=255\r\n")},
    {"NewKeyAfterLastKeyLine", BYTES("; c0\r\n[Cfg]\r\na=1\r\n\r\n# b=2\r\n; c\r\n\r\n[Inna]\r\nb=2\r\n"), "Kolor1", u"255", BYTES("; c0\r\n[Cfg]\r\na=1\r\n\r\n# b=2\r\nKolor1=255\r\n; c\r\n\r\n[Inna]\r\nb=2\r\n")},
    {"NewKeyLineWithoutEqualsIsNoKey", BYTES("[Cfg]\r\na=1\r\nsmiec\r\n"), "Kolor1", u"255", BYTES("[Cfg]\r\na=1\r\nKolor1=255\r\nsmiec\r\n")},
    {"NewKeyInSectionWithoutKeys", BYTES("[Cfg]\r\n; c\r\n[Inna]\r\n"), "Kolor1", u"255", BYTES("[Cfg]\r\nKolor1=255\r\n; c\r\n[Inna]\r\n")},
    {"NewKeyAfterHeaderWithoutNewline", BYTES("[Cfg]"), "Kolor1", u"255", BYTES("[Cfg]\r\nKolor1=255\r\n")},
    {"NewKeyAfterLastLineWithoutNewline", BYTES("[Cfg]\r\na=1"), "Kolor1", u"255", BYTES("[Cfg]\r\na=1\r\nKolor1=255\r\n")},
    {"NewKeyInLfFile", BYTES("[Cfg]\na=1\n"), "Kolor1", u"255", BYTES("[Cfg]\na=1\nKolor1=255\r\n")},
    {"RepeatedSectionUntouched", BYTES("[Cfg]\r\na=1\r\n[Cfg]\r\nKolor1=0\r\n"), "Kolor1", u"255", BYTES("[Cfg]\r\na=1\r\nKolor1=255\r\n[Cfg]\r\nKolor1=0\r\n")},
    {"KeyBeforeFirstSectionUntouched", BYTES("Kolor1=0\r\n[Cfg]\r\n"), "Kolor1", u"255", BYTES("Kolor1=0\r\n[Cfg]\r\nKolor1=255\r\n")},
    {"SectionHeaderSpellingKept", BYTES("  [ cfg ] x\r\nKolor1=0\r\n"), "Kolor1", u"255", BYTES("  [ cfg ] x\r\nKolor1=255\r\n")},
    // A byte-order mark stays, and the text after it keeps its Unicode form.
    {"Utf8BomSectionFound", BYTES("\xEF\xBB\xBF[Cfg]\r\nKolor1=0\r\n"), "Kolor1", u"255", BYTES("\xEF\xBB\xBF[Cfg]\r\nKolor1=255\r\n")},
    {"Utf8BomOnly", BYTES("\xEF\xBB\xBF"), "Kolor1", u"255", BYTES("\xEF\xBB\xBF[Cfg]\r\nKolor1=255\r\n")},
    {"Utf8BomValueInUtf8", BYTES("\xEF\xBB\xBF[Cfg]\r\n"), "CzcionkaName", u"\u0141\u00F3d\u4E2D", BYTES("\xEF\xBB\xBF[Cfg]\r\nCzcionkaName=\xC5\x81\xC3\xB3" "d\xE4\xB8\xAD\r\n")},
    // Marks written more than once: the save keeps one, and finds the section after them.
    {"Utf8BomTwiceReplace", BYTES("\xEF\xBB\xBF\xEF\xBB\xBF[Cfg]\r\nKolor1=0\r\n"), "Kolor1", u"255", BYTES("\xEF\xBB\xBF[Cfg]\r\nKolor1=255\r\n")},
    {"Utf8BomThriceNewKey", BYTES("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[Cfg]\r\nX=1\r\n"), "Kolor1", u"255", BYTES("\xEF\xBB\xBF[Cfg]\r\nX=1\r\nKolor1=255\r\n")},
    {"Utf8BomsOnly", BYTES("\xEF\xBB\xBF\xEF\xBB\xBF"), "Kolor1", u"255", BYTES("\xEF\xBB\xBF[Cfg]\r\nKolor1=255\r\n")},
    {"Utf16LeBomTwiceReplace", BYTES("\xFF\xFE\xFF\xFE[\0C\0f\0g\0]\0\r\0\n\0X\0=\0" "0\0\r\0\n\0"), "X", u"1", BYTES("\xFF\xFE[\0C\0f\0g\0]\0\r\0\n\0X\0=\0" "1\0\r\0\n\0")},
    {"Utf16LeReplace", BYTES("\xFF\xFE[\0C\0f\0g\0]\0\r\0\n\0K\0o\0l\0o\0r\0" "1\0=\0" "0\0\r\0\n\0"), "Kolor1", u"\u0141", BYTES("\xFF\xFE[\0C\0f\0g\0]\0\r\0\n\0K\0o\0l\0o\0r\0" "1\0=\0\x41\x01\r\0\n\0")},
    {"Utf16BeNewKey", BYTES("\xFE\xFF\0[\0C\0f\0g\0]"), "X", u"1", BYTES("\xFE\xFF\0[\0C\0f\0g\0]\0\r\0\n\0X\0=\0" "1\0\r\0\n")},
    {"EmptyValue", std::nullopt, "Odleglosc1", u"", BYTES("[Cfg]\r\nOdleglosc1=\r\n")},
    {"ValueVerbatim", std::nullopt, "Odleglosc1", u"  007 ", BYTES("[Cfg]\r\nOdleglosc1=  007 \r\n")},
    {"Cp1250Value", std::nullopt, "CzcionkaName", u"Czcionka \u0141\u00F3d\u017A\u017B", BYTES("[Cfg]\r\nCzcionkaName=Czcionka \xA3\xF3" "d\x9F\xAF\r\n")},
    {"UnmappableBecomesQuestionMark", std::nullopt, "CzcionkaName", u"a\u4E2Db\U0001F600c", BYTES("[Cfg]\r\nCzcionkaName=a?b?c\r\n")},
    {"CrLfInValueCut", std::nullopt, "CzcionkaName", u"Arial\r\n[Inna]", BYTES("[Cfg]\r\nCzcionkaName=Arial\r\n")},
    {"LfInValueCut", BYTES("[Cfg]\r\nCzcionkaName=x\r\n"), "CzcionkaName", u"Ari\nal", BYTES("[Cfg]\r\nCzcionkaName=Ari\r\n")},
    {"CrInValueCut", BYTES("[Cfg]\r\nCzcionkaName=x\r\n"), "CzcionkaName", u"Ari\ral", BYTES("[Cfg]\r\nCzcionkaName=Ari\r\n")},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(settings_zapis, WriteString, ::testing::ValuesIn(Edycje),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

// ---- a write of the value the key holds leaves the file alone ----

struct BezZmiany {
    const char* Nazwa;
    QByteArray Plik;
    const char* Klucz;
    const char16_t* Wartosc;
};

void PrintTo(const BezZmiany& b, std::ostream* os) {
    *os << b.Nazwa;
}

class SameValueWrite : public ::testing::TestWithParam<BezZmiany> {};

TEST_P(SameValueWrite, LeavesBytesAndTime) {
    const BezZmiany& b = GetParam();
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    Zapisz(sciezka, b.Plik);
    const QDateTime dawno(QDate(2001, 2, 3), QTime(4, 5, 6), QTimeZone::utc());
    {
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(dawno, QFileDevice::FileModificationTime));
    }
    TIniFile(sciezka).WriteString(Cfg, QString::fromLatin1(b.Klucz), QString::fromUtf16(b.Wartosc));
    EXPECT_EQ(Zawartosc(sciezka), b.Plik);
    EXPECT_EQ(QFileInfo(sciezka).lastModified().toUTC(), dawno);
    EXPECT_EQ(QDir(katalog.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Cfg.ini"});
}

// clang-format off
const BezZmiany BezZmian[] = {
    {"Same", BYTES("[Cfg]\r\nKolor1=255\r\n"), "Kolor1", u"255"},
    {"SameReadValue", BYTES("; x\n[cfg]\r\n  kolor1 = \"255\" \r"), "Kolor1", u"255"},
    {"EmptyStaysEmpty", BYTES("[Cfg]\r\nOdleglosc1=\r\n"), "Odleglosc1", u""},
    {"Cp1250", BYTES("[Cfg]\r\nCzcionkaName=\xA3\xF3" "d\x9F\r\n"), "CzcionkaName", u"\u0141\u00F3d\u017A"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(settings_zapis, SameValueWrite, ::testing::ValuesIn(BezZmian),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

// ---- through the typed calls and back ----

TEST(settings_zapis, WrittenValuesReadBack) {
    QTemporaryDir katalog;
    TIniFile ini(katalog.filePath(QStringLiteral("Cfg.ini")));
    const QString nazwa = QString::fromUtf16(u"Czcionka \u0141\u00F3d\u017A\u017B");
    ini.WriteBool(Cfg, QStringLiteral("Pozioma"), false);
    ini.WriteBool(Cfg, QStringLiteral("Zablokuj"), true);
    ini.WriteInteger(Cfg, QStringLiteral("X"), -1280);
    ini.WriteInteger(Cfg, QStringLiteral("KolorTla"), qint32(0x8000000F));
    ini.WriteString(Cfg, QStringLiteral("Odleglosc1"), QStringLiteral("007"));
    ini.WriteString(Cfg, QStringLiteral("CzcionkaName"), nazwa);
    EXPECT_EQ(Zawartosc(ini.FileName()),
              QByteArray("[Cfg]\r\nPozioma=0\r\nZablokuj=1\r\nX=-1280\r\nKolorTla=-2147483633\r\n"
                         "Odleglosc1=007\r\nCzcionkaName=Czcionka \xA3\xF3"
                         "d\x9F\xAF\r\n"));
    const TIniFile odczyt(ini.FileName());
    EXPECT_FALSE(odczyt.ReadBool(Cfg, QStringLiteral("Pozioma"), true));
    EXPECT_TRUE(odczyt.ReadBool(Cfg, QStringLiteral("Zablokuj"), false));
    EXPECT_EQ(odczyt.ReadInteger(Cfg, QStringLiteral("X"), 0), -1280);
    EXPECT_EQ(odczyt.ReadInteger(Cfg, QStringLiteral("KolorTla"), 0), qint32(0x8000000F));
    EXPECT_EQ(odczyt.ReadString(Cfg, QStringLiteral("Odleglosc1"), {}), QStringLiteral("007"));
    EXPECT_EQ(odczyt.ReadString(Cfg, QStringLiteral("CzcionkaName"), {}), nazwa);
}

// A hand-edited file: after a save of every key, only the key lines changed.
TEST(settings_zapis, HandEditedFileKeptAroundTheKeys) {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZM_FIXTURES "/settings/reczny.ini"), sciezka));
    QFile::setPermissions(sciezka, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray przed = Zawartosc(sciezka);
    TIniFile ini(sciezka);
    ini.WriteInteger(Cfg, QStringLiteral("Szerokosc"), 300);  // quoted in the file
    ini.WriteInteger(Cfg, QStringLiteral("X"), 5);            // ends with a lone CR
    ini.WriteInteger(Cfg, QStringLiteral("Kolor2"),
                     16711680);                              // "$FF0000": same number, other text
    ini.WriteInteger(Cfg, QStringLiteral("KolorRamki"), 0);  // unchanged
    ini.WriteString(Cfg, QStringLiteral("Nowy"), QStringLiteral("n"));
    QByteArray oczekiwane = przed;
    oczekiwane.replace("Szerokosc=\"40\"\r\n", "Szerokosc=300\r\n");
    oczekiwane.replace("X=  -12\r", "X=5\r");
    oczekiwane.replace("Kolor2=$FF0000\r\n", "Kolor2=16711680\r\n");
    oczekiwane.replace("CzcionkaHeight=-16\r\n", "CzcionkaHeight=-16\r\nNowy=n\r\n");
    EXPECT_EQ(Zawartosc(sciezka), oczekiwane);
}

TEST(settings_zapis, KeepsFilePermissions) {
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    Zapisz(sciezka, "[Cfg]\r\nX=1\r\n");
    const auto prawa = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(sciezka, prawa));
    TIniFile(sciezka).WriteInteger(Cfg, QStringLiteral("X"), 2);
    EXPECT_EQ(Zawartosc(sciezka), QByteArray("[Cfg]\r\nX=2\r\n"));
    EXPECT_EQ(QFile::permissions(sciezka) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              prawa);
}

TEST(settings_zapis, NothingLeftBesideTheFile) {
    QTemporaryDir katalog;
    TIniFile ini(katalog.filePath(QStringLiteral("Cfg.ini")));
    ini.WriteInteger(Cfg, QStringLiteral("X"), 1);
    ini.WriteInteger(Cfg, QStringLiteral("X"), 2);
    EXPECT_EQ(
        QDir(katalog.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"Cfg.ini"});
}

// ---- refused writes ----
// (Permission refusals: settings_transakcja, Permissions.)

enum class Przeszkoda { FolderIsAFile, MissingFolder, FolderInPlace };

struct Odmowa {
    const char* Nazwa;
    Przeszkoda Co;
};

void PrintTo(const Odmowa& o, std::ostream* os) {
    *os << o.Nazwa;
}

class RefusedWrite : public ::testing::TestWithParam<Odmowa> {};

TEST_P(RefusedWrite, ThrowsWithFullPathAndKeepsFile) {
    const Odmowa& o = GetParam();
    QTemporaryDir katalog;
    const QString folder = katalog.filePath(QStringLiteral("linijka"));
    const QString sciezka = folder + QStringLiteral("/Cfg.ini");
    switch (o.Co) {
        case Przeszkoda::FolderIsAFile:
            Zapisz(folder, "x");
            break;
        case Przeszkoda::MissingFolder:
            break;
        case Przeszkoda::FolderInPlace:
            ASSERT_TRUE(QDir().mkpath(sciezka));
            break;
    }
    const QStringList przed = Drzewo(katalog.path());

    TIniFile ini(sciezka);
    try {
        ini.WriteInteger(Cfg, QStringLiteral("X"), 2);
        ADD_FAILURE() << "the write was not refused";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to ") + sciezka);
    }
    EXPECT_EQ(Drzewo(katalog.path()), przed);
}

// clang-format off
const Odmowa Odmowy[] = {
    {"FolderIsARegularFile", Przeszkoda::FolderIsAFile},
    {"MissingFolder", Przeszkoda::MissingFolder},
    {"FolderInPlaceOfFile", Przeszkoda::FolderInPlace},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(settings_zapis, RefusedWrite, ::testing::ValuesIn(Odmowy),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

// A save writes key after key; the one refused stops it, the earlier ones are in the file.
void ZapiszTrzy(TIniFile& ini, const std::function<void()>& poPierwszym) {
    ini.WriteInteger(Cfg, QStringLiteral("X"), 10);
    poPierwszym();
    ini.WriteInteger(Cfg, QStringLiteral("Y"), 20);
    ini.WriteInteger(Cfg, QStringLiteral("Szerokosc"), 30);
}

TEST(settings_zapis, KeysBeforeRefusedOneStayWritten) {
    // Works for root too: the folder is moved away and a regular file put in its place.
    QTemporaryDir katalog;
    const QString folder = katalog.filePath(QStringLiteral("linijka"));
    const QString przeniesiony = katalog.filePath(QStringLiteral("przeniesiona"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString sciezka = folder + QStringLiteral("/Cfg.ini");
    TIniFile ini(sciezka);
    try {
        ZapiszTrzy(ini, [&] {
            ASSERT_TRUE(QDir().rename(folder, przeniesiony));
            Zapisz(folder, "x");
        });
        ADD_FAILURE() << "the write was not refused";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to ") + sciezka);
    }
    EXPECT_EQ(Zawartosc(przeniesiony + QStringLiteral("/Cfg.ini")),
              QByteArray("[Cfg]\r\nX=10\r\n"));
}

TEST(settings_zapis, KeysBeforeReadOnlyFileStayWritten) {
    if (JestemRootem()) GTEST_SKIP() << "permissions do not bind root";
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Cfg.ini"));
    TIniFile ini(sciezka);
    EXPECT_THROW(ZapiszTrzy(ini, [&] { QFile::setPermissions(sciezka, QFileDevice::ReadOwner); }),
                 EIniFileException);
    EXPECT_EQ(Zawartosc(sciezka), QByteArray("[Cfg]\r\nX=10\r\n"));
}

}  // namespace
