#pragma once
// The ruler's state, held once: its keys of Cfg.ini (UstawieniaLinijki), its appearance
// (UstawieniaWygladu) and what lives only while it runs (point A, whether the first
// activation has placed it). Every change goes through Ustaw, which keeps the value to its
// key's rule and announces it (Zmieniony, naming the key) only when the value changed; the
// window, its menu's marks and the additions follow those announcements. Loading and saving
// walk the key table, so a new key is loaded, announced and saved with no line here.
#include <QObject>
#include <QPoint>
#include <optional>
#include <span>
#include <type_traits>
#include <variant>

#include "ruler/core/StanLinijki.h"
#include "settings/Klucze.h"
#include "settings/SciezkaUstawien.h"
#include "settings/Ustawienia.h"

class ModelLinijki : public QObject {
    Q_OBJECT

public:
    // miejsce: the Cfg.ini loaded from and saved to; ekran: the primary display's size, for
    // the defaults and bounds that depend on it. Starts with the table's defaults.
    ModelLinijki(MiejsceUstawien miejsce, RozmiarEkranu ekran, QObject* parent = nullptr);

    const UstawieniaLinijki& Linijka() const { return FLinijka; }
    const UstawieniaWygladu& Wyglad() const { return FWyglad; }
    const MiejsceUstawien& Miejsce() const { return FMiejsce; }

    // One member of either owner: kept to its row's rule, then announced when it changed.
    // True when it changed. (A font height is kept as given: only its drawing is bounded.)
    template <typename T, typename V>
    bool Ustaw(WskaznikPola<T, V> pole, std::type_identity_t<V> wartosc);

    // The ruler's keys from the file, each through Ustaw (announced when it changed); and all
    // of them back as one whole (a refused write throws, nothing is written).
    void Wczytaj();
    void Zapisz() const;
    // The same for the appearance's keys.
    void WczytajWyglad();
    void ZapiszWyglad() const;
    // A whole appearance, each member through Ustaw.
    void UstawWyglad(const UstawieniaWygladu& wyglad);
    // The appearance's number fields as the painter counts with them (the settings dialog
    // applies only texts that read as numbers; one that does not draws as 0). The colours it
    // reads from the appearance itself; the number font is the window's to make (it needs a
    // screen).
    WygladLinijki WygladRysowany() const;

    // Each number field of the appearance beside the painter's field it feeds.
    struct PoleRysowane {
        WskaznikPola<UstawieniaWygladu, QString> Tekst;
        WskaznikPola<WygladLinijki, int> Rysowane;
    };
    static std::span<const PoleRysowane> PolaRysowane();

    // Point A of the readout, on the screen; announced by ZmienionyPunktA when it changed.
    const std::optional<QPoint>& PunktA() const { return FPunktA; }
    void UstawPunktA(std::optional<QPoint> punkt);
    // Whether the first activation has placed the window (not saved).
    bool Ustawiona() const { return FUstawiona; }
    void UstawUstawiona(bool ustawiona) { FUstawiona = ustawiona; }

signals:
    // A member changed; `klucz` is its row of klucz::Wszystkie.
    void Zmieniony(const KluczUstawien* klucz);
    void ZmienionyPunktA();

private:
    template <typename T>
    T& Wlasciciela();
    template <typename T>
    void UstawWszystkie(const T& nowe);

    MiejsceUstawien FMiejsce;
    RozmiarEkranu FEkran;
    UstawieniaLinijki FLinijka;
    UstawieniaWygladu FWyglad;
    std::optional<QPoint> FPunktA;
    bool FUstawiona = false;
};

template <typename T>
T& ModelLinijki::Wlasciciela() {
    if constexpr (std::is_same_v<T, UstawieniaLinijki>)
        return FLinijka;
    else
        return FWyglad;
}

template <typename T, typename V>
bool ModelLinijki::Ustaw(WskaznikPola<T, V> pole, std::type_identity_t<V> wartosc) {
    const KluczUstawien& k = klucz::Wiersz(pole);
    if constexpr (std::is_same_v<V, QString>) {
        const std::optional<QString> kept = WedlugReguly(k, wartosc);
        if (!kept) return false;  // an empty face keeps the one held
        wartosc = *kept;
    } else if constexpr (std::is_same_v<V, qint32>) {
        if (k.Zasada != Regula::WysokoscRysowana) wartosc = WedlugReguly(k, wartosc);
    }
    V& biezaca = Wlasciciela<T>().*pole;
    if (biezaca == wartosc) return false;
    biezaca = wartosc;
    emit Zmieniony(&k);
    return true;
}

template <typename T>
void ModelLinijki::UstawWszystkie(const T& nowe) {
    for (const KluczUstawien& k : klucz::Wszystkie)
        std::visit(
            [&](auto pole) {
                using P = decltype(pole);
                if constexpr (std::is_member_object_pointer_v<P>) {
                    if constexpr (std::is_same_v<P, bool T::*> || std::is_same_v<P, qint32 T::*> ||
                                  std::is_same_v<P, QString T::*>)
                        Ustaw(pole, nowe.*pole);
                }
            },
            k.Pole);
}
