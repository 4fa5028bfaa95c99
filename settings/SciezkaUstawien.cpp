#include "settings/SciezkaUstawien.h"

#include <QCoreApplication>
#include <QDir>

#ifdef Q_OS_WIN
#include <QStandardPaths>
#include <QTemporaryFile>
#else
#include <pwd.h>
#include <unistd.h>
#include <QFile>
#endif

namespace {

QString WFolderze(QString folder) {
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + QStringLiteral("Cfg.ini");
}

// Whether a save beside the program could work: it writes a new file into the folder and
// renames it over Cfg.ini, so it is the folder that must be writable.
bool FolderZapisywalny(const QString& folder) {
#ifdef Q_OS_WIN
    // Windows answers permission questions only by trying.
    QTemporaryFile proba(QDir(folder).filePath(QStringLiteral("Cfg.ini.proba-XXXXXX")));
    return proba.open();
#else
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
#endif
}

#ifndef Q_OS_WIN
// $HOME, or the account's home from the password database when the variable is unset, empty
// or not an absolute path (Qt would give "/" then).
QString FolderDomowy() {
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home)) return home;
    if (const passwd* konto = ::getpwuid(::getuid()); konto && konto->pw_dir)
        return QFile::decodeName(konto->pw_dir);
    return QString();
}
#endif

QString FolderKonfiguracji() {
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#else
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    // No home at all: the file's own folder is then not made at the root either (IniFile).
    return FolderDomowy() + QStringLiteral("/.config");
#endif
}

const MiejsceUstawien& Wybrane() {
    static const MiejsceUstawien wybrane =
        WybierzMiejsceUstawien(QCoreApplication::applicationDirPath());
    return wybrane;
}

}  // namespace

MiejsceUstawien WybierzMiejsceUstawien(const QString& folderProgramu) {
    const QString obok = WFolderze(folderProgramu);
    if (FolderZapisywalny(folderProgramu)) return {obok, {}};
    return {QDir::cleanPath(FolderKonfiguracji() + QStringLiteral("/zmierka/Cfg.ini")), obok};
}

MiejsceUstawien MiejsceUstawienPrzebiegu() {
    return Wybrane();
}

QString SciezkaUstawien() {
    return Wybrane().Plik;
}
