#include "settings/SciezkaUstawien.h"

#include <QCoreApplication>
#include <QDir>

#include <atomic>

#ifdef Q_OS_WIN
#include <QStandardPaths>
#include <QTemporaryFile>
#else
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

QString FolderKonfiguracji() {
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#else
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
#endif
}

std::atomic<const MiejsceUstawien*> GWybrane{nullptr};

}  // namespace

MiejsceUstawien WybierzMiejsceUstawien(const QString& folderProgramu) {
    const QString obok = WFolderze(folderProgramu);
    if (FolderZapisywalny(folderProgramu)) return {obok, {}};
    return {QDir::cleanPath(FolderKonfiguracji() + QStringLiteral("/zmierka/Cfg.ini")), obok};
}

QString SciezkaUstawien() {
    static const MiejsceUstawien wybrane =
        WybierzMiejsceUstawien(QCoreApplication::applicationDirPath());
    GWybrane.store(&wybrane);
    return wybrane.Plik;
}

QString WzorUstawien(const QString& plik) {
    const MiejsceUstawien* m = GWybrane.load();
    return m && m->Plik == plik ? m->Wzor : QString();
}
