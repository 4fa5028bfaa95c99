#include "dialogs/Konfiguracyjny.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <iterator>

#include "platform/Powloka.h"
#include "platform/Srodowisko.h"
#include "platform/TekstLiczba.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/FiltrCyfr.h"
#include "platform/widgets/OknoDialogu.h"
#include "platform/widgets/RaportBledu.h"
#include "platform/widgets/SkalowanieUkladu.h"
#include "ruler/Glowny.h"
#include "settings/IniFile.h"
#include "settings/Klucze.h"
#include "ui_Konfiguracyjny.h"

TKonfig* Konfig = nullptr;

namespace {

const QString kSekcja = QString::fromLatin1(SekcjaCfg);
QString Nazwa(const KluczUstawien& k) {
    return QString::fromLatin1(k.Nazwa);
}
QString Domyslny(const KluczUstawien& k) {
    return QString::fromLatin1(k.Tekst);
}

// What the typing limit allows in each edit.
constexpr int kLimitZnakow = 3;
// The old font record held at most 31 characters of a face name.
constexpr int kDlugoscNazwyCzcionki = 31;

// A spacing of 0 would divide the ruler's length: refused, naming the field as the dialog
// labels it.
QString KomunikatZera(const char* podpis) {
    return QStringLiteral("%1 nie może być równa 0").arg(QString::fromUtf8(podpis));
}

QString PrzytnijNazwe(const QString& face) {
    return face.left(kDlugoscNazwyCzcionki);
}

}  // namespace

// --- the dialog -----------------------------------------------------------------------------

// The dialog's values, in the order they are read, applied and saved (a refused write
// stops at its key): each number field or colour panel, named as its Cfg.ini key, with the
// key (and its default), the ruler's field it feeds, and for a spacing, which must not be
// 0, the field's name as the dialog labels it. The number font's face and height follow
// the table.
struct TKonfig::Pole {
    const KluczUstawien* Klucz;
    QLineEdit* TKonfig::*Edycja;    // a number field...
    TPanelKoloru* TKonfig::*Panel;  // ...or a colour panel
    void (TKonfig::*Klik)();        // the panel's click handler
    int WygladLinijki::*Wartosc;    // the ruler's field
    const char* Odstep;             // a spacing: its label; else nullptr
};

// clang-format off
const TKonfig::Pole TKonfig::kPola[] = {
    {&klucz::Odleglosc1,     &TKonfig::Odleglosc1,     nullptr, nullptr, &WygladLinijki::FOdleglosc1,
     "Odległość między działkami (Pierwsza)"},
    {&klucz::Odleglosc2,     &TKonfig::Odleglosc2,     nullptr, nullptr, &WygladLinijki::FOdleglosc2,
     "Odległość między działkami (Druga)"},
    {&klucz::Dlugosc1,       &TKonfig::Dlugosc1,       nullptr, nullptr, &WygladLinijki::FDlugosc1, nullptr},
    {&klucz::Dlugosc2,       &TKonfig::Dlugosc2,       nullptr, nullptr, &WygladLinijki::FDlugosc2, nullptr},
    {&klucz::OdlegloscLiczb, &TKonfig::OdlegloscLiczb, nullptr, nullptr, &WygladLinijki::FOdlegloscLiczb,
     "Odległość między liczbami"},
    {&klucz::Kolor1,     nullptr, &TKonfig::Kolor1,     &TKonfig::Kolor1Click,     &WygladLinijki::FKolor1, nullptr},
    {&klucz::Kolor2,     nullptr, &TKonfig::Kolor2,     &TKonfig::Kolor2Click,     &WygladLinijki::FKolor2, nullptr},
    {&klucz::KolorLiczb, nullptr, &TKonfig::KolorLiczb, &TKonfig::KolorLiczbClick, &WygladLinijki::FKolorLiczb, nullptr},
    {&klucz::KolorTla,   nullptr, &TKonfig::KolorTla,   &TKonfig::KolorTlaClick,   &WygladLinijki::FKolorTla, nullptr},
    {&klucz::KolorRamki, nullptr, &TKonfig::KolorRamki, &TKonfig::KolorRamkiClick, &WygladLinijki::FKolorRamki, nullptr},
};
// clang-format on

TKonfig::TKonfig(QString settingsPath, QWidget* parent)
    : QDialog(parent),
      FSciezka(std::move(settingsPath)),
      FCzcionkaName(Domyslny(klucz::CzcionkaName)),
      FCzcionkaHeight(klucz::CzcionkaHeight.Liczba) {
    static_assert(std::size(kPola) == kLiczbaPol);
    // The designed values, until the file is read.
    for (int i = 0; i < kLiczbaPol; ++i) {
        FTeksty[i] = kPola[i].Edycja ? Domyslny(*kPola[i].Klucz) : QString();
        FKolory[i] = kPola[i].Panel ? kPola[i].Klucz->Liczba : 0;
    }

    WybierzKolor = [this](const QColor& start) -> std::optional<QColor> {
        QColorDialog* d = DialogKolor();
        d->setCurrentColor(start);
        if (d->exec() != QDialog::Accepted) return std::nullopt;
        return d->selectedColor();
    };
    WybierzCzcionke = [this](const QFont& start) -> std::optional<QFont> {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, start, this);
        if (!ok) return std::nullopt;
        return chosen;
    };
}

void TKonfig::Zbuduj() {
    if (ui) return;
    // The values held so far go into the controls, which hold them from now on.
    QString teksty[kLiczbaPol];
    TColor kolory[kLiczbaPol];
    for (int i = 0; i < kLiczbaPol; ++i) {
        teksty[i] = Tekst(i);
        kolory[i] = Kolor(i);
    }

    ui = new Ui::TKonfig;
    ui->setupUi(this);
    // Closed by the window manager (its caption button, Alt+F4), the dialog cancels: the
    // typed text must not wait in the fields for the next "OK".
    UstawRamkeDialogu(this, true, [this] { AnulujClick(); });
    QPalette pal = palette();
    pal.setColor(QPalette::Window, KolorRGB(clBtnFace));
    setPalette(pal);
    setAutoFillBackground(true);

    GPodzialki = ui->GPodzialki;
    GLiczby = ui->GLiczby;
    GTlo = ui->GTlo;
    Czcionka = ui->Czcionka;
    OzdobnyPanel = ui->OzdobnyPanel;
    OK = ui->OK;
    Anuluj = ui->Anuluj;
    Domyslne = ui->Domyslne;
    Pomoc = ui->Pomoc;

    // The labels size themselves to their captions (the column labels and the word-wrapped
    // "Kolor ramki" keep their designed boxes).
    for (QLabel* l : {ui->LPierwsza, ui->LDruga, ui->LOdleglosc1, ui->LDlugosc1, ui->LKolor1,
                      ui->LOdleglosc2, ui->LCzcionka1, ui->LKolor2, ui->LKolorTla})
        l->adjustSize();

    const auto polacz = [this](auto* sender, auto signal, void (TKonfig::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { Bezpiecznie([&] { (this->*handler)(); }); });
    };
    // The fields and panels carry their keys' names.
    for (int i = 0; i < kLiczbaPol; ++i) {
        const Pole& p = kPola[i];
        const QString name = QString::fromLatin1(p.Klucz->Nazwa);
        if (p.Edycja) {
            QLineEdit* edit = findChild<QLineEdit*>(name);
            this->*p.Edycja = edit;
            new FiltrCyfr(edit, kLimitZnakow);
            edit->setText(teksty[i]);
        } else {
            TPanelKoloru* panel = findChild<TPanelKoloru*>(name);
            this->*p.Panel = panel;
            polacz(panel, &TPanelKoloru::Klik, p.Klik);
            panel->setKolor(kolory[i]);
        }
    }
    FOstatniaEdycja = Odleglosc1;

    polacz(Czcionka, &QToolButton::clicked, &TKonfig::CzcionkaClick);
    polacz(OK, &QToolButton::clicked, &TKonfig::OKClick);
    polacz(Anuluj, &QToolButton::clicked, &TKonfig::AnulujClick);
    polacz(Domyslne, &QToolButton::clicked, &TKonfig::DomyslneClick);
    polacz(Pomoc, &QToolButton::clicked, &TKonfig::PomocClick);

    // Designed at 96 dpi: the layout grows with the screen.
    SkalujUklad(this, SkalaUkladu());
}

QString TKonfig::Tekst(int pole) const {
    return ui ? (this->*kPola[pole].Edycja)->text() : FTeksty[pole];
}

void TKonfig::UstawTekst(int pole, const QString& text) {
    if (ui)
        (this->*kPola[pole].Edycja)->setText(text);
    else
        FTeksty[pole] = text;
}

TColor TKonfig::Kolor(int pole) const {
    return ui ? (this->*kPola[pole].Panel)->kolor() : FKolory[pole];
}

void TKonfig::UstawKolor(int pole, TColor color) {
    if (ui)
        (this->*kPola[pole].Panel)->setKolor(color);
    else
        FKolory[pole] = color;
}

void TKonfig::setVisible(bool visible) {
    if (visible) Zbuduj();
    QDialog::setVisible(visible);
}

TKonfig::~TKonfig() {
    if (Konfig == this) Konfig = nullptr;
    delete ui;
}

QColorDialog* TKonfig::DialogKolor() {
    if (!FDialogKolor) {
        FDialogKolor = new QColorDialog(this);
        // Qt's own dialog: a desktop's native one would keep the custom colours in its
        // own settings.
        FDialogKolor->setOption(QColorDialog::DontUseNativeDialog, true);
    }
    return FDialogKolor;
}

// --- load, apply, save --------------------------------------------------------------------

void TKonfig::Wczytaj() {
    const TIniFile ini(FSciezka);
    for (int i = 0; i < kLiczbaPol; ++i) {
        const KluczUstawien& k = *kPola[i].Klucz;
        if (kPola[i].Edycja)
            UstawTekst(i, ini.ReadString(kSekcja, Nazwa(k), Domyslny(k)));
        else
            UstawKolor(i, ini.ReadInteger(kSekcja, Nazwa(k), k.Liczba));
    }
    // An empty face name leaves the face as it was.
    const QString face =
        ini.ReadString(kSekcja, Nazwa(klucz::CzcionkaName), Domyslny(klucz::CzcionkaName));
    if (!face.isEmpty()) FCzcionkaName = PrzytnijNazwe(face);
    FCzcionkaHeight =
        ini.ReadInteger(kSekcja, Nazwa(klucz::CzcionkaHeight), klucz::CzcionkaHeight.Liczba);
}

WygladLinijki TKonfig::Sprawdz() const {
    WygladLinijki w;
    // The numbers in the table's order: the first that fails is the one reported.
    for (int i = 0; i < kLiczbaPol; ++i)
        if (kPola[i].Edycja) w.*kPola[i].Wartosc = StrToInt(Tekst(i));
    for (int i = 0; i < kLiczbaPol; ++i) {
        const Pole& p = kPola[i];
        if (p.Edycja && p.Odstep && w.*p.Wartosc == 0)
            throw EBlednaWartosc(KomunikatZera(p.Odstep));
        if (p.Panel) w.*p.Wartosc = Kolor(i);
    }
    return w;
}

void TKonfig::Zastosuj() {
    // Everything is converted and checked first: a bad field leaves the ruler as it was.
    Glowna->UstawWyglad(Sprawdz(), FCzcionkaName, FCzcionkaHeight);
}

void TKonfig::Zapisz() {
    TIniFile ini(FSciezka);
    TIniFile::Transakcja zapis(ini);  // the twelve keys reach the file together, or none
    for (int i = 0; i < kLiczbaPol; ++i) {
        const QString key = Nazwa(*kPola[i].Klucz);
        if (kPola[i].Edycja)
            ini.WriteString(kSekcja, key, Tekst(i));  // as typed
        else
            ini.WriteInteger(kSekcja, key, Kolor(i));
    }
    ini.WriteString(kSekcja, Nazwa(klucz::CzcionkaName), FCzcionkaName);
    ini.WriteInteger(kSekcja, Nazwa(klucz::CzcionkaHeight), FCzcionkaHeight);
    zapis.Zatwierdz();
}

void TKonfig::FormCreate() {
    Wczytaj();
    // A field of Cfg.ini that cannot be used (edited by hand) must not leave the ruler
    // half-drawn: that field alone takes its default, and the user hears of it once.
    // The file stays as it is until the user confirms the dialog.
    QStringList bledy;
    for (int i = 0; i < kLiczbaPol; ++i) {
        const Pole& p = kPola[i];
        if (!p.Edycja) continue;
        QString blad;
        try {
            if (StrToInt(Tekst(i)) == 0 && p.Odstep) blad = KomunikatZera(p.Odstep);
        } catch (const EConvertError& e) {
            blad = e.Message();
        }
        if (blad.isEmpty()) continue;
        bledy.append(TekstKomunikatu(blad));
        UstawTekst(i, Domyslny(*p.Klucz));
    }
    Zastosuj();
    if (!bledy.isEmpty()) ZglosBlad(bledy.join(u'\n'));
}

// --- colours and font ---------------------------------------------------------------------

void TKonfig::KolorClick(TPanelKoloru* panel) {
    if (const std::optional<QColor> chosen = WybierzKolor(KolorRGB(panel->kolor())))
        panel->setKolor(ColorFromRGB(*chosen));
}

void TKonfig::Kolor1Click() {
    KolorClick(Kolor1);
}
void TKonfig::Kolor2Click() {
    KolorClick(Kolor2);
}
void TKonfig::KolorLiczbClick() {
    KolorClick(KolorLiczb);
}
void TKonfig::KolorTlaClick() {
    KolorClick(KolorTla);
}
void TKonfig::KolorRamkiClick() {
    KolorClick(KolorRamki);
}

QFont TKonfig::CzcionkaStartowa() const {
    QFont font(FCzcionkaName);
    const qreal pt = PunktyZWysokosci(FCzcionkaName, FCzcionkaHeight, logicalDpiY());
    if (pt > 0) font.setPointSizeF(pt);
    return font;
}

void TKonfig::CzcionkaClick() {
    const std::optional<QFont> chosen = WybierzCzcionke(CzcionkaStartowa());
    if (!chosen) return;
    // Face and height only: style, colour and effects never reach the ruler or the file.
    const QString face = PrzytnijNazwe(chosen->family());
    if (!face.isEmpty()) FCzcionkaName = face;
    if (chosen->pointSizeF() > 0)
        FCzcionkaHeight = WysokoscZPunktow(chosen->pointSizeF(), logicalDpiY());
    else if (chosen->pixelSize() > 0)
        FCzcionkaHeight = -chosen->pixelSize();
}

// --- buttons ------------------------------------------------------------------------------

void TKonfig::OKClick() {
    // A field that would fail at the next start never reaches the file.
    Sprawdz();
    Zapisz();
    Zastosuj();
    Glowna->Odswiez();
    accept();
}

void TKonfig::AnulujClick() {
    Wczytaj();
    reject();
}

void TKonfig::UstawDomyslne() {
    for (int i = 0; i < kLiczbaPol; ++i) {
        if (kPola[i].Edycja)
            UstawTekst(i, Domyslny(*kPola[i].Klucz));
        else
            UstawKolor(i, kPola[i].Klucz->Liczba);
    }
    FCzcionkaName = Domyslny(klucz::CzcionkaName);
    FCzcionkaHeight = klucz::CzcionkaHeight.Liczba;
}

void TKonfig::DomyslneClick() {
    UstawDomyslne();
    Sprawdz();
    Zapisz();
    Zastosuj();
    Glowna->Odswiez();
    accept();
}

void TKonfig::PomocClick() {
    OtworzPomoc();
}

// --- keys -------------------------------------------------------------------------------

void TKonfig::keyPressEvent(QKeyEvent* event) {
    // No default and no cancel key: only the buttons close the dialog.
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

// --- window -------------------------------------------------------------------------------

void TKonfig::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (FOstatniaEdycja) FOstatniaEdycja->setFocus(Qt::OtherFocusReason);
}

void TKonfig::hideEvent(QHideEvent* event) {
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) FOstatniaEdycja = edit;
    QDialog::hideEvent(event);
}
