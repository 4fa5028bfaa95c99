#include "platform/Srodowisko.h"

#include "platform/Warstwy.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSettings>

#ifdef ZM_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// The X server's font resolution (the Xft.dpi resource), read before Qt connects: Qt itself
// reads it too late for us to add the desktop's factor to it. 0 when there is none.
int XftDpi() {
#ifdef ZM_HAVE_XCB
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (qEnvironmentVariableIsEmpty("DISPLAY") || (!platform.isEmpty() && platform != "xcb"))
        return 0;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    int dpi = 0;
    if (c && !xcb_connection_has_error(c)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_get_property_reply_t* reply =
            screen ? xcb_get_property_reply(
                         c,
                         xcb_get_property(c, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER,
                                          XCB_ATOM_STRING, 0, 1 << 16),
                         nullptr)
                   : nullptr;
        if (reply) {
            const QByteArray resources(static_cast<const char*>(xcb_get_property_value(reply)),
                                       xcb_get_property_value_length(reply));
            for (const QByteArray& line : resources.split('\n')) {
                if (!line.startsWith("Xft.dpi:")) continue;
                bool ok = false;
                const int value = line.mid(8).trimmed().toInt(&ok);
                if (ok && value > 0) dpi = value;
            }
            free(reply);
        }
    }
    if (c) xcb_disconnect(c);
    return dpi;
#else
    return 0;
#endif
}
}  // namespace

void PrzygotujSrodowisko() {
    // What a new run gets back is the environment as this call finds it.
    Zmienione().clear();
    // The factor a Qt program with Qt's scaling on would use: the screen's own factor (from
    // QT_SCREEN_SCALE_FACTORS, which takes the place of the font resolution's, or else from
    // the font resolution itself) times QT_SCALE_FACTOR.
    const bool screenFactors = qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS");
    const bool globalFactor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    qreal factor = 1.0;
    if (screenFactors) factor = Czynnik(qgetenv("QT_SCREEN_SCALE_FACTORS"));
    if (globalFactor) factor *= Czynnik(qgetenv("QT_SCALE_FACTOR"));
    Skala() = factor;

    Zmien("QT_ENABLE_HIGHDPI_SCALING", QByteArray("0"));
    Zmien("QT_SCALE_FACTOR", std::nullopt);
    Zmien("QT_SCREEN_SCALE_FACTORS", std::nullopt);
    Zmien("QT_AUTO_SCREEN_SCALE_FACTOR", std::nullopt);

    // With Qt's scaling off, Qt still sizes its fonts and most of its style by the font
    // resolution: a resolution of 96 dpi times the factor makes every window of ours (menus,
    // message boxes, Qt's dialogs) as large as with Qt's scaling on, while a pixel stays a
    // device pixel. Without a factor the desktop's own resolution is already that.
    if (screenFactors || globalFactor) {
        qreal dpi = 96.0;
        if (!screenFactors) {
            const int own = qEnvironmentVariableIntValue("QT_FONT_DPI");
            const int xft = own > 0 ? own : XftDpi();
            if (xft > 0) dpi = xft;
        }
        const int scaled = int(std::lround(dpi * factor));
        Zmien("QT_FONT_DPI", QByteArray::number(std::max(scaled, 1)));
    }

    // An ordinary Wayland window can neither place itself nor stay on top; a layer-shell
    // surface can, where the compositor offers them, and elsewhere an XWayland window can.
    // QT_QPA_PLATFORM set by the user (xcb, wayland) is theirs to choose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        if (KompozytorMaWarstwy())
            Zmien("QT_QPA_PLATFORM", QByteArray("wayland"));
        else if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            Zmien("QT_QPA_PLATFORM", QByteArray("xcb"));
    }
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
    // The font resolution holds the desktop's factor (see PrzygotujSrodowisko).
    qreal dpi = 96.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dpi = screen->logicalDotsPerInchY();
    if (dpi <= 0) dpi = 96.0;
    return dpi / 96.0;
}

void WylaczUstawieniaQt() {
    // The colour dialog reads and writes its custom colours through the default user
    // settings ("QtProject"); a path that cannot hold a file keeps it to this run.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}
