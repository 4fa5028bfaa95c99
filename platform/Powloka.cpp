#include "platform/Powloka.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <cstdio>

#include "platform/Srodowisko.h"

namespace {
RaportOtwierania& Raport() {
    static RaportOtwierania report;
    return report;
}

void Zglos(const QString& message) {
    if (Raport())
        Raport()(message);
    else
        std::fprintf(stderr, "zmierka: %s\n", qUtf8Printable(message));
}

// What the user would call the target: a file's path, or the address.
QString Nazwa(const QUrl& url) {
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                             : url.toString(QUrl::PreferLocalFile);
}

QString Nieotwarty(const QUrl& url) {
    return url.isLocalFile() ? QStringLiteral("Nie udało się otworzyć pliku %1.").arg(Nazwa(url))
                             : QStringLiteral("Nie udało się otworzyć adresu %1.").arg(Nazwa(url));
}
}  // namespace

// The desktop's opener run by the program, so that its answer is heard.
class OtwieraczPulpitu : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kSchematy[] = {"file", "http", "https", "mailto", "ftp"};

    explicit OtwieraczPulpitu(QObject* parent) : QObject(parent) {
        for (const char* scheme : kSchematy)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "otworz");
    }
    ~OtwieraczPulpitu() override {
        for (const char* scheme : kSchematy)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

public slots:
    void otworz(const QUrl& url) {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) {
            Pozniej(Nieotwarty(url) +
                    QStringLiteral(" Brak programu xdg-open (pakiet xdg-utils)."));
            return;
        }
        // Not a child of anything: a viewer still running when the ruler closes must not be
        // ended with it (a QProcess ends its process when it is destroyed).
        auto* process = new QProcess;
        process->setProgram(opener);
        process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
        process->setProcessEnvironment(SrodowiskoPierwotne());
        process->setStandardInputFile(QProcess::nullDevice());
        QObject::connect(
            process, &QProcess::finished, process,
            [process, url](int code, QProcess::ExitStatus status) {
                if (status != QProcess::NormalExit || code != 0)
                    Pozniej(Nieotwarty(url) + QStringLiteral(" Żaden program na tym pulpicie "
                                                             "go nie otworzył."));
                process->deleteLater();
            });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, url](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart) return;
                             Pozniej(Nieotwarty(url) +
                                     QStringLiteral(" Nie dało się uruchomić programu xdg-open."));
                             process->deleteLater();
                         });
        process->start();
    }

private:
    // Reported from the event loop, not from inside the process's own signal.
    static void Pozniej(const QString& message) {
        QTimer::singleShot(0, qApp, [message] { Zglos(message); });
    }
};

bool OtworzPlik(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool OtworzAdres(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

void OtworzPomoc() {
    const QString name = QStringLiteral("Info.txt");
    QString path = QDir::current().filePath(name);
    if (!QFileInfo::exists(path))
        path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (!QFileInfo::exists(path)) {
        Zglos(
            QStringLiteral("Nie znaleziono pliku pomocy %1.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!OtworzPlik(path))
        Zglos(Nieotwarty(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())));
}

void OtworzLink(const QString& url) {
    if (!OtworzAdres(url)) Zglos(Nieotwarty(QUrl(url)));
}

void UstawRaportOtwierania(RaportOtwierania report) {
    Raport() = std::move(report);
}

void PrzejmijOtwieranie() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    static OtwieraczPulpitu* opener = nullptr;
    if (opener) return;
    opener = new OtwieraczPulpitu(qApp);
#endif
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

#include "Powloka.moc"
