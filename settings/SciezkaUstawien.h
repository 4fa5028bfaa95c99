#pragma once
// Where Cfg.ini lives: decided once, at start-up, here and nowhere else.
#include <QString>
#include <utility>

struct MiejsceUstawien {
    MiejsceUstawien() = default;
    // A bare path (tests, tools): that file, with no starting point.
    MiejsceUstawien(QString plik, QString wzor = {})
        : Plik(std::move(plik)), Wzor(std::move(wzor)) {}

    QString Plik;  // the Cfg.ini read and written
    // Only for the per-user file: the Cfg.ini beside the program, read while Plik does not
    // exist and copied into it by the first save. Empty otherwise.
    QString Wzor;
};

// For a program in `folderProgramu`: the Cfg.ini beside it when the user can write that
// folder (a copy unpacked anywhere, one installed in ~/.local). Otherwise (installed
// system-wide) $XDG_CONFIG_HOME/zmierka/Cfg.ini, or ~/.config/zmierka/Cfg.ini when the
// variable is unset, empty or not an absolute path, starting from the Cfg.ini beside the
// program. The home is $HOME, or the account's own when that is unset, empty or relative.
MiejsceUstawien WybierzMiejsceUstawien(const QString& folderProgramu);

// This run's choice: made for the running executable's folder at the first call and kept,
// never the current folder. The application takes it once at start-up and hands it down to
// the ruler and the settings dialog, whose loads and saves pass it on to their TIniFile.
MiejsceUstawien MiejsceUstawienPrzebiegu();

// The file of that choice.
QString SciezkaUstawien();
