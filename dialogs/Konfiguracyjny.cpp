#include "dialogs/Konfiguracyjny.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QToolButton>
#include <algorithm>

#include "platform/Powloka.h"
#include "platform/TekstLiczba.h"
#include "platform/WysokoscCzcionki.h"
#include "platform/widgets/FiltrCyfr.h"
#include "platform/widgets/OknoDialogu.h"
#include "platform/widgets/OknoX11.h"
#include "platform/widgets/RaportBledu.h"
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

// The fields that divide the ruler's length: a spacing of 0 must never reach the drawing.
// Named as the dialog labels them.
QString NazwaOdstepu(const char* klucz) {
    const QString k = QString::fromLatin1(klucz);
    if (k == Nazwa(klucz::Odleglosc1))
        return QStringLiteral("Odległość między działkami (Pierwsza)");
    if (k == Nazwa(klucz::Odleglosc2)) return QStringLiteral("Odległość między działkami (Druga)");
    return QStringLiteral("Odległość między liczbami");
}

QString KomunikatZera(const char* klucz) {
    return QStringLiteral("%1 nie może być równa 0").arg(NazwaOdstepu(klucz));
}

QString PrzytnijNazwe(const QString& face) {
    return face.left(kDlugoscNazwyCzcionki);
}

}  // namespace

// --- colour panel ---------------------------------------------------------------------------

TPanelKoloru::TPanelKoloru(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
}

void TPanelKoloru::setKolor(int color) {
    if (FKolor == color) return;
    FKolor = color;
    update();
}

void TPanelKoloru::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, KolorRGB(FKolor));
    // Raised outer bevel, lowered inner bevel, each one pixel wide.
    qDrawShadePanel(&p, r, palette(), false, 1);
    qDrawShadePanel(&p, r.adjusted(1, 1, -1, -1), palette(), true, 1);
    p.setPen(KolorRGB(clWindowText));
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter, text());
}

void TPanelKoloru::mousePressEvent(QMouseEvent* event) {
    FWcisniety = event->button() == Qt::LeftButton;
    event->accept();
}

void TPanelKoloru::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release over the panel, as with a button.
    const bool klik = FWcisniety && event->button() == Qt::LeftButton &&
                      rect().contains(event->position().toPoint());
    FWcisniety = false;
    event->accept();
    if (klik) emit Klik();
}

// --- the dialog -----------------------------------------------------------------------------

// The five numbers as Zastosuj gives them to the ruler.
struct TKonfig::Wartosci {
    int Odleglosc1, Odleglosc2, Dlugosc1, Dlugosc2, OdlegloscLiczb;
};

TKonfig::TKonfig(QString settingsPath, QWidget* parent)
    : QDialog(parent),
      ui(new Ui::TKonfig),
      FSciezka(std::move(settingsPath)),
      FCzcionkaName(Domyslny(klucz::CzcionkaName)),
      FCzcionkaHeight(klucz::CzcionkaHeight.Liczba) {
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
    Odleglosc1 = ui->Odleglosc1;
    Odleglosc2 = ui->Odleglosc2;
    Dlugosc1 = ui->Dlugosc1;
    Dlugosc2 = ui->Dlugosc2;
    OdlegloscLiczb = ui->OdlegloscLiczb;
    Kolor1 = ui->Kolor1;
    Kolor2 = ui->Kolor2;
    KolorLiczb = ui->KolorLiczb;
    KolorTla = ui->KolorTla;
    KolorRamki = ui->KolorRamki;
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

    for (QLineEdit* e : {Odleglosc1, Odleglosc2, Dlugosc1, Dlugosc2, OdlegloscLiczb})
        new FiltrCyfr(e, kLimitZnakow);
    FOstatniaEdycja = Odleglosc1;

    const auto polacz = [this](auto* sender, auto signal, void (TKonfig::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { Bezpiecznie([&] { (this->*handler)(); }); });
    };
    polacz(Kolor1, &TPanelKoloru::Klik, &TKonfig::Kolor1Click);
    polacz(Kolor2, &TPanelKoloru::Klik, &TKonfig::Kolor2Click);
    polacz(KolorLiczb, &TPanelKoloru::Klik, &TKonfig::KolorLiczbClick);
    polacz(KolorTla, &TPanelKoloru::Klik, &TKonfig::KolorTlaClick);
    polacz(KolorRamki, &TPanelKoloru::Klik, &TKonfig::KolorRamkiClick);
    polacz(Czcionka, &QToolButton::clicked, &TKonfig::CzcionkaClick);
    polacz(OK, &QToolButton::clicked, &TKonfig::OKClick);
    polacz(Anuluj, &QToolButton::clicked, &TKonfig::AnulujClick);
    polacz(Domyslne, &QToolButton::clicked, &TKonfig::DomyslneClick);
    polacz(Pomoc, &QToolButton::clicked, &TKonfig::PomocClick);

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
    const auto tekst = [&](const KluczUstawien& k) {
        return ini.ReadString(kSekcja, Nazwa(k), Domyslny(k));
    };
    const auto liczba = [&](const KluczUstawien& k) {
        return ini.ReadInteger(kSekcja, Nazwa(k), k.Liczba);
    };
    Odleglosc1->setText(tekst(klucz::Odleglosc1));
    Odleglosc2->setText(tekst(klucz::Odleglosc2));
    Dlugosc1->setText(tekst(klucz::Dlugosc1));
    Dlugosc2->setText(tekst(klucz::Dlugosc2));
    OdlegloscLiczb->setText(tekst(klucz::OdlegloscLiczb));
    Kolor1->setKolor(liczba(klucz::Kolor1));
    Kolor2->setKolor(liczba(klucz::Kolor2));
    KolorLiczb->setKolor(liczba(klucz::KolorLiczb));
    KolorTla->setKolor(liczba(klucz::KolorTla));
    KolorRamki->setKolor(liczba(klucz::KolorRamki));
    // An empty face name leaves the face as it was.
    const QString face = tekst(klucz::CzcionkaName);
    if (!face.isEmpty()) FCzcionkaName = PrzytnijNazwe(face);
    FCzcionkaHeight = liczba(klucz::CzcionkaHeight);
}

TKonfig::Wartosci TKonfig::Sprawdz() const {
    Wartosci w{};
    w.Odleglosc1 = StrToInt(Odleglosc1->text());
    w.Odleglosc2 = StrToInt(Odleglosc2->text());
    w.Dlugosc1 = StrToInt(Dlugosc1->text());
    w.Dlugosc2 = StrToInt(Dlugosc2->text());
    w.OdlegloscLiczb = StrToInt(OdlegloscLiczb->text());
    if (w.Odleglosc1 == 0) throw EBlednaWartosc(KomunikatZera(klucz::Odleglosc1.Nazwa));
    if (w.Odleglosc2 == 0) throw EBlednaWartosc(KomunikatZera(klucz::Odleglosc2.Nazwa));
    if (w.OdlegloscLiczb == 0) throw EBlednaWartosc(KomunikatZera(klucz::OdlegloscLiczb.Nazwa));
    return w;
}

void TKonfig::Zastosuj() {
    // Everything is converted and checked first: a bad field leaves the ruler as it was.
    const Wartosci w = Sprawdz();
    Glowna->FOdleglosc1 = w.Odleglosc1;
    Glowna->FOdleglosc2 = w.Odleglosc2;
    Glowna->FDlugosc1 = w.Dlugosc1;
    Glowna->FDlugosc2 = w.Dlugosc2;
    Glowna->FOdlegloscLiczb = w.OdlegloscLiczb;
    Glowna->FKolor1 = Kolor1->kolor();
    Glowna->FKolor2 = Kolor2->kolor();
    Glowna->FKolorLiczb = KolorLiczb->kolor();
    Glowna->FKolorTla = KolorTla->kolor();
    Glowna->FKolorRamki = KolorRamki->kolor();
    Glowna->SetCanvasFontName(FCzcionkaName);
    Glowna->SetCanvasFontHeight(FCzcionkaHeight);
}

void TKonfig::Zapisz() {
    TIniFile ini(FSciezka);
    TIniFile::Transakcja zapis(ini);  // the twelve keys reach the file together, or none
    ini.WriteString(kSekcja, Nazwa(klucz::Odleglosc1), Odleglosc1->text());
    ini.WriteString(kSekcja, Nazwa(klucz::Odleglosc2), Odleglosc2->text());
    ini.WriteString(kSekcja, Nazwa(klucz::Dlugosc1), Dlugosc1->text());
    ini.WriteString(kSekcja, Nazwa(klucz::Dlugosc2), Dlugosc2->text());
    ini.WriteString(kSekcja, Nazwa(klucz::OdlegloscLiczb), OdlegloscLiczb->text());
    ini.WriteInteger(kSekcja, Nazwa(klucz::Kolor1), Kolor1->kolor());
    ini.WriteInteger(kSekcja, Nazwa(klucz::Kolor2), Kolor2->kolor());
    ini.WriteInteger(kSekcja, Nazwa(klucz::KolorLiczb), KolorLiczb->kolor());
    ini.WriteInteger(kSekcja, Nazwa(klucz::KolorTla), KolorTla->kolor());
    ini.WriteInteger(kSekcja, Nazwa(klucz::KolorRamki), KolorRamki->kolor());
    ini.WriteString(kSekcja, Nazwa(klucz::CzcionkaName), FCzcionkaName);
    ini.WriteInteger(kSekcja, Nazwa(klucz::CzcionkaHeight), FCzcionkaHeight);
    zapis.Zatwierdz();
}

void TKonfig::FormCreate() {
    Wczytaj();
    // A field of Cfg.ini that cannot be used (edited by hand) must not leave the ruler
    // half-drawn: that field alone takes its default, and the user hears of it once.
    // The file stays as it is until the user confirms the dialog.
    struct Pole {
        QLineEdit* Edycja;
        const KluczUstawien& Klucz;
        bool Odstep;
    };
    const Pole pola[] = {
        {Odleglosc1, klucz::Odleglosc1, true},
        {Odleglosc2, klucz::Odleglosc2, true},
        {Dlugosc1, klucz::Dlugosc1, false},
        {Dlugosc2, klucz::Dlugosc2, false},
        {OdlegloscLiczb, klucz::OdlegloscLiczb, true},
    };
    QStringList bledy;
    for (const Pole& p : pola) {
        QString blad;
        try {
            if (StrToInt(p.Edycja->text()) == 0 && p.Odstep) blad = KomunikatZera(p.Klucz.Nazwa);
        } catch (const EConvertError& e) {
            blad = e.Message();
        }
        if (blad.isEmpty()) continue;
        bledy.append(TekstKomunikatu(blad));
        p.Edycja->setText(Domyslny(p.Klucz));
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
    Odleglosc1->setText(Domyslny(klucz::Odleglosc1));
    Odleglosc2->setText(Domyslny(klucz::Odleglosc2));
    Dlugosc1->setText(Domyslny(klucz::Dlugosc1));
    Dlugosc2->setText(Domyslny(klucz::Dlugosc2));
    OdlegloscLiczb->setText(Domyslny(klucz::OdlegloscLiczb));
    Kolor1->setKolor(klucz::Kolor1.Liczba);
    Kolor2->setKolor(klucz::Kolor2.Liczba);
    KolorLiczb->setKolor(klucz::KolorLiczb.Liczba);
    KolorTla->setKolor(klucz::KolorTla.Liczba);
    KolorRamki->setKolor(klucz::KolorRamki.Liczba);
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

// --- Qt's own settings --------------------------------------------------------------------

void WylaczUstawieniaQt() {
    // The colour dialog reads and writes its custom colours through the default user
    // settings ("QtProject"); a path that cannot hold a file keeps it to this run.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}
