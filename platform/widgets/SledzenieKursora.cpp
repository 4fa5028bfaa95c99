#include "platform/widgets/SledzenieKursora.h"

#include <QCursor>

#include "platform/widgets/WarstwaWayland.h"

namespace {
// A frame at 60 Hz, rounded down so a move is never seen a frame late.
constexpr int kOkresMs = 16;
// Between moves told by the X server: a look now and then, for a pointer moved without a
// device (another program's warp), which the server does not tell of.
constexpr int kSpokojMs = 200;
}  // namespace

SledzenieKursora::SledzenieKursora() : FRuch([this] { Ruszyl(); }) {
    FZegar.setInterval(kOkresMs);
    // Precise: a coarse timer may slip by 5 %, and a look must come within the frame.
    FZegar.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FZegar, &QTimer::timeout, &FZegar, [this] { KoniecKlatki(); });
}

void SledzenieKursora::Chce(const void* kto, Odbiorca odbiorca) {
    const bool pierwszy = FChetni.empty();
    FChetni[kto] = std::move(odbiorca);
    // A Wayland compositor tells a program of the pointer only over its own surfaces: the
    // ruler's events tell it all there is (Zglos), nothing to look for in between.
    if (NaWarstwach()) {
        if (const auto it = FChetni.find(kto); it != FChetni.end() && it->second)
            it->second(FPozycja);
        return;
    }
    FPozycja = QCursor::pos();
    if (pierwszy) {
        FRuchWKlatce = false;
        const bool naRuch = FRuch.Wlacz();
        FZegar.setSingleShot(naRuch);
        FZegar.start(naRuch ? kSpokojMs : kOkresMs);
    }
    // Only the newcomer: the others know this place already, or will at the next look.
    if (const auto it = FChetni.find(kto); it != FChetni.end() && it->second) it->second(FPozycja);
}

void SledzenieKursora::Puszcza(const void* kto) {
    FChetni.erase(kto);
    if (!FChetni.empty()) return;
    FRuch.Wylacz();
    FZegar.stop();
}

void SledzenieKursora::Zglos(QPoint global) {
    if (FChetni.empty() || global == FPozycja) return;
    FPozycja = global;
    Powiadom();
}

void SledzenieKursora::Sprawdz() {
    Zglos(QCursor::pos());
}

// A move told by the X server: looked at at once, then at most once more in the frame.
void SledzenieKursora::Ruszyl() {
    if (FChetni.empty()) return;
    if (FZegar.isActive() && FZegar.interval() == kOkresMs) {
        FRuchWKlatce = true;
        return;
    }
    Sprawdz();
    FRuchWKlatce = false;
    FZegar.start(kOkresMs);
}

void SledzenieKursora::KoniecKlatki() {
    Sprawdz();
    if (!FRuch.Wlaczony()) return;  // the timer repeats once a frame
    // The look after the last move of a burst, so its end place is never missed; then the
    // timer slows down until the next move.
    FZegar.start(FRuchWKlatce ? kOkresMs : kSpokojMs);
    FRuchWKlatce = false;
}

void SledzenieKursora::Powiadom() {
    // A receiver may let go meanwhile: walk a copy.
    const auto chetni = FChetni;
    for (const auto& [kto, odbiorca] : chetni)
        if (odbiorca) odbiorca(FPozycja);
}
