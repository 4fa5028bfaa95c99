#pragma once
// TKonfig: the appearance settings dialog (tick spacings and lengths, number spacing, five
// colours, the number font's face and height). The ruler's appearance is its model's; the
// dialog edits a copy of it in a plain struct: Wczytaj fills the copy from Cfg.ini, Zastosuj
// hands it to the model (which the ruler follows), Zapisz writes it back, and "Anuluj" takes
// the model's again. The controls are a view of the copy, made when the dialog is first shown
// (a ruler's first frame must not wait for them) and filled from it then and whenever it is
// replaced ("Anuluj", "Domyślne"); what is typed reaches it when "OK" reads the controls back.
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "controls/PanelKoloru.h"
#include "platform/TColor.h"
#include "platform/Wyjatek.h"
#include "ruler/ModelLinijki.h"
#include "settings/Klucze.h"

class QColorDialog;
class QFrame;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace Ui {
class TKonfig;
}

// A field that converts but cannot be used (a spacing of 0).
class EBlednaWartosc : public Exception {
public:
    using Exception::Exception;
};

class TKonfig : public QDialog {
    Q_OBJECT

public:
    // model: the ruler's state, whose appearance the dialog applies and whose Cfg.ini it
    // loads and saves (it must outlive the dialog). Holds a copy of the model's appearance;
    // loads nothing and makes no controls yet.
    explicit TKonfig(ModelLinijki& model, QWidget* parent = nullptr);
    ~TKonfig() override;

    // Makes the controls, from the values held (once; the first showing does it).
    void Zbuduj();

    void FormCreate();  // Wczytaj, then Zastosuj; a bad field falls back to its default
    void Wczytaj();     // Cfg.ini into the values held
    void Zastosuj();    // all or nothing: checks every field before the model takes the copy
    void Zapisz();      // the values held into Cfg.ini, as one whole

    // The copy held, and the controls' values read back into it ("OK" does it).
    const UstawieniaWygladu& Wartosci() const { return FWartosci; }
    void CzytajWidok();

    // A field that cannot be applied: its place among the number fields, and why.
    struct BladPola {
        enum class Rodzaj { NieLiczba, Zero };
        int Pole;
        Rodzaj Przyczyna;
        QString Komunikat;
    };
    // Every bad field of the values, in the fields' order; throws nothing.
    static QList<BladPola> Bledy(const UstawieniaWygladu& wartosci);

    // A click on any colour panel: the colour dialog from the panel's colour.
    void KolorClick(TPanelKoloru* panel);
    void CzcionkaClick();
    void OKClick();
    void AnulujClick();
    void DomyslneClick();
    void PomocClick();

    // The controls by their names (made by Zbuduj).
    QGroupBox* GPodzialki = nullptr;
    QGroupBox* GLiczby = nullptr;
    QGroupBox* GTlo = nullptr;
    QLineEdit* Odleglosc1 = nullptr;
    QLineEdit* Odleglosc2 = nullptr;
    QLineEdit* Dlugosc1 = nullptr;
    QLineEdit* Dlugosc2 = nullptr;
    QLineEdit* OdlegloscLiczb = nullptr;
    TPanelKoloru* Kolor1 = nullptr;
    TPanelKoloru* Kolor2 = nullptr;
    TPanelKoloru* KolorLiczb = nullptr;
    TPanelKoloru* KolorTla = nullptr;
    TPanelKoloru* KolorRamki = nullptr;
    QToolButton* Czcionka = nullptr;
    QFrame* OzdobnyPanel = nullptr;
    QToolButton* OK = nullptr;
    QToolButton* Anuluj = nullptr;
    QToolButton* Domyslne = nullptr;
    QToolButton* Pomoc = nullptr;

    // The font dialog's font as far as it matters: face and height (old convention).
    const QString& CzcionkaName() const { return FWartosci.CzcionkaName; }
    int CzcionkaHeight() const { return FWartosci.CzcionkaHeight; }

    // The one colour dialog all five panels share (created at its first use), so the
    // custom colours defined in it stay for the run.
    QColorDialog* DialogKolor();

    // How the colour and font dialogs are run: the start value in, the confirmed choice
    // out (nothing when cancelled). Tests replace them to run headless.
    std::function<std::optional<QColor>(const QColor& start)> WybierzKolor;
    std::function<std::optional<QFont>(const QFont& start)> WybierzCzcionke;

    // The font the font dialog starts with: the held face (as the font it resolves to, where
    // it is an alias) at the held height. A choice equal to it changes nothing.
    QFont CzcionkaStartowa() const;

public slots:
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct PoleLiczby;
    struct PoleKoloru;
    static const PoleLiczby kLiczby[];
    std::vector<PoleKoloru> FKolory;  // the form's colour panels (made by Zbuduj)
    // Checks every field; throws the first bad one (a text that is no number before a
    // spacing of 0).
    void Sprawdz() const;
    void WypelnijWidok();  // the values held into the controls

    Ui::TKonfig* ui = nullptr;
    ModelLinijki& FModel;
    UstawieniaWygladu FWartosci;
    QColorDialog* FDialogKolor = nullptr;
    QLineEdit* FOstatniaEdycja = nullptr;  // the edit that gets the focus back
};

// The program's settings dialog; empty once it is gone (with the ruler, its parent).
extern QPointer<TKonfig> Konfig;
