// The key table and the loading and saving that walk it, the file's place and the code page
// of its bytes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "platform/Cp1250.h"
#include "platform/Wyjatek.h"
#include "settings/Klucze.h"
#include "settings/SciezkaUstawien.h"
#include "settings/Ustawienia.h"
#include "support/ZapisKluczy.h"

// Readable values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

void PrintTo(const KluczUstawien& k, std::ostream* os) {
    *os << k.Nazwa;
}

namespace {

TEST(settings_klucze, NamesUniqueAndDefaultsWhereTheirEncodingNeedsThem) {
    QSet<QString> nazwy;
    QSet<Wlasciciel> wlasciciele;
    for (const KluczUstawien& k : klucz::Wszystkie) {
        // Names match ignoring ASCII case in the file.
        EXPECT_FALSE(nazwy.contains(QString::fromLatin1(k.Nazwa).toLower())) << k.Nazwa;
        nazwy.insert(QString::fromLatin1(k.Nazwa).toLower());
        EXPECT_EQ(k.Tekst != nullptr, k.Kod == Kodowanie::Tekst) << k.Nazwa;
        EXPECT_TRUE(k.Kod != Kodowanie::Logiczna || k.Liczba == 0 || k.Liczba == 1) << k.Nazwa;
        wlasciciele.insert(k.Kto);
    }
    EXPECT_EQ(wlasciciele, (QSet<Wlasciciel>{Wlasciciel::Linijka, Wlasciciel::Wyglad}));
}

// ---- loading and saving by the table ----

constexpr RozmiarEkranu kEkran{1024, 768};

QByteArray Zawartosc(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

void ZapiszPlik(const QString& sciezka, const QByteArray& tresc) {
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(tresc), tresc.size());
}

// The owner's values as the table's defaults give them, and loaded from a file.
template <typename T>
T Domyslne() {
    if constexpr (std::is_same_v<T, UstawieniaLinijki>)
        return DomyslnaLinijka(kEkran);
    else
        return DomyslnyWyglad();
}

template <typename T>
T Wczytane(const QString& plik, T w = {}) {
    if constexpr (std::is_same_v<T, UstawieniaLinijki>)
        Wczytaj(plik, w, kEkran);
    else
        Wczytaj(plik, w);
    return w;
}

// A value other than the default that every rule keeps as it is (within a range's bounds).
bool Inna(bool v, const KluczUstawien&) {
    return !v;
}
qint32 Inna(qint32 v, const KluczUstawien& k) {
    if (k.Zasada == Regula::Przedzial) return v < k.Granica ? v + 1 : v - 1;
    return v + 7;
}
QString Inna(const QString& v, const KluczUstawien&) {
    return v.left(20) + QStringLiteral("7");
}

// The values struct a member of the table belongs to.
template <typename P>
struct Wartosci;
template <typename V, typename T>
struct Wartosci<V T::*> {
    using Typ = T;
};

class KeyRow : public ::testing::TestWithParam<KluczUstawien> {
protected:
    QTemporaryDir FKatalog;
    QString Plik() const { return FKatalog.filePath(QStringLiteral("Cfg.ini")); }
};

// Each key's value, other than its default, goes into the file with its owner's whole save
// (its keys alone, each in its encoding) and comes back with the next load.
TEST_P(KeyRow, SavedValueLoadsBack) {
    const KluczUstawien& k = GetParam();
    std::visit(
        [&](auto pole) {
            using T = typename Wartosci<decltype(pole)>::Typ;
            T w = Domyslne<T>();
            w.*pole = Inna(w.*pole, k);
            Zapisz(Plik(), w);
            EXPECT_EQ(ZapisWedlugTabeli(Zawartosc(Plik()), k.Kto), QString());
            EXPECT_TRUE(Wczytane<T>(Plik()) == w);
        },
        k.Pole);
}

// A key the file lacks gives its default whatever was held before; a value that is no number
// gives it too, where the key holds a number (a text key holds it as it is).
TEST_P(KeyRow, MissingOrUnreadableGivesTheDefault) {
    const KluczUstawien& k = GetParam();
    std::visit(
        [&](auto pole) {
            using T = typename Wartosci<decltype(pole)>::Typ;
            using V = std::remove_cvref_t<decltype(T{}.*pole)>;
            T przed = Domyslne<T>();
            przed.*pole = Inna(przed.*pole, k);
            ZapiszPlik(Plik(), "[Cfg]\r\n");
            EXPECT_EQ(Wczytane<T>(Plik(), przed).*pole, Domyslne<T>().*pole);

            ZapiszPlik(Plik(), QByteArray("[Cfg]\r\n") + k.Nazwa + "=12abc\r\n");
            V oczekiwana = Domyslne<T>().*pole;
            if constexpr (std::is_same_v<V, QString>) oczekiwana = QStringLiteral("12abc");
            EXPECT_EQ(Wczytane<T>(Plik(), przed).*pole, oczekiwana);
        },
        k.Pole);
}

INSTANTIATE_TEST_SUITE_P(settings_klucze, KeyRow, ::testing::ValuesIn(klucz::Wszystkie),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

// The rules a load keeps to, by the rows' own rules and bounds.
struct RegulaWczytania {
    const char* Nazwa;
    QByteArray Plik;
    RozmiarEkranu Ekran;
    UstawieniaLinijki Linijka;  // of the ruler's values, Szerokosc, Wysokosc, X and Y
};

void PrintTo(const RegulaWczytania& r, std::ostream* os) {
    *os << r.Nazwa;
}

class LoadRule : public ::testing::TestWithParam<RegulaWczytania> {};

TEST_P(LoadRule, RulerKeys) {
    const RegulaWczytania& r = GetParam();
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("Cfg.ini"));
    ZapiszPlik(plik, r.Plik);
    UstawieniaLinijki w;
    Wczytaj(plik, w, r.Ekran);
    EXPECT_EQ(w.Szerokosc, r.Linijka.Szerokosc);
    EXPECT_EQ(w.Wysokosc, r.Linijka.Wysokosc);
    EXPECT_EQ(w.X, r.Linijka.X);
    EXPECT_EQ(w.Y, r.Linijka.Y);
}

UstawieniaLinijki Rozmiar(qint32 w, qint32 h, qint32 x, qint32 y) {
    UstawieniaLinijki u;
    u.Szerokosc = w, u.Wysokosc = h, u.X = x, u.Y = y;
    return u;
}

// clang-format off
const RegulaWczytania RegulyWczytania[] = {
    {"NoFileCentresTheSmallestRuler", "",                                          {1366, 768},  Rozmiar(250, 40, 558, 364)},
    {"SizeCutTo3000",                 "[Cfg]\nSzerokosc=20000\nWysokosc=$7FFFFFFF\n", {1024, 768},  Rozmiar(3000, 3000, 387, 364)},
    {"SizeCutToALongerScreen",        "[Cfg]\nSzerokosc=5000\nWysokosc=3001\n",      {3840, 2160}, Rozmiar(3840, 3001, 1795, 1060)},
    {"MinimumIsTheSizeRulesNotTheFiles", "[Cfg]\nSzerokosc=-5\nWysokosc=10\n",      {1024, 768},  Rozmiar(-5, 10, 387, 364)},
    {"StoredPlaceAsStored",           "[Cfg]\nX=-30\nY=20000\n",                      {1024, 768},  Rozmiar(250, 40, -30, 20000)},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(settings_klucze, LoadRule, ::testing::ValuesIn(RegulyWczytania),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

TEST(settings_klucze, FaceNameCutAndAnEmptyOneKeepsTheFaceHeld) {
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("Cfg.ini"));
    UstawieniaWygladu w = DomyslnyWyglad();
    w.CzcionkaName = QStringLiteral("Arial");
    ZapiszPlik(plik, "[Cfg]\nCzcionkaName=\n");
    Wczytaj(plik, w);
    EXPECT_EQ(w.CzcionkaName, QStringLiteral("Arial"));
    ZapiszPlik(plik, "[Cfg]\nCzcionkaName=Abcdefghij Klmnopqrst Uvwxyz 0123456789\n");
    Wczytaj(plik, w);
    EXPECT_EQ(w.CzcionkaName, QStringLiteral("Abcdefghij Klmnopqrst Uvwxyz 01"));
    // The font dialog's choice keeps the same rule.
    const KluczUstawien& twarz = klucz::Wiersz(&UstawieniaWygladu::CzcionkaName);
    EXPECT_EQ(WedlugReguly(twarz, QString()), std::nullopt);
    EXPECT_EQ(WedlugReguly(twarz, QString(40, u'x')), QString(31, u'x'));
}

TEST(settings_klucze, FontHeightLoadsAsStoredAndIsDrawnWithinItsRange) {
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("Cfg.ini"));
    ZapiszPlik(plik, "[Cfg]\nCzcionkaHeight=-1000\n");
    UstawieniaWygladu w;
    Wczytaj(plik, w);
    EXPECT_EQ(w.CzcionkaHeight, -1000);
    const KluczUstawien& wysokosc = klucz::Wiersz(&UstawieniaWygladu::CzcionkaHeight);
    EXPECT_EQ(WedlugReguly(wysokosc, -1000), -NajwiekszaWysokoscCzcionki);
    EXPECT_EQ(WedlugReguly(wysokosc, 300), NajwiekszaWysokoscCzcionki);
    EXPECT_EQ(WedlugReguly(wysokosc, -12), -12);
    // Other keys have no such rule.
    EXPECT_EQ(WedlugReguly(klucz::Wiersz(&UstawieniaWygladu::KolorTla), -1000), -1000);
}

// A key marked to be written only when changed stays out of a file that never had it while it
// holds its default, and is written as any other once it differs or the file has it.
TEST(settings_klucze, KeyWrittenOnlyWhenChangedOrPresent) {
    auto tabela = klucz::Wszystkie;
    for (KluczUstawien& k : tabela)
        if (k.Nazwa == std::string_view("CzcionkaHeight")) k.Kiedy = Zapis::GdyZmieniony;
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("Cfg.ini"));
    UstawieniaWygladu w = DomyslnyWyglad(tabela);

    Zapisz(plik, w, tabela);
    EXPECT_FALSE(Zawartosc(plik).contains("CzcionkaHeight"));
    EXPECT_TRUE(Zawartosc(plik).contains("\r\nCzcionkaName=Times New Roman\r\n"));

    w.CzcionkaHeight = -16;
    Zapisz(plik, w, tabela);
    EXPECT_TRUE(Zawartosc(plik).contains("\r\nCzcionkaHeight=-16\r\n"));

    w.CzcionkaHeight = 12;  // back to the default: the key is in the file, so it is written
    Zapisz(plik, w, tabela);
    EXPECT_TRUE(Zawartosc(plik).contains("\r\nCzcionkaHeight=12\r\n"));
}

// The see-through and magnifier keys are opt-in: a ruler saved with them as they came (from
// no file, or from an old file without them) leaves the file as it always was; a value out of
// its range loads at the nearest bound.
TEST(settings_klucze, AdditionsStayOutOfAnUntouchedFileAndLoadWithinTheirRanges) {
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("Cfg.ini"));
    const QByteArray stary =
        "[Cfg]\r\nPierwszaSkala=1\r\nDrugaSkala=0\r\nPozioma=1\r\nZablokuj=0\r\nX=387\r\n"
        "Y=364\r\nSzerokosc=250\r\nWysokosc=40\r\n";
    ZapiszPlik(plik, stary);
    const UstawieniaLinijki w = Wczytane<UstawieniaLinijki>(plik);
    EXPECT_EQ(w.Nieprzezroczystosc, 100);
    EXPECT_FALSE(w.PrzenikanieKlikniec);
    EXPECT_FALSE(w.Lupa);
    EXPECT_EQ(w.PowiekszenieLupy, 8);
    Zapisz(plik, w);
    EXPECT_EQ(Zawartosc(plik), stary);
    QFile::remove(plik);
    Zapisz(plik, DomyslnaLinijka(kEkran));
    EXPECT_EQ(Zawartosc(plik),
              QByteArray("[Cfg]\r\nPierwszaSkala=1\r\nDrugaSkala=0\r\nPozioma=1\r\nZablokuj=0\r\n"
                         "X=387\r\nY=364\r\nSzerokosc=250\r\nWysokosc=40\r\n"));

    struct Przypadek {
        QByteArray Wiersze;
        qint32 Nieprzezroczystosc;
        qint32 Powiekszenie;
    };
    // clang-format off
    const Przypadek przypadki[] = {
        {"Nieprzezroczystosc=0\nPowiekszenieLupy=0\n",       25,  2},
        {"Nieprzezroczystosc=-5\nPowiekszenieLupy=1\n",      25,  2},
        {"Nieprzezroczystosc=60\nPowiekszenieLupy=5\n",      60,  5},
        {"Nieprzezroczystosc=250\nPowiekszenieLupy=1000\n",  100, 32},
        {"Nieprzezroczystosc=25\nPowiekszenieLupy=32\n",     25,  32},
    };
    // clang-format on
    for (const Przypadek& p : przypadki) {
        ZapiszPlik(plik, "[Cfg]\n" + p.Wiersze);
        const UstawieniaLinijki u = Wczytane<UstawieniaLinijki>(plik);
        EXPECT_EQ(u.Nieprzezroczystosc, p.Nieprzezroczystosc) << p.Wiersze.constData();
        EXPECT_EQ(u.PowiekszenieLupy, p.Powiekszenie) << p.Wiersze.constData();
    }
}

TEST(settings_klucze, RefusedSaveThrowsTheFilesPath) {
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("Cfg.ini"));
    ASSERT_TRUE(QDir().mkpath(plik));  // a folder in the file's place refuses every write
    QString komunikat;
    try {
        Zapisz(plik, DomyslnaLinijka(kEkran));
    } catch (const EIniFileException& e) {
        komunikat = e.Message();
    }
    EXPECT_EQ(komunikat, QStringLiteral("Unable to write to %1").arg(plik));
    EXPECT_TRUE(QFileInfo(plik).isDir());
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
    // Beside the program, as its folder (the build folder) can be written.
    ASSERT_TRUE(QFileInfo(folder).isWritable());
    EXPECT_EQ(po, folder + QStringLiteral("/Cfg.ini"));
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
