// The key table, the file's place and the code page of its bytes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "platform/Cp1250.h"
#include "settings/Klucze.h"
#include "settings/SciezkaUstawien.h"

namespace {

TEST(settings_klucze, NamesUniqueAndDefaultsWhereTheirEncodingNeedsThem) {
    QSet<QString> nazwy;
    int linijka = 0;
    for (const KluczUstawien& k : klucz::Wszystkie) {
        // Names match ignoring ASCII case in the file.
        EXPECT_FALSE(nazwy.contains(QString::fromLatin1(k.Nazwa).toLower())) << k.Nazwa;
        nazwy.insert(QString::fromLatin1(k.Nazwa).toLower());
        EXPECT_EQ(k.Tekst != nullptr, k.Kod == Kodowanie::Tekst) << k.Nazwa;
        if (k.Kod == Kodowanie::Logiczna) {
            EXPECT_TRUE(k.Liczba == 0 || k.Liczba == 1) << k.Nazwa;
        }
        if (k.Kto == Wlasciciel::Linijka) ++linijka;
    }
    EXPECT_EQ(nazwy.size(), 20);
    EXPECT_EQ(linijka, 8);
}

TEST(settings_klucze, CentredDefaultsUseMinimumSize) {
    static_assert(DomyslneX(1920) == 835 && DomyslneY(1080) == 520);
    EXPECT_EQ(DomyslneX(1366), 558);
    EXPECT_EQ(DomyslneX(1365), 557);
    EXPECT_EQ(DomyslneY(767), 363);
    EXPECT_EQ(DomyslneX(0), -125);
    EXPECT_EQ(DomyslneY(1), -20);  // 1 / 2 is 0, toward zero
}

TEST(settings_klucze, FileBesideExecutableWhateverTheCurrentFolder) {
    const QString przed = SciezkaUstawien();
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));
    const QString po = SciezkaUstawien();
    QDir::setCurrent(cwd);
    EXPECT_EQ(przed, po);
    const QString folder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    // Beside the program, where its folder can be written (else the per-user file).
    if (QFileInfo(folder).isWritable()) {
        EXPECT_EQ(po, folder + QStringLiteral("/Cfg.ini"));
    }
}

// ---- code page 1250 ----

TEST(settings_cp1250, EveryByteSurvivesARoundTrip) {
    QByteArray wszystkie;
    for (int b = 0; b < 256; ++b) wszystkie += char(b);
    const QString tekst = FromCp1250(wszystkie);
    EXPECT_EQ(tekst.size(), 256);
    EXPECT_EQ(ToCp1250(tekst), wszystkie);
    EXPECT_EQ(tekst.left(128), QString::fromLatin1(wszystkie.left(128)));
}

struct Znak {
    char16_t Unicode;
    unsigned char Bajt;
};

void PrintTo(const Znak& z, std::ostream* os) {
    *os << "U+" << std::hex << int(z.Unicode);
}

class Cp1250Character : public ::testing::TestWithParam<Znak> {};

TEST_P(Cp1250Character, MapsBothWays) {
    const Znak z = GetParam();
    EXPECT_EQ(ToCp1250(QString(QChar(z.Unicode))), QByteArray(1, char(z.Bajt)));
    EXPECT_EQ(FromCp1250(QByteArray(1, char(z.Bajt))), QString(QChar(z.Unicode)));
}

// clang-format off
const Znak Znaki[] = {
    {u'\u0105', 0xB9}, {u'\u0107', 0xE6}, {u'\u0119', 0xEA}, {u'\u0142', 0xB3}, {u'\u0144', 0xF1},
    {u'\u00F3', 0xF3}, {u'\u015B', 0x9C}, {u'\u017A', 0x9F}, {u'\u017C', 0xBF},
    {u'\u0104', 0xA5}, {u'\u0106', 0xC6}, {u'\u0118', 0xCA}, {u'\u0141', 0xA3}, {u'\u0143', 0xD1},
    {u'\u00D3', 0xD3}, {u'\u015A', 0x8C}, {u'\u0179', 0x8F}, {u'\u017B', 0xAF},
    {u'\u20AC', 0x80}, {u'\u201E', 0x84}, {u'\u201D', 0x94}, {u'\u00A0', 0xA0}, {u'\u02D9', 0xFF},
    {u'\u00DF', 0xDF}, {u'\u0081', 0x81}, {u'\u0098', 0x98},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(settings_cp1250, Cp1250Character, ::testing::ValuesIn(Znaki));

TEST(settings_cp1250, UnmappableBecomesOneQuestionMarkEach) {
    EXPECT_EQ(ToCp1250(QString::fromUtf16(u"a\u00F1b")),
              QByteArray("a?b"));  // ñ: Latin-1, not 1250
    EXPECT_EQ(ToCp1250(QString::fromUtf16(u"\u4E2D\u6587")), QByteArray("??"));
    EXPECT_EQ(ToCp1250(QString::fromUtf16(u"x\U0001F600y")),
              QByteArray("x?y"));                                          // one per character
    EXPECT_EQ(ToCp1250(QString(QChar(0xD800)) + u'z'), QByteArray("?z"));  // lone surrogate
    EXPECT_EQ(ToCp1250(QString()), QByteArray());
}

}  // namespace
