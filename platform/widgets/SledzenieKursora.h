#pragma once
// Follows the pointer anywhere on the screen without grabbing it (clicks still reach the
// windows under it) and tells everyone who wants it when the pointer has moved, at most once
// a frame at 60 Hz. Where the X server tells of the pointer's moves it looks after a move,
// and else only five times a second (for a pointer another program warps, which the server
// does not tell of), so a still pointer costs next to nothing; elsewhere it looks once a
// frame. While nobody wants it, no timer runs and nothing wakes the program.
#include <QPoint>
#include <QTimer>
#include <functional>
#include <map>

#include "platform/widgets/RuchWskaznika.h"

class SledzenieKursora {
public:
    using Odbiorca = std::function<void(QPoint global)>;

    SledzenieKursora();
    SledzenieKursora(const SledzenieKursora&) = delete;
    SledzenieKursora& operator=(const SledzenieKursora&) = delete;

    // `kto` (any address that stands for its owner: the readout, the magnifier...) wants to
    // be told of the pointer's moves; told at once of where it is now. Asking again replaces
    // its receiver.
    void Chce(const void* kto, Odbiorca odbiorca);
    // `kto` no longer wants it; the last one to leave stops the following.
    void Puszcza(const void* kto);

    // Whether it follows the pointer (someone wants it).
    bool Dziala() const { return !FChetni.empty(); }
    // Whether it looks only after the X server's word of a move (else once a frame).
    bool NaRuch() const { return FRuch.Wlaczony(); }
    // The pointer's last seen place on the screen.
    QPoint Pozycja() const { return FPozycja; }

    // The pointer seen by other means (a mouse event over one's own window): told at once
    // rather than at the next look.
    void Zglos(QPoint global);

private:
    void Sprawdz();
    void Ruszyl();
    void KoniecKlatki();
    void Powiadom();

    QTimer FZegar;  // the next look
    RuchWskaznika FRuch;
    bool FRuchWKlatce = false;  // a move was told since the frame's look
    std::map<const void*, Odbiorca> FChetni;
    QPoint FPozycja;
};
