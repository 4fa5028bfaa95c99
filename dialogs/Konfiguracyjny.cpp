#include "dialogs/Konfiguracyjny.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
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
#include "settings/Ustawienia.h"
#include "ui_Konfiguracyjny.h"

QPointer<TKonfig> Konfig;

namespace {

// What the typing limit allows in each edit.
constexpr int kLimitZnakow = 3;

// A stored height counts the pixels of a desktop at factor 1, 96 per inch, whatever the
// factor (the ruler draws it grown by the factor, as the dialog's own text grows): so the font
// dialog shows the points a user chose, at any factor.
constexpr qreal kDpiWysokosci = 96.0;

// A spacing of 0 would divide the ruler's length: refused, naming the field as the dialog
// labels it.
QString KomunikatZera(const char* podpis) {
    return QStringLiteral("%1 nie może być równa 0").arg(QString::fromUtf8(podpis));
}

// The control that shows a key carries the key's name.
QString NazwaKontrolki(const KluczUstawien& k) {
    return QString::fromLatin1(k.Nazwa);
}

template <typename V>
const KluczUstawien& Wiersz(WskaznikPola<UstawieniaWygladu, V> pole) {
    return klucz::Wiersz(pole);
}

// The colour member whose key a panel is named after; the font's height is the one other
// whole-number member of the appearance, and no panel shows it.
std::optional<WskaznikPola<UstawieniaWygladu, TColor>> PoleKoloruKlucza(const QString& nazwa) {
    using P = WskaznikPola<UstawieniaWygladu, TColor>;
    for (const KluczUstawien& k : klucz::Wszystkie) {
        if (NazwaKontrolki(k) != nazwa || !std::holds_alternative<P>(k.Pole)) continue;
        const P pole = std::get<P>(k.Pole);
        if (pole == &UstawieniaWygladu::CzcionkaHeight) return std::nullopt;
        return pole;
    }
    return std::nullopt;
}

}  // namespace

// --- the dialog -----------------------------------------------------------------------------

// The dialog's number fields and colour panels, in the order of the key table: each with the
// member of the values it shows (its key's row says the rest: name, default, rule; the
// control carries the key's name) and the control. The number font's face and height have
// no control of their own (the font dialog edits them).
struct TKonfig::PoleLiczby {
    WskaznikPola<UstawieniaWygladu, QString> Wartosc;
    WskaznikPola<TKonfig, QLineEdit*> Edycja;
    const char* Podpis;  // the field as the dialog labels it, for its messages
};

// A colour panel of the form and the member it shows: the form's panels carry the names of
// their keys, so a colour is its member, its row and its panel in the form.
struct TKonfig::PoleKoloru {
    WskaznikPola<UstawieniaWygladu, TColor> Wartosc;
    TPanelKoloru* Panel;
};

using W = UstawieniaWygladu;

// clang-format off
const TKonfig::PoleLiczby TKonfig::kLiczby[] = {
    {&W::Odleglosc1,     &TKonfig::Odleglosc1,     "Odległość między działkami (Pierwsza)"},
    {&W::Odleglosc2,     &TKonfig::Odleglosc2,     "Odległość między działkami (Druga)"},
    {&W::Dlugosc1,       &TKonfig::Dlugosc1,       "Długość działki (Pierwsza)"},
    {&W::Dlugosc2,       &TKonfig::Dlugosc2,       "Długość działki (Druga)"},
    {&W::OdlegloscLiczb, &TKonfig::OdlegloscLiczb, "Odległość między liczbami"},
};
// clang-format on

TKonfig::TKonfig(ModelLinijki& model, QWidget* parent)
    : QDialog(parent), FModel(model), FWartosci(model.Wyglad()) {
    WybierzKolor = [this](const QColor& start) -> std::optional<QColor> {
        QColorDialog* d = DialogKolor();
        d->setCurrentColor(start);
        if (d->exec() != QDialog::Accepted) return std::nullopt;
        return d->selectedColor();
    };
    WybierzCzcionke = [this](const QFont& start) -> std::optional<QFont> {
        QFontDialog dialog(this);
        dialog.setOption(QFontDialog::DontUseNativeDialog, true);
        dialog.setCurrentFont(start);
        // The dialog shows the start in its own terms (a size from its list); confirmed as
        // shown, the choice is the start itself, not its rounded copy.
        const QFont pokazana = dialog.currentFont();
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QFont wybrana = dialog.selectedFont();
        if (wybrana.family() == pokazana.family() && wybrana.pointSizeF() == pokazana.pointSizeF())
            return start;
        return wybrana;
    };
}

void TKonfig::Zbuduj() {
    if (ui) return;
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
    Kolor1 = ui->Kolor1;
    Kolor2 = ui->Kolor2;
    KolorLiczb = ui->KolorLiczb;
    KolorTla = ui->KolorTla;
    KolorRamki = ui->KolorRamki;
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
    for (const PoleLiczby& p : kLiczby) {
        QLineEdit* edit = findChild<QLineEdit*>(NazwaKontrolki(Wiersz(p.Wartosc)));
        this->*p.Edycja = edit;
        new FiltrCyfr(edit, kLimitZnakow);
    }
    for (TPanelKoloru* panel : findChildren<TPanelKoloru*>()) {
        const auto pole = PoleKoloruKlucza(panel->objectName());
        if (!pole) continue;  // a panel of no key (a test catches it)
        FKolory.push_back({*pole, panel});
        connect(panel, &TPanelKoloru::Klik, this,
                [this, panel] { Bezpiecznie([&] { KolorClick(panel); }); });
    }
    FOstatniaEdycja = Odleglosc1;
    WypelnijWidok();

    polacz(Czcionka, &QToolButton::clicked, &TKonfig::CzcionkaClick);
    polacz(OK, &QToolButton::clicked, &TKonfig::OKClick);
    polacz(Anuluj, &QToolButton::clicked, &TKonfig::AnulujClick);
    polacz(Domyslne, &QToolButton::clicked, &TKonfig::DomyslneClick);
    polacz(Pomoc, &QToolButton::clicked, &TKonfig::PomocClick);

    // Designed at 96 dpi: the layout grows with the screen.
    SkalujUklad(this, SkalaUkladu());
}

void TKonfig::WypelnijWidok() {
    for (const PoleLiczby& p : kLiczby) (this->*p.Edycja)->setText(FWartosci.*p.Wartosc);
    for (const PoleKoloru& p : FKolory) p.Panel->setKolor(FWartosci.*p.Wartosc);
}

void TKonfig::CzytajWidok() {
    for (const PoleLiczby& p : kLiczby) FWartosci.*p.Wartosc = (this->*p.Edycja)->text();
    for (const PoleKoloru& p : FKolory) FWartosci.*p.Wartosc = p.Panel->kolor();
}

void TKonfig::setVisible(bool visible) {
    if (visible) Zbuduj();
    QDialog::setVisible(visible);
}

TKonfig::~TKonfig() {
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
    ::Wczytaj(FModel.Miejsce(), FWartosci);
}

QList<TKonfig::BladPola> TKonfig::Bledy(const UstawieniaWygladu& wartosci) {
    QList<BladPola> bledy;
    for (int i = 0; i < int(std::size(kLiczby)); ++i) {
        const PoleLiczby& p = kLiczby[i];
        const Regula regula = Wiersz(p.Wartosc).Zasada;
        if (regula != Regula::Liczba && regula != Regula::Odstep) continue;
        const QString& tekst = wartosci.*p.Wartosc;
        if (const std::optional<qint32> v = TryStrToInt(tekst); !v) {
            // The conversion's own message.
            try {
                StrToInt(tekst);
            } catch (const EConvertError& e) {
                bledy.append({i, BladPola::Rodzaj::NieLiczba, e.Message()});
            }
        } else if (regula == Regula::Odstep && *v == 0) {
            bledy.append({i, BladPola::Rodzaj::Zero, KomunikatZera(p.Podpis)});
        }
    }
    return bledy;
}

void TKonfig::Sprawdz() const {
    const QList<BladPola> bledy = Bledy(FWartosci);
    for (const BladPola& b : bledy)
        if (b.Przyczyna == BladPola::Rodzaj::NieLiczba) throw EConvertError(b.Komunikat);
    if (!bledy.isEmpty()) throw EBlednaWartosc(bledy.first().Komunikat);
}

void TKonfig::Zastosuj() {
    // Everything is checked first: a bad field leaves the ruler as it was.
    Sprawdz();
    FModel.UstawWyglad(FWartosci);
}

void TKonfig::Zapisz() {
    ::Zapisz(FModel.Miejsce(), FWartosci);
}

void TKonfig::FormCreate() {
    Wczytaj();
    // A field of Cfg.ini that cannot be used (edited by hand) must not leave the ruler
    // half-drawn: that field alone takes its default, and the user hears of it once.
    // The file stays as it is until the user confirms the dialog.
    QStringList teksty;
    for (const BladPola& b : Bledy(FWartosci)) {
        teksty.append(TekstKomunikatu(b.Komunikat));
        const PoleLiczby& p = kLiczby[b.Pole];
        FWartosci.*p.Wartosc = QString::fromLatin1(Wiersz(p.Wartosc).Tekst);
    }
    Zastosuj();
    if (!teksty.isEmpty()) ZglosBlad(teksty.join(u'\n'));
}

// --- colours and font ---------------------------------------------------------------------

void TKonfig::KolorClick(TPanelKoloru* panel) {
    if (const std::optional<QColor> chosen = WybierzKolor(KolorRGB(panel->kolor())))
        panel->setKolor(ColorFromRGB(*chosen));
}

QFont TKonfig::CzcionkaStartowa() const {
    // A face known only by another name ("Times New Roman" as fontconfig's alias of Liberation
    // Serif) is shown as the font it draws with: the font dialog lists real families only and
    // would open on its first one.
    QFont font(FWartosci.CzcionkaName);
    if (!QFontDatabase::hasFamily(font.family())) font.setFamily(QFontInfo(font).family());
    // The numbers are drawn upright at normal weight. The dialog picks its style row by the
    // style's name, and without one it may land on any ("Bold Italic"): name the face's own.
    const QString family = font.family();
    for (const QString& style : QFontDatabase::styles(family)) {
        if (!QFontDatabase::italic(family, style) &&
            QFontDatabase::weight(family, style) == QFont::Normal) {
            font.setStyleName(style);
            break;
        }
    }
    const qreal pt =
        PunktyZWysokosci(FWartosci.CzcionkaName, FWartosci.CzcionkaHeight, kDpiWysokosci);
    if (pt > 0) font.setPointSizeF(pt);
    return font;
}

void TKonfig::CzcionkaClick() {
    const QFont start = CzcionkaStartowa();
    const std::optional<QFont> chosen = WybierzCzcionke(start);
    if (!chosen) return;
    // Face and height only: style, colour and effects never reach the ruler or the file. The
    // face or size the dialog was opened on keeps the held name or height: an alias stays an
    // alias, and a height need not be a whole point size.
    if (chosen->family() != start.family())
        if (const std::optional<QString> face =
                WedlugReguly(Wiersz(&UstawieniaWygladu::CzcionkaName), chosen->family()))
            FWartosci.CzcionkaName = *face;
    if (chosen->pointSizeF() == start.pointSizeF() && chosen->pixelSize() == start.pixelSize())
        return;
    if (chosen->pointSizeF() > 0)
        FWartosci.CzcionkaHeight = WysokoscZPunktow(chosen->pointSizeF(), kDpiWysokosci);
    else if (chosen->pixelSize() > 0)
        FWartosci.CzcionkaHeight = -chosen->pixelSize();
}

// --- buttons ------------------------------------------------------------------------------

void TKonfig::OKClick() {
    CzytajWidok();
    // A field that would fail at the next start never reaches the file.
    Sprawdz();
    Zapisz();
    Zastosuj();
    accept();
}

void TKonfig::AnulujClick() {
    // The ruler's appearance as it is: nothing typed or chosen waits in the copy or the
    // fields for the next showing.
    FWartosci = FModel.Wyglad();
    WypelnijWidok();
    reject();
}

void TKonfig::DomyslneClick() {
    FWartosci = DomyslnyWyglad();
    WypelnijWidok();
    Sprawdz();
    Zapisz();
    Zastosuj();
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
