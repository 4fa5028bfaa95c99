#pragma once
// A window's place and size as plain structs, and the guard that holds a window to the
// geometry it asked the window system for. Plain arithmetic: the screen is always passed in.
#include <QtGlobal>
#include <span>

struct Rozmiar2D {
    int W = 0;
    int H = 0;
    friend bool operator==(const Rozmiar2D&, const Rozmiar2D&) = default;
};

struct Polozenie {
    int X = 0;  // left
    int Y = 0;  // top
    friend bool operator==(const Polozenie&, const Polozenie&) = default;
};

// One screen of the desktop (or its work area): its top-left corner and size.
struct Ekran {
    Polozenie Pozycja;
    Rozmiar2D Rozmiar;
};

// A window's place and size on the screen.
struct Okno {
    Polozenie Pozycja;
    Rozmiar2D Rozmiar;
    friend bool operator==(const Okno&, const Okno&) = default;
};

// Which of the screens holds the largest part of the window: its index, the first of equal
// ones; -1 when none holds any of it.
int EkranNajwiekszejCzesci(std::span<const Ekran> ekrany, const Okno& okno);

// Whether changing the size from `before` to `after` with the top-left corner kept at `at`
// grows the window past the right or bottom edge of the screen area it lies in. Asked that
// way, some window managers (openbox) take the change for a resize from the top-left corner
// and push the window back onto the screen.
bool RosniePozaEkran(Polozenie at, Rozmiar2D before, Rozmiar2D after, const Ekran& area);

// For a moment after a window asks the window system for a new place or size, what the
// window system reports may not be the answer: a window manager can still send a notice of
// the old geometry (one it wrote before the request), or push the window back onto the
// screen. The guard holds to what was asked for, until the user takes over (the pointer
// moves away from where it was) or a few corrections have been spent.
class StrazGeometrii {
public:
    enum class Krok {
        Nic,      // where it was asked to be, or the guard is off
        Przywroc  // ask for the target again
    };

    void Uzbroj(Okno cel, Polozenie kursor, int poprawki = 3);
    void Rozbroj() { FUzbrojona = false; }
    bool Uzbrojona() const { return FUzbrojona; }
    const Okno& Cel() const { return FCel; }

    // A size reported meanwhile that is not the target is a late notice, not a new size.
    bool Nieaktualny(Rozmiar2D reported) const { return FUzbrojona && reported != FCel.Rozmiar; }

    // One look at where the window really is and where the pointer is.
    Krok Sprawdz(const Okno& rzeczywiste, Polozenie kursor);

private:
    bool FUzbrojona = false;
    Okno FCel;
    Polozenie FKursor;
    int FPoprawki = 0;
};
