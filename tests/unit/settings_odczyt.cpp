// Reading Cfg.ini the way the Windows profile functions read it: hand-edited, old and
// broken files must give the same values they gave the old program. The text's rules are
// checked on bytes (TekstProfilu), the numbers and whole files through TIniFile.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Cp1250.h"
#include "settings/IniFile.h"
#include "settings/Klucze.h"
#include "settings/TekstProfilu.h"

namespace {

QByteArray B(const char* bytes, qsizetype n) {
    return QByteArray(bytes, n);
}
#define BYTES(s) B(s, sizeof(s) - 1)  // keeps embedded NULs

class Plik {
public:
    explicit Plik(const QByteArray& tresc) {
        QFile f(Sciezka());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tresc);
    }
    QString Sciezka() const { return FKatalog.filePath(QStringLiteral("Cfg.ini")); }

private:
    QTemporaryDir FKatalog;
};

// ---- text values ----

struct Tekst {
    const char* Nazwa;
    QByteArray Zawartosc;
    const char* Sekcja;
    const char16_t* Klucz;
    const char16_t* Oczekiwany;  // nullptr: the default
};

void PrintTo(const Tekst& t, std::ostream* os) {
    *os << t.Nazwa;
}

class ReadString : public ::testing::TestWithParam<Tekst> {};

TEST_P(ReadString, GivesValueOrDefault) {
    const Tekst& t = GetParam();
    const QString def = QStringLiteral("<def>");
    const QString oczekiwany = t.Oczekiwany ? QString::fromUtf16(t.Oczekiwany) : def;
    EXPECT_EQ(TekstProfilu(t.Zawartosc)
                  .Czytaj(QString::fromLatin1(t.Sekcja), QString::fromUtf16(t.Klucz))
                  .value_or(def),
              oczekiwany);
}

// clang-format off
const Tekst Teksty[] = {
    {"Plain", BYTES("[Cfg]\r\nk=v\r\n"), "Cfg", u"k", u"v"},
    {"KeyCase", BYTES("[Cfg]\r\nkolorTLA=5\r\n"), "Cfg", u"KOLORtla", u"5"},
    {"SectionCase", BYTES("[cFG]\r\nk=5\r\n"), "Cfg", u"k", u"5"},
    {"PolishCaseDiffers", BYTES("[Cfg]\r\n\xAF" "aba=1\r\n"), "Cfg", u"\u017Caba", nullptr},
    {"PolishSameCase", BYTES("[Cfg]\r\n\xAF" "aba=1\r\n"), "Cfg", u"\u017Baba", u"1"},
    {"OtherSection", BYTES("[Inna]\r\nk=v\r\n"), "Cfg", u"k", nullptr},
    {"EmptyFile", BYTES(""), "Cfg", u"k", nullptr},
    {"PresentButEmpty", BYTES("[Cfg]\r\nOdleglosc1=\r\n"), "Cfg", u"Odleglosc1", u""},
    {"OnlyBlanks", BYTES("[Cfg]\r\nk= \t \r\n"), "Cfg", u"k", u""},
    {"Trimmed", BYTES("[Cfg]\r\n \t k \t=  \tv a l \t \r\n"), "Cfg", u"k", u"v a l"},
    {"QuotesInnerSpaces", BYTES("[Cfg]\r\nk=   \" a b \"   \r\n"), "Cfg", u"k", u" a b "},
    {"SingleQuotes", BYTES("[Cfg]\r\nk='x'\r\n"), "Cfg", u"k", u"x"},
    {"MixedQuotesKept", BYTES("[Cfg]\r\nk=\"x'\r\n"), "Cfg", u"k", u"\"x'"},
    {"LoneQuoteKept", BYTES("[Cfg]\r\nk=\"\r\n"), "Cfg", u"k", u"\""},
    {"EmptyQuotes", BYTES("[Cfg]\r\nk=\"\"\r\n"), "Cfg", u"k", u""},
    {"OnePairOnly", BYTES("[Cfg]\r\nk=\"\"x\"\"\r\n"), "Cfg", u"k", u"\"x\""},
    {"QuoteOnlyAtStart", BYTES("[Cfg]\r\nk=\"x\" y\r\n"), "Cfg", u"k", u"\"x\" y"},
    {"EqualsInValue", BYTES("[Cfg]\r\na=b=c\r\n"), "Cfg", u"a", u"b=c"},
    {"CommentLine", BYTES("[Cfg]\r\n;k=1\r\n  ;k=2\r\nk=3\r\n"), "Cfg", u"k", u"3"},
    {"CommentOnly", BYTES("[Cfg]\r\n;k=1\r\n"), "Cfg", u"k", nullptr},
    {"HashIsData", BYTES("[Cfg]\r\n#k=1\r\n"), "Cfg", u"#k", u"1"},
    {"HashKeyIsNotKey", BYTES("[Cfg]\r\n#k=1\r\n"), "Cfg", u"k", nullptr},
    {"SemicolonInValue", BYTES("[Cfg]\r\nk=v ; note\r\n"), "Cfg", u"k", u"v ; note"},
    {"LineWithoutEquals", BYTES("[Cfg]\r\nk\r\nk=5\r\n"), "Cfg", u"k", u"5"},
    {"LineWithoutEqualsOnly", BYTES("[Cfg]\r\nk\r\n"), "Cfg", u"k", nullptr},
    {"FirstDuplicateKeyWins", BYTES("[Cfg]\r\nk=1\r\nK=2\r\n"), "Cfg", u"k", u"1"},
    {"FirstSectionCounts", BYTES("[Cfg]\r\na=1\r\n[Inna]\r\nb=2\r\n[Cfg]\r\nc=3\r\n"), "Cfg", u"a", u"1"},
    {"RepeatedSectionIgnored", BYTES("[Cfg]\r\na=1\r\n[Inna]\r\nb=2\r\n[Cfg]\r\nc=3\r\n"), "Cfg", u"c", nullptr},
    {"KeyOfNextSection", BYTES("[Cfg]\r\na=1\r\n[Inna]\r\nb=2\r\n"), "Cfg", u"b", nullptr},
    {"KeyBeforeFirstSection", BYTES("k=1\r\n[Cfg]\r\nj=2\r\n"), "Cfg", u"k", nullptr},
    {"SpacedSectionName", BYTES("[ Cfg ]\r\nk=1\r\n"), "Cfg", u"k", u"1"},
    {"IndentedSection", BYTES("   [Cfg]   \r\nk=1\r\n"), "Cfg", u"k", u"1"},
    {"TextAfterBracket", BYTES("[Cfg] stare\r\nk=1\r\n"), "Cfg", u"k", u"1"},
    {"NoClosingBracket", BYTES("[Cfg\r\nk=1\r\n"), "Cfg", u"k", u"1"},
    {"FirstClosingBracket", BYTES("[a]b]\r\nk=1\r\n"), "a", u"k", u"1"},
    {"CrOnly", BYTES("[Cfg]\rk=1\rj=2\r"), "Cfg", u"j", u"2"},
    {"LfOnly", BYTES("[Cfg]\nk=1\nj=2\n"), "Cfg", u"j", u"2"},
    {"LfCrIsTwoLines", BYTES("[Cfg]\n\rk=1\n\rj=2"), "Cfg", u"j", u"2"},
    {"NoFinalNewline", BYTES("[Cfg]\r\nk=1"), "Cfg", u"k", u"1"},
    {"NulEndsValue", BYTES("[Cfg]\r\nk=ab\0cd\r\nj=2\r\n"), "Cfg", u"k", u"ab"},
    {"AfterNulParses", BYTES("[Cfg]\r\nk=ab\0cd\r\nj=2\r\n"), "Cfg", u"j", u"2"},
    {"CtrlZEndsValue", BYTES("[Cfg]\r\nk=ab\x1A" "cd\r\n"), "Cfg", u"k", u"ab"},
    {"Cp1250Bytes", BYTES("[Cfg]\r\nCzcionkaName=Czcionka \xA3\xF3" "d\x9F\xAF\r\n"), "Cfg", u"CzcionkaName", u"Czcionka \u0141\u00F3d\u017A\u017B"},
    // After a byte-order mark the text is Unicode.
    {"Utf8BomSkipped", BYTES("\xEF\xBB\xBF[Cfg]\r\nk=1\r\n[Inna]\r\nm=2\r\n"), "Cfg", u"k", u"1"},
    {"Utf8BomLaterSectionsRead", BYTES("\xEF\xBB\xBF[Cfg]\r\nk=1\r\n[Inna]\r\nm=2\r\n"), "Inna", u"m", u"2"},
    {"Utf8BomValueIsUtf8", BYTES("\xEF\xBB\xBF[Cfg]\r\nk=\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n"), "Cfg", u"k", u"\u0141\u00F3d\u017A"},
    // Marks written more than once read as one.
    {"Utf8BomTwice", BYTES("\xEF\xBB\xBF\xEF\xBB\xBF[Cfg]\r\nk=1\r\n"), "Cfg", u"k", u"1"},
    {"Utf8BomThriceValueIsUtf8", BYTES("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[Cfg]\r\nk=\xC5\x81\r\n"), "Cfg", u"k", u"\u0141"},
    {"Utf8BomTwiceNoSection", BYTES("\xEF\xBB\xBF\xEF\xBB\xBF[Inna]\r\nk=1\r\n"), "Cfg", u"k", nullptr},
    {"Utf8BomAfterTextIsText", BYTES("\xEF\xBB\xBF[Cfg]\r\n\xEF\xBB\xBFk=1\r\n"), "Cfg", u"k", nullptr},
    {"Utf16LeBomTwice", BYTES("\xFF\xFE\xFF\xFE[\0C\0f\0g\0]\0\n\0k\0=\0" "1\0"), "Cfg", u"k", u"1"},
    {"Utf16BeBomThrice", BYTES("\xFE\xFF\xFE\xFF\xFE\xFF\0[\0C\0f\0g\0]\0\n\0k\0=\0" "1"), "Cfg", u"k", u"1"},
    {"Utf16Le", BYTES("\xFF\xFE[\0C\0f\0g\0]\0\r\0\n\0k\0=\0A\x01\xF3\0\r\0\n\0"), "Cfg", u"k", u"\u0141\u00F3"},
    {"Utf16Be", BYTES("\xFE\xFF\0[\0C\0f\0g\0]\0\n\0k\0=\x01\x41\0\xF3"), "Cfg", u"k", u"\u0141\u00F3"},
    {"Utf16OddLengthReadsEmpty", BYTES("\xFF\xFE[\0C\0f\0g\0]\0\n\0k\0=\0" "1\0\n"), "Cfg", u"k", nullptr},
    {"Utf16LoneSurrogateReadsEmpty", BYTES("\xFF\xFE[\0C\0f\0g\0]\0\n\0k\0=\0" "1\0\x00\xD8"), "Cfg", u"k", nullptr},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(settings_odczyt, ReadString, ::testing::ValuesIn(Teksty),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

// ---- integers and booleans: one key K in [Cfg], value as given ----

struct Liczba {
    const char* Nazwa;
    const char* Wartosc;  // nullptr: no key at all
    qint32 Oczekiwana;    // with default 77
};

void PrintTo(const Liczba& l, std::ostream* os) {
    *os << l.Nazwa;
}

QByteArray ZKluczemK(const char* wartosc) {
    return wartosc ? QByteArray("[Cfg]\r\nK=") + wartosc + "\r\n" : QByteArray("[Cfg]\r\n");
}

class ReadInteger : public ::testing::TestWithParam<Liczba> {};

TEST_P(ReadInteger, ParsesWholeValueOrGivesDefault) {
    const Plik plik(ZKluczemK(GetParam().Wartosc));
    EXPECT_EQ(TIniFile(plik.Sciezka()).ReadInteger(QStringLiteral("Cfg"), QStringLiteral("k"), 77),
              GetParam().Oczekiwana);
}

// clang-format off
const Liczba Liczby[] = {
    {"Decimal", "250", 250},
    {"Negative", "-1280", -1280},
    {"Colour", "10944511", 10944511},
    {"SystemColour", "-2147483633", -2147483633},
    {"ZeroX", "0x1F", 31},
    {"Dollar", "$1F", 31},
    {"SmallX", "x1F", 31},
    {"HexAllBits", "$FFFFFFFF", -1},
    {"HexTooLong", "$100000000", 77},
    {"MinusDollar", "-$1F", 77},
    {"MinusZeroX", "-0x1F", 77},
    {"BeyondInt32", "2147483648", 77},
    {"TrailingLetters", "12abc", 77},
    {"Empty", "", 77},
    {"PrefixOnly", "0x", 77},
    {"SpacesAround", "   42   ", 42},
    {"Quoted", "\"42\"", 42},
    {"QuotedSpaces", "\" 42 \"", 42},
    {"InnerSpace", "4 2", 77},
    {"Missing", nullptr, 77},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(settings_odczyt, ReadInteger, ::testing::ValuesIn(Liczby),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

struct Logiczna {
    const char* Nazwa;
    const char* Wartosc;
    bool Domyslna;
    bool Oczekiwana;
};

void PrintTo(const Logiczna& l, std::ostream* os) {
    *os << l.Nazwa;
}

class ReadBool : public ::testing::TestWithParam<Logiczna> {};

TEST_P(ReadBool, AnyNonZeroIsTrue) {
    const Logiczna& l = GetParam();
    const Plik plik(ZKluczemK(l.Wartosc));
    EXPECT_EQ(
        TIniFile(plik.Sciezka()).ReadBool(QStringLiteral("Cfg"), QStringLiteral("K"), l.Domyslna),
        l.Oczekiwana);
}

// clang-format off
const Logiczna Logiczne[] = {
    {"One", "1", false, true},
    {"Zero", "0", true, false},
    {"Two", "2", false, true},
    {"MinusOne", "-1", false, true},
    {"HexZero", "0x0", true, false},
    {"LettersDefaultTrue", "abc", true, true},
    {"LettersDefaultFalse", "abc", false, false},
    {"EmptyDefaultTrue", "", true, true},
    {"MissingDefaultFalse", nullptr, false, false},
    {"MissingDefaultTrue", nullptr, true, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(settings_odczyt, ReadBool, ::testing::ValuesIn(Logiczne),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

// ---- whole files ----

TEST(settings_odczyt, MissingFileGivesDefaults) {
    QTemporaryDir katalog;
    const TIniFile ini(katalog.filePath(QStringLiteral("Cfg.ini")));
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("Cfg"), QStringLiteral("Odleglosc1"), QStringLiteral("2")),
        QStringLiteral("2"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Cfg"), QStringLiteral("KolorTla"), 10944511),
              10944511);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Cfg"), QStringLiteral("Pozioma"), true));
    EXPECT_FALSE(QFile::exists(ini.FileName()));  // reading creates nothing
}

TEST(settings_odczyt, FolderInPlaceOfFileGivesDefaults) {
    QTemporaryDir katalog;
    ASSERT_TRUE(QDir(katalog.path()).mkdir(QStringLiteral("Cfg.ini")));
    const TIniFile ini(katalog.filePath(QStringLiteral("Cfg.ini")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Cfg"), QStringLiteral("X"), -3), -3);
}

TEST(settings_odczyt, LongValueCutTo2047) {
    const QByteArray dlugi(3000, 'a');
    const Plik plik("[Cfg]\r\nk=" + dlugi + "\r\nj=1\r\n");
    const TIniFile ini(plik.Sciezka());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Cfg"), QStringLiteral("k"), {}), QString(2047, u'a'));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Cfg"), QStringLiteral("j"), {}), QStringLiteral("1"));
}

TEST(settings_odczyt, EveryByteComesBack) {
    // Values with every byte but the line ends, NUL, 0x1A, blanks and quotes at the edges.
    QByteArray wartosc;
    for (int b = 0x21; b < 0x100; ++b) wartosc += char(b);
    const Plik plik("[Cfg]\r\nk=" + wartosc + "\r\n");
    EXPECT_EQ(
        ToCp1250(
            TIniFile(plik.Sciezka()).ReadString(QStringLiteral("Cfg"), QStringLiteral("k"), {})),
        wartosc);
}

// Real files: one the old program wrote, the same after a trip through a Linux editor,
// one edited by hand, and one with broken values.
struct Fixture {
    const char* Nazwa;
    const char* Plik;
};

void PrintTo(const Fixture& f, std::ostream* os) {
    *os << f.Nazwa;
}

class OldFile : public ::testing::TestWithParam<Fixture> {};

TEST_P(OldFile, ReadsEveryKey) {
    const TIniFile ini(QStringLiteral(ZM_FIXTURES "/settings/") + QLatin1String(GetParam().Plik));
    const QString cfg = QString::fromLatin1(SekcjaCfg);
    auto i = [&](const KluczUstawien& k) {
        return ini.ReadInteger(cfg, QLatin1String(k.Nazwa), -999);
    };
    auto b = [&](const KluczUstawien& k) {
        return ini.ReadBool(cfg, QLatin1String(k.Nazwa), k.Liczba != 0);
    };
    auto s = [&](const KluczUstawien& k) {
        return ini.ReadString(cfg, QLatin1String(k.Nazwa), QStringLiteral("<def>"));
    };
    EXPECT_FALSE(b(klucz::PierwszaSkala));
    EXPECT_TRUE(b(klucz::DrugaSkala));
    EXPECT_FALSE(b(klucz::Pozioma));
    EXPECT_EQ(i(klucz::Szerokosc), 40);
    EXPECT_EQ(i(klucz::Wysokosc), 613);
    EXPECT_EQ(i(klucz::X), -12);
    EXPECT_EQ(i(klucz::Y), 1500);
    EXPECT_TRUE(b(klucz::Zablokuj));
    EXPECT_EQ(s(klucz::Odleglosc1), QStringLiteral("007"));
    EXPECT_EQ(s(klucz::Odleglosc2), QStringLiteral(""));
    EXPECT_EQ(s(klucz::Dlugosc1), QStringLiteral("5"));
    EXPECT_EQ(s(klucz::Dlugosc2), QStringLiteral("12"));
    EXPECT_EQ(s(klucz::OdlegloscLiczb), QStringLiteral("50"));
    EXPECT_EQ(i(klucz::Kolor1), 255);
    EXPECT_EQ(i(klucz::Kolor2), 16711680);
    EXPECT_EQ(i(klucz::KolorLiczb), 128);
    EXPECT_EQ(i(klucz::KolorTla), -2147483633);
    EXPECT_EQ(i(klucz::KolorRamki), 0);
    EXPECT_EQ(s(klucz::CzcionkaName), QString::fromUtf16(u"Czcionka \u0141\u00F3d\u017A\u017B"));
    EXPECT_EQ(i(klucz::CzcionkaHeight), -16);
}

const Fixture StarePliki[] = {
    {"WrittenByOldProgram", "stary_crlf.ini"},
    {"LinuxLineEnds", "stary_lf.ini"},
    {"EditedByHand", "reczny.ini"},
};

INSTANTIATE_TEST_SUITE_P(settings_odczyt, OldFile, ::testing::ValuesIn(StarePliki),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

TEST(settings_odczyt, BrokenFileGivesDefaultsWhereBroken) {
    const TIniFile ini(QStringLiteral(ZM_FIXTURES "/settings/zepsuty.ini"));
    const QString cfg = QStringLiteral("Cfg");
    EXPECT_TRUE(ini.ReadBool(cfg, QStringLiteral("PierwszaSkala"), true));   // "abc"
    EXPECT_TRUE(ini.ReadBool(cfg, QStringLiteral("Pozioma"), false));        // "2"
    EXPECT_EQ(ini.ReadInteger(cfg, QStringLiteral("Szerokosc"), 250), 250);  // "12abc"
    EXPECT_EQ(ini.ReadInteger(cfg, QStringLiteral("Wysokosc"), 40), 40);     // empty
    EXPECT_EQ(ini.ReadInteger(cfg, QStringLiteral("X"), 7), 7);              // "-$1F"
    EXPECT_EQ(ini.ReadInteger(cfg, QStringLiteral("Y"), 8), 8);              // "2147483648"
    EXPECT_EQ(ini.ReadInteger(cfg, QStringLiteral("Kolor1"), 0), 31);        // "x1F"
    EXPECT_EQ(ini.ReadInteger(cfg, QStringLiteral("KolorRamki"), 0), -1);    // "$FFFFFFFF"
    EXPECT_EQ(ini.ReadString(cfg, QStringLiteral("Odleglosc1"), QStringLiteral("2")), QString());
    EXPECT_EQ(ini.ReadString(cfg, QStringLiteral("Dlugosc1"), QStringLiteral("7")),
              QStringLiteral("3"));  // NUL after
    EXPECT_EQ(
        ini.ReadString(cfg, QStringLiteral("CzcionkaName"), QStringLiteral("Times New Roman")),
        QStringLiteral("Times New Roman"));  // only under the repeated [Cfg]
    EXPECT_EQ(ini.ReadInteger(cfg, QStringLiteral("CzcionkaHeight"), 12), 9);  // LF among CRLF
    EXPECT_EQ(ini.ReadInteger(cfg, QStringLiteral("KolorTla"), 10944511), 10944511);  // repeat too
}

// Saved by an editor that starts UTF-8 with a byte-order mark.
TEST(settings_odczyt, Utf8BomFileReadsItsKeys) {
    const TIniFile ini(QStringLiteral(ZM_FIXTURES "/settings/bom.ini"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Cfg"), QStringLiteral("Szerokosc"), 250), 300);
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("Cfg"), QStringLiteral("PierwszaSkala"), true));
}

}  // namespace
