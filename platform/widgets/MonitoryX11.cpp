#include "platform/widgets/MonitoryX11.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

#include "platform/widgets/X11.h"

#ifdef ZM_HAVE_XCB_RANDR
#include <xcb/randr.h>

#include <cstdlib>
#include <memory>

namespace {
struct Zwolnij {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Odpowiedz = std::unique_ptr<T, Zwolnij>;

// Whether an output reports a physical size (0 mm: it does not).
bool MaRozmiar(xcb_connection_t* c, xcb_randr_output_t output) {
    Odpowiedz<xcb_randr_get_output_info_reply_t> info(xcb_randr_get_output_info_reply(
        c, xcb_randr_get_output_info(c, output, XCB_CURRENT_TIME), nullptr));
    return info && info->mm_width > 0 && info->mm_height > 0;
}

std::vector<MonitorX11> Czytaj() {
    std::vector<MonitorX11> monitory;
    xcb_connection_t* c = Polaczenie();
    const xcb_screen_t* ekran = c ? PierwszyEkran(c) : nullptr;
    if (!ekran) return monitory;
    Odpowiedz<xcb_randr_query_version_reply_t> wersja(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    if (!wersja || wersja->major_version < 1 ||
        (wersja->major_version == 1 && wersja->minor_version < 5))
        return monitory;
    Odpowiedz<xcb_randr_get_monitors_reply_t> lista(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, ekran->root, 1), nullptr));
    if (!lista) return monitory;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(lista.get()); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t* m = it.data;
        MonitorX11 monitor{QRect(m->x, m->y, m->width, m->height), QSizeF()};
        // The server fills in a size for a monitor it made from an output that reports none
        // (at 96 per inch): only an output's own size counts.
        bool rozmiar = m->width_in_millimeters > 0 && m->height_in_millimeters > 0;
        if (rozmiar && m->automatic) {
            const xcb_randr_output_t* outputs = xcb_randr_monitor_info_outputs(m);
            const int n = xcb_randr_monitor_info_outputs_length(m);
            rozmiar = n > 0 && MaRozmiar(c, outputs[0]);
        }
        if (rozmiar) monitor.Mm = QSizeF(m->width_in_millimeters, m->height_in_millimeters);
        monitory.push_back(monitor);
    }
    if (monitory.size() == 1 && monitory.front().Mm.isEmpty() &&
        monitory.front().Obszar == QRect(0, 0, ekran->width_in_pixels, ekran->height_in_pixels) &&
        ekran->width_in_millimeters > 0 && ekran->height_in_millimeters > 0)
        monitory.front().Mm = QSizeF(ekran->width_in_millimeters, ekran->height_in_millimeters);
    return monitory;
}

std::optional<std::vector<MonitorX11>> gZapamietane;

// Read again once the screens change: Qt hears of it from the X server first.
void Nasluchuj() {
    static bool nasluchuje = false;
    if (nasluchuje || !qGuiApp) return;
    nasluchuje = true;
    const auto zapomnij = [] { gZapamietane.reset(); };
    const auto sledz = [zapomnij](QScreen* s) {
        QObject::connect(s, &QScreen::geometryChanged, qGuiApp, zapomnij);
        QObject::connect(s, &QScreen::physicalSizeChanged, qGuiApp, zapomnij);
    };
    for (QScreen* s : QGuiApplication::screens()) sledz(s);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qGuiApp,
                     [zapomnij, sledz](QScreen* s) {
                         zapomnij();
                         sledz(s);
                     });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, qGuiApp, zapomnij);
}
}  // namespace

std::vector<MonitorX11> MonitoryX11() {
    Nasluchuj();
    if (!gZapamietane) gZapamietane = Czytaj();
    return *gZapamietane;
}
#else
std::vector<MonitorX11> MonitoryX11() {
    return {};
}
#endif
