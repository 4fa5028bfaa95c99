#include "platform/widgets/RuchWskaznika.h"

#include <QCoreApplication>

#include "platform/widgets/OknoX11.h"

RuchWskaznika::RuchWskaznika(std::function<void()> naRuch) : FNaRuch(std::move(naRuch)) {}

RuchWskaznika::~RuchWskaznika() {
    Wylacz();
}

bool RuchWskaznika::Wlacz() {
    if (FRozszerzenie >= 0) return true;
    if (!QCoreApplication::instance()) return false;
    FRozszerzenie = ZamowRuchWskaznika(true);
    if (FRozszerzenie < 0) return false;
    QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
}

void RuchWskaznika::Wylacz() {
    if (FRozszerzenie < 0) return;
    FRozszerzenie = -1;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    ZamowRuchWskaznika(false);
}

bool RuchWskaznika::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (FRozszerzenie >= 0 && type == "xcb_generic_event_t" &&
        JestRuchemWskaznika(message, FRozszerzenie) && FNaRuch)
        FNaRuch();
    return false;  // Qt's own handling goes on
}
