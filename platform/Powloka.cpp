#include "platform/Powloka.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool OtworzPlik(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool OtworzAdres(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

bool UruchomProgram(const QString& executable, const QStringList& arguments) {
    return QProcess::startDetached(executable, arguments);
}

void OtworzPomoc() {
    const QString name = QStringLiteral("Info.txt");
    if (QFileInfo::exists(QDir::current().filePath(name))) {
        OtworzPlik(QDir::current().filePath(name));
        return;
    }
    OtworzPlik(QDir(QCoreApplication::applicationDirPath()).filePath(name));
}
