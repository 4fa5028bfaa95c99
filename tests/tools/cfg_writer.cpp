// One of several rulers saving into a shared Cfg.ini at once:
//   cfg_writer <Cfg.ini> <writer 0..3> <rounds>
// Writer n owns five keys of the table (n*5 .. n*5+4) and writes the round number to
// each of them, round after round. Exit code 1 with the message when a write fails.
#include <cstdio>
#include <cstdlib>

#include <QString>

#include "platform/Wyjatek.h"
#include "settings/IniFile.h"
#include "settings/Klucze.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: cfg_writer <Cfg.ini> <writer 0..3> <rounds>\n");
        return 2;
    }
    const int pisarz = std::atoi(argv[2]);
    const int rundy = std::atoi(argv[3]);
    if (pisarz < 0 || pisarz > 3 || rundy < 1) return 2;
    try {
        for (int runda = 0; runda < rundy; ++runda) {
            for (int i = 0; i < 5; ++i) {
                TIniFile ini(QString::fromLocal8Bit(argv[1]));
                ini.WriteInteger(
                    QString::fromLatin1(SekcjaCfg),
                    QString::fromLatin1(klucz::Wszystkie[std::size_t(pisarz * 5 + i)].Nazwa),
                    runda);
            }
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
