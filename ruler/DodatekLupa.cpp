#include "ruler/DodatekLupa.h"

#include <QFontMetrics>

#include "platform/widgets/EkranX11.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/Glowny.h"
#include "ruler/OknoLupy.h"

DodatekLupa::DodatekLupa(TGlowna& okno, ModelLinijki& model) : FOkno(okno), FModel(model) {
    Pokaz();
}

DodatekLupa::~DodatekLupa() {
    if (!FOknoLupy) return;
    FOknoLupy->hide();
    // The window's own close that turned the magnifier off is still under way: the window
    // goes once that is over.
    if (FZamykana)
        FOknoLupy->deleteLater();
    else
        delete FOknoLupy;
}

bool DodatekLupa::Widoczna() const {
    return FOknoLupy && FOknoLupy->isVisible();
}

void DodatekLupa::Zdarzenie(Dodatek::Okno co, std::optional<QPoint> cel) {
    switch (co) {
        case Okno::Namalowana:
        case Okno::Przywrocona:  // back from a minimise: where the ruler is is known
            Pokaz();
            break;
        case Okno::Zmieniona:
            if (FOknoLupy) Pokaz();
            break;
        case Okno::Przesunieta:
            // A move of the program's own is told before the window manager has made it: the
            // place asked for is where the ruler goes. One the window manager reports has been
            // made.
            if (Widoczna()) Pokaz(cel);
            break;
        case Okno::Ukryta:
            if (FOknoLupy) FOknoLupy->hide();
            break;
        case Okno::Podniesiona:
            Podnies();
            break;
        case Okno::Pokazywana:
            break;
    }
}

void DodatekLupa::Zmieniony(const KluczUstawien* k) {
    if (k == &klucz::Wiersz(&UstawieniaLinijki::PowiekszenieLupy)) Pokaz();
}

void DodatekLupa::Pokaz(std::optional<QPoint> miejsce) {
    // Not before the ruler's first paint: until then the X server may not have it in place.
    const bool pokaz =
        FOkno.isVisible() && FOkno.Namalowana() && !FOkno.Zakonczona() && EkranCzytelny();
    if (!pokaz) {
        if (FOknoLupy) FOknoLupy->hide();
        return;
    }
    if (!FOknoLupy) {
        FOknoLupy = new OknoLupy(FOkno.Kursor());  // deleted with this, or with the program
        // The window manager's close (Alt+F4 on it) turns the magnifier off.
        connect(FOknoLupy, &OknoLupy::ZamknietePrzezMenedzera, this, [this] {
            FZamykana = true;
            ModelLinijki* m = &FModel;  // this addition ends within the change
            Bezpiecznie([m] { m->Ustaw(&UstawieniaLinijki::Lupa, false); });
        });
    }
    FOknoLupy->UstawPowiekszenie(FModel.Linijka().PowiekszenieLupy);
    // Beside the ruler, on the work area of the monitor holding most of it.
    const QPoint r = miejsce.value_or(QPoint(FOkno.Left(), FOkno.Top()));
    const Polozenie at =
        MiejsceLupy({{r.x(), r.y()}, FOkno.ClientSize()}, FModel.Linijka().Pozioma,
                    {FOknoLupy->width(), FOknoLupy->height()},
                    OpiekunOkna::ObszarEkranu(QRect(r, FOkno.size())), PasySkali());
    FOknoLupy->move(at.X, at.Y);
    if (!FOknoLupy->isVisible()) FOknoLupy->show();
    // Above the ruler, which a window manager may have stacked over it (openbox puts a window
    // shown without the focus below the focused one) or raised since.
    FOknoLupy->raise();
}

void DodatekLupa::Podnies() {
    // A window manager raises a window that is clicked or activated (openbox before the
    // program hears of the press): the magnifier goes back above the ruler.
    if (Widoczna()) FOknoLupy->raise();
}

std::vector<PasSkali> DodatekLupa::PasySkali() const {
    const StanLinijki stan = FOkno.Stan();
    const int grubosc = stan.Linijka.Pozioma ? FOkno.ClientHeight() : FOkno.ClientWidth();
    const int kreski = std::clamp(std::max(stan.FDlugosc1, stan.FDlugosc2), 0, grubosc);
    std::vector<PasSkali> pasy;
    if (stan.Linijka.PierwszaSkala) pasy.push_back({0, kreski});
    if (stan.Linijka.DrugaSkala) pasy.push_back({grubosc - kreski, grubosc});
    // The numbers' cells along the middle, with a pixel to spare on either side.
    const int wysokosc = QFontMetrics(FOkno.CanvasFont()).height();
    const int srodek = grubosc / 2;
    pasy.push_back({srodek - wysokosc / 2 - 1, srodek + (wysokosc + 1) / 2 + 1});
    return pasy;
}
