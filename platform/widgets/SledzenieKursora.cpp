#include "platform/widgets/SledzenieKursora.h"

#include <QCursor>

namespace {
// A frame at 60 Hz, rounded down so a move is never seen a frame late.
constexpr int kOkresMs = 16;
}  // namespace

SledzenieKursora::SledzenieKursora() {
    FZegar.setInterval(kOkresMs);
    // Precise: a coarse timer may slip by 5 %, and a look must come within the frame.
    FZegar.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FZegar, &QTimer::timeout, &FZegar, [this] { Sprawdz(); });
}

void SledzenieKursora::Chce(const void* kto, Odbiorca odbiorca) {
    FChetni[kto] = std::move(odbiorca);
    FPozycja = QCursor::pos();
    if (!FZegar.isActive()) FZegar.start();
    // Only the newcomer: the others know this place already, or will at the next look.
    if (const auto it = FChetni.find(kto); it != FChetni.end() && it->second) it->second(FPozycja);
}

void SledzenieKursora::Puszcza(const void* kto) {
    FChetni.erase(kto);
    if (FChetni.empty()) FZegar.stop();
}

void SledzenieKursora::Zglos(QPoint global) {
    if (FChetni.empty() || global == FPozycja) return;
    FPozycja = global;
    Powiadom();
}

void SledzenieKursora::Sprawdz() {
    Zglos(QCursor::pos());
}

void SledzenieKursora::Powiadom() {
    // A receiver may let go meanwhile: walk a copy.
    const auto chetni = FChetni;
    for (const auto& [kto, odbiorca] : chetni)
        if (odbiorca) odbiorca(FPozycja);
}
