// TGlowna: the context menu's commands (turning, scale side, placement, dialogs, exit).
#include <QAction>
#include <QCoreApplication>
#include <QDialog>

#include "platform/Powloka.h"
#include "platform/widgets/RaportBledu.h"
#include "ruler/Glowny.h"

// --- turning ------------------------------------------------------------------------------

void TGlowna::FormDblClick() {
    UstawKierunek(!Pozioma());
}

void TGlowna::Pozioma1Click() {
    UstawKierunek(true);
}

void TGlowna::Pionowa1Click() {
    UstawKierunek(false);
}

void TGlowna::Zablokuj1Click() {
    UstawBlokade(!Zablokowana());
}

// --- scale side ---------------------------------------------------------------------------

void TGlowna::Pierwsza1Click(QAction* sender) {
    // The three entries share this handler; the clicked one's name says which it is.
    const QString name = sender ? sender->objectName() : QString();
    if (name == QStringLiteral("Pierwsza1"))
        UstawSkale(true, false);
    else if (name == QStringLiteral("Druga1"))
        UstawSkale(false, true);
    else if (name == QStringLiteral("Obydwie1"))
        UstawSkale(true, true);
    else
        Odswiez();  // an unknown entry changes nothing but still asks for the repaint
}

// --- placement ------------------------------------------------------------------------------

void TGlowna::WykonajUmieszczenie(Komenda komenda) {
    const Umieszczenie u = Umiesc(komenda, ScreenSize(), ClientSize());
    if (u.ZmienKierunek) ZmienKierunek(u.Pozioma);
    if (u.ZmienRozmiar) {
        // Docking sets the size and the place together: one change the ruler holds to.
        UstawOkno({u.Pozycja, u.Rozmiar});
    } else if (u.ZmienX && u.ZmienY)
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

namespace {
void PokazModalnie(const TGlowna::Dialog& dialog) {
    if (QDialog* d = dialog ? dialog() : nullptr) d->exec();
}
}  // namespace

void TGlowna::Ustawdugo1Click() {
    PokazModalnie(FRozmiar);
}

void TGlowna::Ustawienia1Click() {
    PokazModalnie(FKonfig);
}

void TGlowna::Oprogramie1Click() {
    PokazModalnie(FInfo);
}

void TGlowna::Pomoc1Click() {
    OtworzPomoc();
}

void TGlowna::Wyjcie1Click() {
    close();
}
