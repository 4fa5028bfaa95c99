#pragma once
// TGlowna: the ruler window. A thin widget over the rules in ruler/core and the ruler's state
// in its model (ModelLinijki): it paints from the model, follows its announcements (the
// menu's marks follow them by themselves), and turns window events into the handlers below.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/widgets/OpiekunOkna.h"
#include "platform/widgets/SledzenieKursora.h"
#include "ruler/ModelLinijki.h"
#include "ruler/core/Geometria.h"
#include "ruler/core/RysowanieLinijki.h"
#include "ruler/core/StanLinijki.h"
#include "settings/Klucze.h"
#include "settings/SciezkaUstawien.h"

class QAction;
class QDialog;
class QMenu;
class OknoLupy;
class Dodatki;

class TGlowna : public QWidget {
    Q_OBJECT

public:
    // miejsce: the Cfg.ini this ruler loads from and saves to (chosen at start-up).
    explicit TGlowna(MiejsceUstawien miejsce, QWidget* parent = nullptr);
    ~TGlowna() override;

    // Geometry: the only place that knows in which units the ruler is measured.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);  // through the size rule
    void SetClientHeight(int height);
    int Left() const;
    int Top() const;
    void SetLeft(int x);
    void SetTop(int y);
    void SetPosition(int x, int y);  // left and top in one move
    Rozmiar2D ClientSize() const { return {ClientWidth(), ClientHeight()}; }
    // The primary display's full size (not the work area).
    Rozmiar2D ScreenSize() const;

    // The ruler's state, held by its model; it changes through the model or the operations
    // below.
    ModelLinijki& Model() const { return *FModel; }
    // What the painter draws from: the model's fields with the appearance.
    StanLinijki Stan() const;
    bool Pozioma() const { return U().Pozioma; }
    bool Zablokowana() const { return U().Zablokuj; }

    // The one way each piece of the ruler's state changes. Each does its whole job: the
    // fields, the menu's marks, the size rule's minimum and the repaint, so no caller asks
    // for one after it.
    // Turns the ruler to that orientation (width := old height, then height := old width,
    // each through the size rule); nothing when it lies so already.
    void UstawKierunek(bool pozioma);
    // The scale sides.
    void UstawSkale(bool pierwsza, bool druga);
    // The lock, mirrored into the mark of "Zablokuj" (the picture does not change).
    void UstawBlokade(bool zablokowana);
    // How it looks is the model's appearance (ModelLinijki::UstawWyglad): the window repaints
    // when a member of it changes.

    // The additions under "Dodatki" (opacity, clicks through the body, the magnifier, the
    // pointer's readout) are objects of their own, made by Dodatki as their keys turn on; the
    // window hands them its events. Their keys as the model holds them, and the changes
    // through it (each addition follows):
    int Nieprzezroczystosc() const { return U().Nieprzezroczystosc; }  // per cent
    bool PrzenikanieKlikniec() const { return U().PrzenikanieKlikniec; }
    bool Lupa() const { return U().Lupa; }
    int PowiekszenieLupy() const { return U().PowiekszenieLupy; }
    bool OdczytKursora() const { return U().OdczytKursora; }
    // The stored number of the unit (JednostkaOdczytu), as the file has it.
    int JednostkaOdczytu() const { return U().JednostkaOdczytu; }
    bool PunktA() const { return FModel->PunktA().has_value(); }
    // Kept within the stored key's range.
    void UstawNieprzezroczystosc(int procent) {
        FModel->Ustaw(&UstawieniaLinijki::Nieprzezroczystosc, procent);
    }
    void UstawPrzenikanie(bool wlaczone) {
        FModel->Ustaw(&UstawieniaLinijki::PrzenikanieKlikniec, wlaczone);
    }
    void UstawLupe(bool wlaczona) { FModel->Ustaw(&UstawieniaLinijki::Lupa, wlaczona); }
    // The additions that exist now.
    Dodatki& Dodatkowe() const { return *FDodatki; }
    // The magnifier's window, while it exists (tests look into it).
    OknoLupy* Lupka() const;
    // The reading as it is shown and copied; empty while the readout is off.
    QString TekstOdczytu() const;
    // Where the pointer is followed, for everything that needs it.
    SledzenieKursora& Kursor() { return FKursor; }
    // Whether the first paint after a showing has come: the X server has the window in place.
    bool Namalowana() const { return !FPierwszeMalowanie; }
    void Odswiez();  // request a repaint

    // The number font (canvas font): the model's face and height, in the old convention.
    QString CanvasFontName() const { return FModel->Wyglad().CzcionkaName; }
    int CanvasFontHeight() const { return FModel->Wyglad().CzcionkaHeight; }
    QFont CanvasFont() const;

    // The context menu; its marks follow the model.
    // The context menu, made the first time it is needed (a ruler whose menu never opens
    // never pays for it), its marks then from the model.
    QMenu* Menu() const;
    QAction* Pozycja(const QString& itemName) const;  // any menu entry by its name

    // The dialogs the menu shows (they are created after the ruler).
    // Each is asked for when its menu entry is chosen, so a dialog may be made then.
    using Dialog = std::function<QDialog*()>;
    void UstawDialogi(Dialog konfig, Dialog rozmiar, Dialog info);

    const QString& PlikUstawien() const { return FMiejsce.Plik; }

    // Window handlers.
    void FormCreate();
    void FormActivate();
    void FormClose();  // saves; a refused write throws (the close is then abandoned)
    void FormResize();
    void FormMouseDown(Qt::MouseButton button, QPoint localPos);
    void FormDblClick();
    // True when a client point lies in the resize grip at the bottom-right corner.
    bool WMNCHitTest(QPoint localPos) const;
    // The resize grip, in client coordinates.
    QRect ObszarChwytu() const;

    // Menu handlers.
    void Pozioma1Click();
    void Pionowa1Click();
    void Pierwsza1Click(QAction* sender);
    void Zablokuj1Click();
    void Dogry1Click();
    void D1Click();
    void Lewo1Click();
    void Prawo1Click();
    void Grnej1Click();
    void Dolnej1Click();
    void Lewej1Click();
    void Prawej1Click();
    void Wpionie1Click();
    void Wpoziomie1Click();
    void Dorodka1Click();
    void Nowazmierka1Click();
    void Ustawdugo1Click();
    void Ustawienia1Click();
    void Oprogramie1Click();
    void Pomoc1Click();
    void Wyjcie1Click();

    // The ends of a session, where nobody can answer a box: ZapiszCicho saves the state as a
    // close does and writes a refusal to standard error; Zakoncz does that and closes the
    // ruler for good (a later close request ends it without saving again).
    void ZapiszCicho();
    void Zakoncz();
    bool Zakonczona() const { return FZakonczona; }

    // Shows the context menu at a global point (right click) or at the top-left corner.
    void PokazMenu(QPoint globalPos);

    // Counts repaint requests (tests check that a no-op command requests none).
    int LicznikOdswiezen() const { return FOdswiezenia; }

signals:
    // The ruler has saved its state and closed: the program ends.
    void Zamknieta();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const UstawieniaLinijki& U() const { return FModel->Linijka(); }
    // The orientation field and its marks alone, for the operations that set the size
    // themselves (loading, docking, the turn).
    void ZmienKierunek(bool pozioma);
    void UstawRozmiar(Rozmiar2D size);  // resize the window to an already ruled size
    void UstawOkno(const Okno& cel);    // place and size at once, with the minimum lifted meanwhile
    void WykonajUmieszczenie(Komenda komenda);
    void UstawMinimum();
    // The model's announcement, for what is the window's own (the appearance).
    void Zmieniony(const KluczUstawien* klucz);
    ModelLinijki* FModel;  // a child of the window
    mutable QMenu* FMenu = nullptr;

    // Mouse moves and resizes, which the ruler does itself (see GlownyMysz.cpp).
    enum class Chwyt { Brak, Przesuwanie, Rozciaganie };
    Chwyt FChwyt = Chwyt::Brak;
    QPoint FChwytStart;       // global pointer position at the press
    QPoint FChwytPozycja;     // window position at the press
    Rozmiar2D FChwytRozmiar;  // window size at the press

    MiejsceUstawien FMiejsce;
    Dialog FKonfig;
    Dialog FRozmiar;
    Dialog FInfo;
    int FOdswiezenia = 0;
    bool FZakonczona = false;         // the state is saved and the ruler closed
    bool FPierwszeMalowanie = false;  // the first paint after a showing is still to come
    // Where the window really is, and the changes of place and size it holds to.
    OpiekunOkna FOkno{this};

    SledzenieKursora FKursor;  // shared by the readout and the magnifier
    // The additions, made and put away as their keys change; a child of the window.
    Dodatki* FDodatki = nullptr;
};

extern TGlowna* Glowna;
