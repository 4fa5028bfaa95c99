#include "platform/Powloka.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/Srodowisko.h"

bool OtworzPlik(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool OtworzAdres(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

namespace {
Uruchamianie& Rejestrator() {
    static Uruchamianie recorder;
    return recorder;
}
}  // namespace

void UstawUruchamianie(Uruchamianie recorder) {
    Rejestrator() = std::move(recorder);
}

bool UruchomProgram(const QString& executable, const QStringList& arguments) {
    if (Rejestrator()) return Rejestrator()(executable, arguments, SrodowiskoPierwotne());
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setProcessEnvironment(SrodowiskoPierwotne());
    return process.startDetached();
}

void OtworzPomoc() {
    const QString name = QStringLiteral("Info.txt");
    if (QFileInfo::exists(QDir::current().filePath(name))) {
        OtworzPlik(QDir::current().filePath(name));
        return;
    }
    OtworzPlik(QDir(QCoreApplication::applicationDirPath()).filePath(name));
}
