#include "dialogs/Informacyjny.h"

#include <QPushButton>
#include <QShowEvent>

#include "controls/RUrllabel.h"
#include "platform/Srodowisko.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/OknoDialogu.h"
#include "platform/widgets/RaportBledu.h"
#include "platform/widgets/SkalowanieUkladu.h"
#include "ui_Informacyjny.h"

QPointer<TInfo> Info;

TInfo::TInfo(QWidget* parent) : QDialog(parent), ui(new Ui::TInfo) {
    ui->setupUi(this);
    // The window manager's close acknowledges the box, as its only button does.
    UstawRamkeDialogu(this, false, [this] { OKClick(); });
    ui->Nazwa->setFont(CzcionkaZWysokosci(QStringLiteral("MS Sans Serif"), -19));
    // The addresses a packager sets at configuration (ZMIERKA_MAIL, ZMIERKA_WWW).
    ui->Mail->setURL(QString::fromUtf8(ZMIERKA_MAIL));
    ui->RUrllabel1->setURL(QString::fromUtf8(ZMIERKA_WWW));
    // The labels size themselves to their text, as the layout's labels always did; the
    // substitute face is not exactly as wide as the designed one.
    for (QLabel* label : {ui->Nazwa, ui->Ver, ui->Copyrights, static_cast<QLabel*>(ui->Mail),
                          static_cast<QLabel*>(ui->RUrllabel1)})
        label->adjustSize();
    connect(ui->OK, &QPushButton::clicked, this, [this] { Bezpiecznie([this] { OKClick(); }); });
    // Designed at 96 dpi: the layout grows with the screen.
    SkalujUklad(this, SkalaUkladu());
}

TInfo::~TInfo() {
    delete ui;
}

TRUrllabel* TInfo::Mail() const {
    return ui->Mail;
}
TRUrllabel* TInfo::RUrllabel1() const {
    return ui->RUrllabel1;
}

void TInfo::OKClick() {
    close();
}
