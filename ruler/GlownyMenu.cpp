// TGlowna: the context menu's commands (turning, scale side, placement, dialogs, exit).
#include <QAction>
#include <QCoreApplication>
#include <QDialog>

#include "platform/Powloka.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/Glowny.h"

void TGlowna::Dispatch(const QString& handler, QAction* sender) {
    using Obsluga = void (TGlowna::*)();
    static const QHash<QString, Obsluga> handlers = {
        {QStringLiteral("Pozioma1Click"), &TGlowna::Pozioma1Click},
        {QStringLiteral("Pionowa1Click"), &TGlowna::Pionowa1Click},
        {QStringLiteral("Zablokuj1Click"), &TGlowna::Zablokuj1Click},
        {QStringLiteral("Dogry1Click"), &TGlowna::Dogry1Click},
        {QStringLiteral("D1Click"), &TGlowna::D1Click},
        {QStringLiteral("Lewo1Click"), &TGlowna::Lewo1Click},
        {QStringLiteral("Prawo1Click"), &TGlowna::Prawo1Click},
        {QStringLiteral("Grnej1Click"), &TGlowna::Grnej1Click},
        {QStringLiteral("Dolnej1Click"), &TGlowna::Dolnej1Click},
        {QStringLiteral("Lewej1Click"), &TGlowna::Lewej1Click},
        {QStringLiteral("Prawej1Click"), &TGlowna::Prawej1Click},
        {QStringLiteral("Wpionie1Click"), &TGlowna::Wpionie1Click},
        {QStringLiteral("Wpoziomie1Click"), &TGlowna::Wpoziomie1Click},
        {QStringLiteral("Dorodka1Click"), &TGlowna::Dorodka1Click},
        {QStringLiteral("Nowazmierka1Click"), &TGlowna::Nowazmierka1Click},
        {QStringLiteral("Ustawdugo1Click"), &TGlowna::Ustawdugo1Click},
        {QStringLiteral("Ustawienia1Click"), &TGlowna::Ustawienia1Click},
        {QStringLiteral("Oprogramie1Click"), &TGlowna::Oprogramie1Click},
        {QStringLiteral("Pomoc1Click"), &TGlowna::Pomoc1Click},
        {QStringLiteral("Wyjcie1Click"), &TGlowna::Wyjcie1Click},
    };
    Bezpiecznie([&] {
        if (handler == QStringLiteral("Pierwsza1Click")) {
            Pierwsza1Click(sender);
        } else if (const auto it = handlers.find(handler); it != handlers.end()) {
            (this->*it.value())();
        }
    });
}

// --- turning ------------------------------------------------------------------------------

void TGlowna::Obroc() {
    Pozioma1->setChecked(!Pozioma1->isChecked());
    Pionowa1->setChecked(!Pionowa1->isChecked());
    FPozioma = Pozioma1->isChecked();
    // Width := old height, then height := old width, each through the size rule.
    UstawRozmiar(Obrot(FPozioma, ClientSize()));
    Odswiez();
}

void TGlowna::FormDblClick() {
    Obroc();
}

void TGlowna::Pozioma1Click() {
    if (Pionowa1->isChecked()) Obroc();
}

void TGlowna::Pionowa1Click() {
    if (Pozioma1->isChecked()) Obroc();
}

void TGlowna::Zablokuj1Click() {
    Zablokuj1->setChecked(!Zablokuj1->isChecked());
}

// --- scale side ---------------------------------------------------------------------------

void TGlowna::Pierwsza1Click(QAction* sender) {
    const QString name = sender ? sender->objectName() : QString();
    if (name == QStringLiteral("Pierwsza1")) {
        Pierwsza1->setChecked(true);
        Druga1->setChecked(false);
        Obydwie1->setChecked(false);
        FPierwszaSkala = true;
        FDrugaSkala = false;
    } else if (name == QStringLiteral("Druga1")) {
        Pierwsza1->setChecked(false);
        Druga1->setChecked(true);
        Obydwie1->setChecked(false);
        FPierwszaSkala = false;
        FDrugaSkala = true;
    } else if (name == QStringLiteral("Obydwie1")) {
        Pierwsza1->setChecked(false);
        Druga1->setChecked(false);
        Obydwie1->setChecked(true);
        FPierwszaSkala = true;
        FDrugaSkala = true;
    }
    Odswiez();
}

// --- placement ------------------------------------------------------------------------------

void TGlowna::WykonajUmieszczenie(Komenda komenda) {
    const Umieszczenie u = Umiesc(komenda, ScreenSize(), ClientSize());
    if (u.ZmienKierunek) {
        FPozioma = u.Pozioma;
        Pozioma1->setChecked(u.Pozioma);
        Pionowa1->setChecked(!u.Pozioma);
    }
    if (u.ZmienRozmiar) UstawRozmiar(u.Rozmiar);
    if (u.ZmienX && u.ZmienY)
        SetPosition(u.Pozycja.X, u.Pozycja.Y);
    else if (u.ZmienY)
        SetTop(u.Pozycja.Y);
    else if (u.ZmienX)
        SetLeft(u.Pozycja.X);
    if (u.ZmienRozmiar) Odswiez();
}

void TGlowna::Dogry1Click() {
    WykonajUmieszczenie(Komenda::DokGora);
}
void TGlowna::D1Click() {
    WykonajUmieszczenie(Komenda::DokDol);
}
void TGlowna::Lewo1Click() {
    WykonajUmieszczenie(Komenda::DokLewo);
}
void TGlowna::Prawo1Click() {
    WykonajUmieszczenie(Komenda::DokPrawo);
}
void TGlowna::Grnej1Click() {
    WykonajUmieszczenie(Komenda::KrawedzGorna);
}
void TGlowna::Dolnej1Click() {
    WykonajUmieszczenie(Komenda::KrawedzDolna);
}
void TGlowna::Lewej1Click() {
    WykonajUmieszczenie(Komenda::KrawedzLewa);
}
void TGlowna::Prawej1Click() {
    WykonajUmieszczenie(Komenda::KrawedzPrawa);
}
void TGlowna::Wpionie1Click() {
    WykonajUmieszczenie(Komenda::CentrujPion);
}
void TGlowna::Wpoziomie1Click() {
    WykonajUmieszczenie(Komenda::CentrujPoziom);
}
void TGlowna::Dorodka1Click() {
    WykonajUmieszczenie(Komenda::CentrujSrodek);
}

// --- the rest -------------------------------------------------------------------------------

void TGlowna::Nowazmierka1Click() {
    // Our own executable by its full path, no shell: a path with spaces is one argument.
    UruchomProgram(QCoreApplication::applicationFilePath());
}

void TGlowna::Ustawdugo1Click() {
    if (FRozmiar) FRozmiar->exec();
}

void TGlowna::Ustawienia1Click() {
    if (FKonfig) FKonfig->exec();
}

void TGlowna::Oprogramie1Click() {
    if (FInfo) FInfo->exec();
}

void TGlowna::Pomoc1Click() {
    OtworzPomoc();
}

void TGlowna::Wyjcie1Click() {
    close();
}
