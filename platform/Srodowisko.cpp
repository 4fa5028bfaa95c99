#include "platform/Srodowisko.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QScreen>

namespace {
qreal& Skala() {
    static qreal factor = 1.0;
    return factor;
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

    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");

    // Under Wayland a window can neither place itself nor stay on top; XWayland can.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

qreal SkalaPulpitu() { return Skala(); }

qreal SkalaUkladu() {
    qreal dpi = 96.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInchY();
    if (dpi <= 0) dpi = 96.0;
    return Skala() * dpi / 96.0;
}
