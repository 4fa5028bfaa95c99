#pragma once
// Where Cfg.ini lives: decided once, at start-up, here and nowhere else.
#include <QString>

struct MiejsceUstawien {
    QString Plik;  // the Cfg.ini read and written
    // Only for the per-user file: the Cfg.ini beside the program, read while Plik does not
    // exist and copied into it by the first save. Empty otherwise.
    QString Wzor;
};

// For a program in `folderProgramu`: the Cfg.ini beside it when the user can write that
// folder (a copy unpacked anywhere, one installed in ~/.local). Otherwise (installed
// system-wide) $XDG_CONFIG_HOME/zmierka/Cfg.ini, or ~/.config/zmierka/Cfg.ini when the
// variable is unset, empty or not an absolute path, starting from the Cfg.ini beside the
// program.
MiejsceUstawien WybierzMiejsceUstawien(const QString& folderProgramu);

// This run's Cfg.ini: chosen for the running executable's folder at the first call and kept,
// never the current folder.
QString SciezkaUstawien();

// The Wzor that SciezkaUstawien chose, when `plik` is its file; else empty. TIniFile takes it.
QString WzorUstawien(const QString& plik);
