#pragma once
// Cfg.ini as a file: read whole and bounded, and replaced whole under a lock, safe against a
// crash and against other rulers saving at the same moment. The text inside is
// TekstProfilu's business; TIniFile joins the two. One implementation per system, chosen by
// CMake: PlikUstawienPosix.cpp, PlikUstawienWindows.cpp.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <functional>

// Largest Cfg.ini read or rewritten, in bytes. A real one is well under 1 KB; a bigger file
// reads as all defaults and a save over it is refused, so nothing of it is lost.
inline constexpr qint64 NajwiekszyCfgIni = 1024 * 1024;

// How long a save waits while another process holds the file's lock before it is refused.
// Once the program has been asked to end (SygnalyKonca), no wait lasts past this bound
// counted from that request.
inline constexpr std::chrono::milliseconds CzasNaBlokade{3000};

enum class StanPliku {
    Brak,         // nothing there (a dangling link included)
    Niedostepny,  // a folder on the way cannot be entered: as good as not there for a reader
    Inny,         // not a regular file: a FIFO, a device, a socket, a folder
    ZaDuzy,       // above NajwiekszyCfgIni
    Blad,         // there, but cannot be read
    Jest
};

struct OdczytPliku {
    StanPliku Stan = StanPliku::Brak;
    QByteArray Tresc;  // when Jest
};

// Only a regular file (also through a link) of at most NajwiekszyCfgIni bytes is read;
// nothing here can block or grow without bound.
OdczytPliku CzytajPlik(const QString& sciezka);

// What a save makes of the file as it is now (`stary`; while there is no file, its
// starting point): new bytes, nothing to change, or a refusal.
struct Przerobiony {
    enum { Nowy, BezZmian, Odmowa } Co = BezZmian;
    QByteArray Tresc;  // when Nowy
};
using Przerobka = std::function<Przerobiony(const QByteArray& stary)>;

// One save: under the lock of the file `plik` leads to, the file is read afresh, handed to
// `przerob`, and its result put in the file's place whole. While `plik` does not exist it
// starts from `wzor` (empty: from nothing) and is made even when nothing changed; its folder
// is made first when `wzor` is given. A result above NajwiekszyCfgIni is refused. False when the
// save is refused (the file is then as it was); `wynik` is then untouched, else the file's bytes
// after the save.
bool ZastapPlik(const QString& plik, const QString& wzor, const Przerobka& przerob,
                QByteArray& wynik);
