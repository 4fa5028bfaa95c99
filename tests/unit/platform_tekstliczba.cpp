// Integer text as the edits and Cfg.ini hold it.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "platform/TekstLiczba.h"
#include "platform/Wyjatek.h"

namespace {

struct Przypadek {
    const char* Nazwa;
    const char16_t* Tekst;
    std::optional<qint32> Wynik;
};

void PrintTo(const Przypadek& p, std::ostream* os) {
    *os << p.Nazwa;
}

class TryStrToIntTest : public ::testing::TestWithParam<Przypadek> {};

TEST_P(TryStrToIntTest, ParsesOrRefuses) {
    const Przypadek& p = GetParam();
    const QString tekst = QString::fromUtf16(p.Tekst);
    EXPECT_EQ(TryStrToInt(tekst), p.Wynik) << tekst.toStdString();
    if (p.Wynik) {
        EXPECT_EQ(StrToInt(tekst), *p.Wynik);
    } else {
        EXPECT_THROW(StrToInt(tekst), EConvertError);
    }
}

constexpr std::nullopt_t Brak = std::nullopt;

// clang-format off
const Przypadek Przypadki[] = {
    {"Zero", u"0", 0},
    {"MinusZero", u"-0", 0},
    {"Plus", u"+12", 12},
    {"Minus", u"-5", -5},
    {"LeadingZeros", u"007", 7},
    {"LeadingSpaces", u"   42", 42},
    {"SpacesBeforeSign", u"  -5", -5},
    {"LeadingTab", u"\t42", Brak},
    {"TrailingSpace", u"42 ", Brak},
    {"SpaceAfterSign", u"- 5", Brak},
    {"InnerSpace", u"1 2", Brak},
    {"Empty", u"", Brak},
    {"OnlySpaces", u"   ", Brak},
    {"OnlyPlus", u"+", Brak},
    {"OnlyMinus", u"-", Brak},
    {"TwoSigns", u"+-1", Brak},
    {"Letters", u"12abc", Brak},
    {"Exponent", u"1e3", Brak},
    {"MaxInt", u"2147483647", INT_MAX},
    {"MaxIntPlusOne", u"2147483648", Brak},
    {"MinInt", u"-2147483648", INT_MIN},
    {"MinIntMinusOne", u"-2147483649", Brak},
    {"ManyDigits", u"99999999999999999999999", Brak},
    {"ManyZeros", u"0000000000000000000000012", 12},
    {"Dollar", u"$1F", 31},
    {"SmallX", u"x1F", 31},
    {"BigX", u"X1f", 31},
    {"ZeroSmallX", u"0x1F", 31},
    {"ZeroBigX", u"0X1f", 31},
    {"HexAllBits", u"$FFFFFFFF", -1},
    {"HexSignBit", u"$80000000", INT_MIN},
    {"HexMax", u"0x7FFFFFFF", INT_MAX},
    {"HexNineDigits", u"$1FFFFFFFF", Brak},
    {"HexLeadingZeros", u"$000000000001F", 31},
    {"HexSpaces", u"  $1F", 31},
    {"DollarAlone", u"$", Brak},
    {"ZeroXAlone", u"0x", Brak},
    {"XAlone", u"x", Brak},
    {"MinusDollar", u"-$1F", Brak},
    {"MinusZeroX", u"-0x1F", Brak},
    {"PlusZeroX", u"+0x1F", Brak},
    {"HexThenSign", u"0x-1", Brak},
    {"HexBadDigit", u"0x1G", Brak},
    {"DoubleZeroX", u"00x1F", Brak},
    {"ArabicIndicDigits", u"\u0661\u0662", Brak},
    {"FullwidthDigit", u"\uFF11", Brak},
    {"Colour", u"10944511", 10944511},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(platform_tekstliczba, TryStrToIntTest, ::testing::ValuesIn(Przypadki),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

struct Komunikat {
    const char* Nazwa;
    const char16_t* Tekst;
    const char16_t* Oczekiwany;
};

class StrToIntMessage : public ::testing::TestWithParam<Komunikat> {};

TEST_P(StrToIntMessage, NamesTheText) {
    const Komunikat& k = GetParam();
    try {
        StrToInt(QString::fromUtf16(k.Tekst));
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf16(k.Oczekiwany));
    }
}

const Komunikat Komunikaty[] = {
    {"Letters", u"12abc", u"'12abc' is not a valid integer value"},
    {"Empty", u"", u"'' is not a valid integer value"},
    {"Spaces", u" 1 ", u"' 1 ' is not a valid integer value"},
    {"Placeholder", u"%1x", u"'%1x' is not a valid integer value"},
    {"Polish", u"\u017C\u00F3\u0142w", u"'\u017C\u00F3\u0142w' is not a valid integer value"},
};

INSTANTIATE_TEST_SUITE_P(platform_tekstliczba, StrToIntMessage, ::testing::ValuesIn(Komunikaty),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

TEST(platform_tekstliczba_IntToStr, PlainDecimal) {
    EXPECT_EQ(IntToStr(0), QStringLiteral("0"));
    EXPECT_EQ(IntToStr(-5), QStringLiteral("-5"));
    EXPECT_EQ(IntToStr(10944511), QStringLiteral("10944511"));
    EXPECT_EQ(IntToStr(INT_MIN), QStringLiteral("-2147483648"));
}

}  // namespace
