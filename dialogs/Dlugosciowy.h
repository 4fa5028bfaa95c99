#pragma once
// TRozmiar: the length dialog. A slider and a number field kept in step set the ruler's
// length to an exact number of pixels between 250 and 3000.
#include <QDialog>
#include <QPointer>

class QLineEdit;
class QSlider;
class QWidget;
class TGlowna;

namespace Ui {
class TRozmiar;
}

class TRozmiar : public QDialog {
    Q_OBJECT

public:
    // linijka: the ruler whose length it sets, also the dialog's parent.
    explicit TRozmiar(TGlowna* linijka);
    ~TRozmiar() override;

    void FormActivate();
    void WyborChange();
    void LiczbaChange();
    void OKClick();
    void AnulujClick();
    void DomyslnaClick();

    QSlider* Wybor() const;
    QLineEdit* Liczba() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void UstawTekst(const QString& text);

    TGlowna* FLinijka;
    Ui::TRozmiar* ui;
    bool FPrzewijanie = false;    // a scroll notification is storing the slider's position
    QWidget* FOstatni = nullptr;  // which of the field and the slider had the focus last
};

// The program's length dialog, once the menu has asked for it; empty once it is gone.
extern QPointer<TRozmiar> Rozmiar;
