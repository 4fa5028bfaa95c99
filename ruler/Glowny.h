#pragma once
// TGlowna: the ruler window. A thin widget over the rules in ruler/core: it keeps the
// ruler's fields, its menu marks and its canvas font, and turns window events into
// the handlers below.
#include <QDeadlineTimer>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ruler/core/Geometria.h"
#include "ruler/core/StanLinijki.h"

class QAction;
class QDialog;
class QMenu;

class TGlowna : public QWidget, public StanLinijki {
    Q_OBJECT

public:
    // settingsPath: the Cfg.ini this ruler loads from and saves to.
    explicit TGlowna(QString settingsPath, QWidget* parent = nullptr);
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
    // The work area of the screen holding a point (the primary one when none does).
    Ekran ObszarEkranu(QPoint at) const;

    // The one way each piece of the ruler's state changes; each keeps the fields, the menu's
    // marks and the size rule's minimum in step.
    // The orientation; the caller then sets the size (a turn, docking, loading), which also
    // gives the window its new minimum.
    void UstawKierunek(bool pozioma);
    // The scale sides, and a repaint.
    void UstawSkale(bool pierwsza, bool druga);
    // The lock: only the mark of "Zablokuj" holds it.
    void UstawBlokade(bool zablokowana);
    bool Zablokowana() const;
    // How it looks, with the number font's face and height (old convention); whoever
    // applies it asks for the repaint.
    void UstawWyglad(const WygladLinijki& wyglad, const QString& fontFace, int fontHeight);

    // The number font (canvas font): face and height in the old convention.
    QString CanvasFontName() const { return FCanvasFontName; }
    int CanvasFontHeight() const { return FCanvasFontHeight; }
    QFont CanvasFont() const;

    // The context menu and its check-mark entries, which hold part of the state.
    QMenu* Menu = nullptr;
    QAction* Pozioma1 = nullptr;
    QAction* Pionowa1 = nullptr;
    QAction* Pierwsza1 = nullptr;
    QAction* Druga1 = nullptr;
    QAction* Obydwie1 = nullptr;
    QAction* Zablokuj1 = nullptr;
    QAction* Pozycja(const QString& itemName) const;  // any menu entry by its name

    // The dialogs the menu shows (they are created after the ruler).
    // Each is asked for when its menu entry is chosen, so a dialog may be made then.
    using Dialog = std::function<QDialog*()>;
    void UstawDialogi(Dialog konfig, Dialog rozmiar, Dialog info);

    const QString& PlikUstawien() const { return FSciezka; }
    void Odswiez();  // request a repaint

    // Window handlers.
    void FormCreate();
    void FormActivate();
    void FormClose();  // saves; a refused write throws (the close is then abandoned)
    void FormResize();
    void FormMouseDown(Qt::MouseButton button, QPoint localPos);
    void FormDblClick();
    // True when a client point lies in the resize grip at the bottom-right corner.
    bool WMNCHitTest(QPoint localPos) const;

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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Obroc();                       // the turn shared by double click and the two menu entries
    void UstawRozmiar(Rozmiar2D size);  // resize the window to an already ruled size
    void UstawOkno(const Okno& cel);    // place and size at once, held to by the guard
    void UstawGeometrie(const Okno& cel);
    void SprawdzGeometrie();  // the guard's look at the X server
    QPoint Miejsce() const;
    static Polozenie Kursor();
    void WykonajUmieszczenie(Komenda komenda);
    void UstawMinimum();

    // Mouse moves and resizes, which the ruler does itself (see GlownyMysz.cpp).
    enum class Chwyt { Brak, Przesuwanie, Rozciaganie };
    Chwyt FChwyt = Chwyt::Brak;
    QPoint FChwytStart;       // global pointer position at the press
    QPoint FChwytPozycja;     // window position at the press
    Rozmiar2D FChwytRozmiar;  // window size at the press

    QString FSciezka;
    QString FCanvasFontName;
    int FCanvasFontHeight = 0;
    Dialog FKonfig;
    Dialog FRozmiar;
    Dialog FInfo;
    int FOdswiezenia = 0;
    bool FZakonczona = false;  // the state is saved and the ruler closed
    // After a change of size the ruler asked for: what it holds to for a moment.
    StrazGeometrii FStraz;
    QDeadlineTimer FStrazDo;
    QTimer FStrazZegar;
};

extern TGlowna* Glowna;
