#include "platform/widgets/KsztaltX11.h"

#include <QWidget>

#include <algorithm>

#ifdef ZM_HAVE_XCB_SHAPE
#include <xcb/shape.h>
#endif

#include "platform/widgets/WarstwaWayland.h"
#include "platform/widgets/X11.h"

#ifdef ZM_HAVE_XCB
bool ObszarWejsciaMozliwy() {
    if (NaWarstwach()) return true;
#ifdef ZM_HAVE_XCB_SHAPE
    xcb_connection_t* c = Polaczenie();
    if (!c) return false;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shape_id);
    return ext && ext->present;
#else
    return false;
#endif
}

void UstawObszarWejscia(QWidget* window, std::optional<QRect> obszar) {
    if (UstawObszarWejsciaWarstwy(window, obszar)) return;
#ifdef ZM_HAVE_XCB_SHAPE
    if (!window || !window->testAttribute(Qt::WA_WState_Created) || !ObszarWejsciaMozliwy()) return;
    xcb_connection_t* c = Polaczenie();
    const auto id = xcb_window_t(window->winId());
    if (obszar) {
        const xcb_rectangle_t r{int16_t(obszar->x()), int16_t(obszar->y()),
                                uint16_t(std::max(0, obszar->width())),
                                uint16_t(std::max(0, obszar->height()))};
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                             id, 0, 0, 1, &r);
    } else {
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, id, 0, 0, XCB_NONE);
    }
    xcb_flush(c);
#else
    (void)window;
    (void)obszar;
#endif
}

#else
bool ObszarWejsciaMozliwy() {
    return NaWarstwach();
}
void UstawObszarWejscia(QWidget* window, std::optional<QRect> obszar) {
    UstawObszarWejsciaWarstwy(window, obszar);
}
#endif
