// One of several rulers saving into a shared Cfg.ini at once:
//   cfg_writer <Cfg.ini> <writer 0..3> <rounds> [own|shared]
// own (the default): writer n owns five keys of the table (n*5 .. n*5+4) and saves the
// round number into all five, round after round, one transaction a round.
// shared: every writer saves the eight keys of the ruler's close, all to
// writer * 100000 + round, one transaction a round, as rulers closing together do.
// Exit code 1 with the message when a save fails.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QString>

#include "platform/Wyjatek.h"
#include "settings/IniFile.h"
#include "settings/Klucze.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: cfg_writer <Cfg.ini> <writer 0..3> <rounds> [own|shared]\n");
        return 2;
    }
    const int pisarz = std::atoi(argv[2]);
    const int rundy = std::atoi(argv[3]);
    const bool wspolne = argc == 5 && std::strcmp(argv[4], "shared") == 0;
    if (pisarz < 0 || pisarz > 3 || rundy < 1) return 2;
    const QString sekcja = QString::fromLatin1(SekcjaCfg);
    try {
        for (int runda = 0; runda < rundy; ++runda) {
            TIniFile ini(QString::fromLocal8Bit(argv[1]));
            TIniFile::Transakcja zapis(ini);
            if (wspolne) {
                for (const KluczUstawien& k : klucz::Wszystkie)
                    if (k.Kto == Wlasciciel::Linijka)
                        ini.WriteInteger(sekcja, QString::fromLatin1(k.Nazwa),
                                         pisarz * 100000 + runda);
            } else {
                for (int i = 0; i < 5; ++i)
                    ini.WriteInteger(
                        sekcja,
                        QString::fromLatin1(klucz::Wszystkie[std::size_t(pisarz * 5 + i)].Nazwa),
                        runda);
            }
            zapis.Zatwierdz();
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
