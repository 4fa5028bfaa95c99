#pragma once
// TKonfig: the appearance settings dialog, and between its showings the holder of the
// ruler's appearance (tick spacings and lengths, number spacing, five colours, the number
// font's face and height). Its controls are the values: Wczytaj fills them from Cfg.ini,
// Zastosuj copies them into the ruler, Zapisz writes them back. The controls are made when
// the dialog is first shown (a ruler's first frame must not wait for them); until then the
// dialog holds the same values itself, and the controls start from them.
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

#include "controls/PanelKoloru.h"
#include "platform/TColor.h"
#include "platform/Wyjatek.h"
#include "ruler/core/StanLinijki.h"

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
    // settingsPath: the Cfg.ini the values are loaded from and saved to. Holds the designed
    // values; loads nothing and makes no controls yet.
    explicit TKonfig(QString settingsPath, QWidget* parent = nullptr);
    ~TKonfig() override;

    // Makes the controls, from the values held (once; the first showing does it).
    void Zbuduj();

    void FormCreate();  // Wczytaj, then Zastosuj; a bad field falls back to its default
    void Wczytaj();
    void Zastosuj();  // all or nothing: converts and checks every field before it applies
    void Zapisz();

    void Kolor1Click();
    void Kolor2Click();
    void KolorLiczbClick();
    void KolorTlaClick();
    void KolorRamkiClick();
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
    const QString& CzcionkaName() const { return FCzcionkaName; }
    int CzcionkaHeight() const { return FCzcionkaHeight; }

    // The one colour dialog all five panels share (created at its first use), so the
    // custom colours defined in it stay for the run.
    QColorDialog* DialogKolor();

    // How the colour and font dialogs are run: the start value in, the confirmed choice
    // out (nothing when cancelled). Tests replace them to run headless.
    std::function<std::optional<QColor>(const QColor& start)> WybierzKolor;
    std::function<std::optional<QFont>(const QFont& start)> WybierzCzcionke;

    // The font the font dialog starts with: the held face at the held height.
    QFont CzcionkaStartowa() const;

public slots:
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Pole;
    static const Pole kPola[];
    static constexpr int kLiczbaPol = 10;
    WygladLinijki Sprawdz() const;  // converts and checks every field; throws on the first bad one
    // One field's value: in its control once the controls exist, else held here.
    QString Tekst(int pole) const;
    void UstawTekst(int pole, const QString& text);
    TColor Kolor(int pole) const;
    void UstawKolor(int pole, TColor color);
    void KolorClick(TPanelKoloru* panel);
    void UstawDomyslne();

    Ui::TKonfig* ui = nullptr;
    QString FTeksty[kLiczbaPol];  // the values while there are no controls
    TColor FKolory[kLiczbaPol] = {};
    QString FSciezka;
    QString FCzcionkaName;
    int FCzcionkaHeight;
    QColorDialog* FDialogKolor = nullptr;
    QLineEdit* FOstatniaEdycja = nullptr;  // the edit that gets the focus back
};

extern TKonfig* Konfig;
