#pragma once
// Follows the pointer anywhere on the screen without grabbing it (clicks still reach the
// windows under it): while someone wants it, it looks where the pointer is once a frame at
// 60 Hz and tells everyone who wants it when the pointer has moved. While nobody does, no
// timer runs and nothing wakes the program.
#include <QPoint>
#include <QTimer>
#include <functional>
#include <map>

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
    // `kto` no longer wants it; the last one to leave stops the timer.
    void Puszcza(const void* kto);

    bool Dziala() const { return FZegar.isActive(); }
    // The pointer's last seen place on the screen.
    QPoint Pozycja() const { return FPozycja; }

    // The pointer seen by other means (a mouse event over one's own window): told at once
    // rather than at the next look.
    void Zglos(QPoint global);

private:
    void Sprawdz();
    void Powiadom();

    QTimer FZegar;
    std::map<const void*, Odbiorca> FChetni;
    QPoint FPozycja;
};
