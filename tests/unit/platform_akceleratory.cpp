// Automatic accelerators of the ruler's menu levels.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/Akceleratory.h"

namespace {

// The accelerator letters chosen for a level, as the user sees them underlined.
QString Letters(const QStringList& captions) {
    const QList<int> chosen = WybierzAkceleratory(captions);
    QString letters;
    for (int i = 0; i < captions.size(); ++i)
        if (chosen[i] >= 0) letters += captions[i][chosen[i]];
    return letters;
}

struct Level {
    const char* name;
    QStringList captions;
    QString letters;
};

void PrintTo(const Level& c, std::ostream* os) {
    *os << c.name;
}

class Accelerators : public ::testing::TestWithParam<Level> {};

TEST_P(Accelerators, FirstFreeLatinLetterOrDigit) {
    EXPECT_EQ(Letters(GetParam().captions), GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, Accelerators,
    ::testing::Values(
        Level{"Top",
              {"Kierunek", "Podziałka", "-", "Wyrównaj", "Do krawędzi", "Centruj", "-", "Zablokuj",
               "-", "Nowa zmierka", "Ustaw długość", "-", "Konfiguracja", "O programie", "Pomoc",
               "-", "Wyjście"},
              "KPWDCZNUormy"},
        Level{"Direction", {"Poziomy", "Pionowy"}, "Pi"},
        Level{"Scale", {"Pierwsza", "Druga", "Obydwie"}, "PDO"},
        Level{"Dock", {"Góra", "Dół", "Lewo", "Prawo"}, "GDLP"},
        Level{"ToEdge", {"Górnej", "Dolnej", "Lewej", "Prawej"}, "GDLP"},
        Level{"Centre", {"W pionie", "W poziomie", "Do środka"}, "WpD"},
        // Polish letters never qualify; a caption with nothing left gets no accelerator.
        Level{"PolishOnly", {"Łódź", "łą", "ŁÓDŹ"}, "d"},
        Level{"Digits", {"1 raz", "1 dwa", "x"}, "1dx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AcceleratorText, MarksTheChosenCharacterAndDoublesAmpersands) {
    EXPECT_EQ(TekstZAkceleratorem("O programie", 3), QString("O p&rogramie"));
    EXPECT_EQ(TekstZAkceleratorem("A&B", 2), QString("A&&&B"));
    EXPECT_EQ(TekstZAkceleratorem("Łą", -1), QString("Łą"));
}

}  // namespace
