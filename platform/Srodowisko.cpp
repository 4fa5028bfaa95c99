#include "platform/Srodowisko.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSettings>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {
qreal& Skala() {
    static qreal factor = 1.0;
    return factor;
}

// The variables changed for this process, each with the value it had (none: unset).
std::vector<std::pair<const char*, std::optional<QByteArray>>>& Zmienione() {
    static std::vector<std::pair<const char*, std::optional<QByteArray>>> changed;
    return changed;
}

void Zmien(const char* name, const std::optional<QByteArray>& value) {
    auto& changed = Zmienione();
    const bool known = std::any_of(changed.begin(), changed.end(),
                                   [name](const auto& c) { return qstrcmp(c.first, name) == 0; });
    if (!known)
        changed.emplace_back(name, qEnvironmentVariableIsSet(name)
                                       ? std::optional<QByteArray>(qgetenv(name))
                                       : std::nullopt);
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

qreal Czynnik(const QByteArray& text) {
    // "1.5" or "1.5;2" or "eDP-1=1.5;HDMI-1=1": the first screen's factor counts.
    QByteArray first = text.split(';').value(0);
    if (const int eq = first.indexOf('='); eq >= 0) first = first.mid(eq + 1);
    bool ok = false;
    const qreal f = first.trimmed().toDouble(&ok);
    return ok && f > 0 ? f : 1.0;
}
}  // namespace

void PrzygotujSrodowisko() {
    qreal factor = 1.0;
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        factor = Czynnik(qgetenv("QT_SCREEN_SCALE_FACTORS"));
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) factor *= Czynnik(qgetenv("QT_SCALE_FACTOR"));
    Skala() = factor;

    Zmien("QT_ENABLE_HIGHDPI_SCALING", QByteArray("0"));
    Zmien("QT_SCALE_FACTOR", std::nullopt);
    Zmien("QT_SCREEN_SCALE_FACTORS", std::nullopt);
    Zmien("QT_AUTO_SCREEN_SCALE_FACTOR", std::nullopt);

    // Under Wayland a window can neither place itself nor stay on top; XWayland can.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        Zmien("QT_QPA_PLATFORM", QByteArray("xcb"));
}

QProcessEnvironment SrodowiskoPierwotne() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : Zmienione()) {
        const QString key = QString::fromLatin1(name);
        if (value)
            env.insert(key, QString::fromLocal8Bit(*value));
        else
            env.remove(key);
    }
    return env;
}

qreal SkalaPulpitu() {
    return Skala();
}

qreal SkalaUkladu() {
    qreal dpi = 96.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dpi = screen->logicalDotsPerInchY();
    if (dpi <= 0) dpi = 96.0;
    return Skala() * dpi / 96.0;
}

void WylaczUstawieniaQt() {
    // The colour dialog reads and writes its custom colours through the default user
    // settings ("QtProject"); a path that cannot hold a file keeps it to this run.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}
