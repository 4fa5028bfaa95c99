#include "dialogs/Dlugosciowy.h"

#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>

#include "platform/Srodowisko.h"
#include "platform/TekstLiczba.h"
#include "platform/widgets/FiltrCyfr.h"
#include "platform/widgets/OknoDialogu.h"
#include "platform/widgets/RaportBledu.h"
#include "platform/widgets/SkalowanieUkladu.h"
#include "ruler/Glowny.h"
#include "ui_Dlugosciowy.h"

QPointer<TRozmiar> Rozmiar;

namespace {
// A click in the slider's channel beside the thumb moves it by the page step, whatever the
// desktop's style would do (some jump straight to the clicked place).
class KanalStronami : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Slider_AbsoluteSetButtons) return Qt::NoButton;
        if (hint == SH_Slider_PageSetButtons) return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
}  // namespace

TRozmiar::TRozmiar(TGlowna* linijka) : QDialog(linijka), FLinijka(linijka), ui(new Ui::TRozmiar) {
    ui->setupUi(this);
    // Closed by the window manager, the dialog cancels, as "Anuluj" and Escape do.
    UstawRamkeDialogu(this, false, [this] { AnulujClick(); });
    new FiltrCyfr(ui->Liczba, 4);
    auto* style = new KanalStronami;
    style->setParent(this);
    ui->Wybor->setStyle(style);
    FOstatni = ui->Liczba;

    // A scroll by mouse or keyboard always ends in WyborChange, moved or not; a position
    // set by the program raises it only when the position changed.
    connect(ui->Wybor, &QSlider::actionTriggered, this, [this](int) {
        FPrzewijanie = true;
        ui->Wybor->setValue(ui->Wybor->sliderPosition());
        FPrzewijanie = false;
        Bezpiecznie([this] { WyborChange(); });
    });
    connect(ui->Wybor, &QSlider::valueChanged, this, [this](int) {
        if (!FPrzewijanie) Bezpiecznie([this] { WyborChange(); });
    });
    connect(ui->Liczba, &QLineEdit::textChanged, this,
            [this](const QString&) { Bezpiecznie([this] { LiczbaChange(); }); });
    connect(ui->OK, &QPushButton::clicked, this, [this] { Bezpiecznie([this] { OKClick(); }); });
    connect(ui->Anuluj, &QPushButton::clicked, this,
            [this] { Bezpiecznie([this] { AnulujClick(); }); });
    connect(ui->Domyslna, &QPushButton::clicked, this,
            [this] { Bezpiecznie([this] { DomyslnaClick(); }); });
    // Designed at 96 dpi: the layout grows with the screen.
    SkalujUklad(this, SkalaUkladu());
}

TRozmiar::~TRozmiar() {
    delete ui;
}

QSlider* TRozmiar::Wybor() const {
    return ui->Wybor;
}
QLineEdit* TRozmiar::Liczba() const {
    return ui->Liczba;
}

void TRozmiar::UstawTekst(const QString& text) {
    // The same text again is no change: no event, and the caret and selection stay.
    if (ui->Liczba->text() != text) ui->Liczba->setText(text);
}

void TRozmiar::FormActivate() {
    ui->Wybor->setValue(FLinijka->Pozioma() ? FLinijka->ClientWidth() : FLinijka->ClientHeight());
    UstawTekst(IntToStr(ui->Wybor->value()));
}

void TRozmiar::WyborChange() {
    UstawTekst(IntToStr(ui->Wybor->value()));
}

void TRozmiar::LiczbaChange() {
    const QString text = ui->Liczba->text();
    if (text.isEmpty()) return;
    const int value = StrToInt(text);
    // Below the minimum the slider waits: 1234 is typed through 1, 12 and 123.
    if (value >= MinimalnaDlugosc) ui->Wybor->setValue(value);
}

void TRozmiar::OKClick() {
    if (FLinijka->Pozioma())
        FLinijka->SetClientWidth(ui->Wybor->value());
    else
        FLinijka->SetClientHeight(ui->Wybor->value());
    close();
}

void TRozmiar::AnulujClick() {
    close();
}

void TRozmiar::DomyslnaClick() {
    if (FLinijka->Pozioma())
        FLinijka->SetClientWidth(MinimalnaDlugosc);
    else
        FLinijka->SetClientHeight(MinimalnaDlugosc);
    close();
}

void TRozmiar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;  // the window system showing it again is no new showing
    FOstatni->setFocus(Qt::OtherFocusReason);
    Bezpiecznie([this] { FormActivate(); });
}

void TRozmiar::hideEvent(QHideEvent* event) {
    // The window's own record of its focus: by now the window may no longer be active.
    QWidget* focus = focusWidget();
    if (focus == ui->Wybor || focus == ui->Liczba) FOstatni = focus;
    QDialog::hideEvent(event);
}
