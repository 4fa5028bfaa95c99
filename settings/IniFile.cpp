#include "settings/IniFile.h"

#include <QFileInfo>

#include <utility>

#include "platform/TekstLiczba.h"
#include "platform/Wyjatek.h"

TIniFile::TIniFile(const MiejsceUstawien& miejsce) : FFileName(miejsce.Plik), FWzor(miejsce.Wzor) {}

TIniFile::TIniFile(QString fileName, QString wzor)
    : FFileName(std::move(fileName)), FWzor(std::move(wzor)) {}

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName)) {}

TIniFile::~TIniFile() = default;

const TekstProfilu& TIniFile::Odczyt() const {
    if (!FTekst) {
        OdczytPliku p = CzytajPlik(FFileName);
        // A per-user file that is not there, or not reachable (a home its user cannot
        // enter), reads as its starting point.
        if ((p.Stan == StanPliku::Brak || p.Stan == StanPliku::Niedostepny) && !FWzor.isEmpty())
            p = CzytajPlik(FWzor);
        FTekst.emplace(p.Stan == StanPliku::Jest ? std::move(p.Tresc) : QByteArray());
    }
    return *FTekst;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    return Odczyt().Czytaj(section, key).value_or(def);
}

qint32 TIniFile::ReadInteger(const QString& section, const QString& key, qint32 def) const {
    const QString wartosc = ReadString(section, key, QString());
    QStringView tekst = wartosc;
    while (!tekst.isEmpty() && (tekst.front() == u' ' || tekst.front() == u'\t'))
        tekst = tekst.sliced(1);
    while (!tekst.isEmpty() && (tekst.back() == u' ' || tekst.back() == u'\t')) tekst.chop(1);
    return TryStrToInt(tekst).value_or(def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

namespace {
QString Logiczna(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
}  // namespace

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Zapisz(ZmianaProfilu{section, key, value});
}

void TIniFile::WriteInteger(const QString& section, const QString& key, qint32 value) {
    WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, Logiczna(value));
}

void TIniFile::WriteStringGdyZmieniony(const QString& section, const QString& key,
                                       const QString& value, const QString& def) {
    Zapisz(ZmianaProfilu{section, key, value, def});
}

void TIniFile::WriteIntegerGdyZmieniony(const QString& section, const QString& key, qint32 value,
                                        qint32 def) {
    WriteStringGdyZmieniony(section, key, IntToStr(value), IntToStr(def));
}

void TIniFile::WriteBoolGdyZmieniony(const QString& section, const QString& key, bool value,
                                     bool def) {
    WriteStringGdyZmieniony(section, key, Logiczna(value), Logiczna(def));
}

void TIniFile::Zapisz(ZmianaProfilu zmiana) {
    if (FTransakcja) {
        FTransakcja->push_back(std::move(zmiana));
        return;
    }
    Zapisz(std::vector<ZmianaProfilu>{std::move(zmiana)});
}

void TIniFile::Zapisz(const std::vector<ZmianaProfilu>& zmiany) {
    if (zmiany.empty()) return;
    const QString pelna = QFileInfo(FFileName).absoluteFilePath();
    QByteArray wynik;
    const bool zapisany = ZastapPlik(
        pelna, FWzor,
        [&](const QByteArray& stary) {
            const TekstProfilu tekst(stary);
            // A UTF-16 file that does not decode would lose what it holds.
            if (!tekst.Edytowalny()) return Przerobiony{Przerobiony::Odmowa, {}};
            std::optional<QByteArray> nowy = tekst.PoZmianach(zmiany);
            if (!nowy) return Przerobiony{};
            return Przerobiony{Przerobiony::Nowy, std::move(*nowy)};
        },
        wynik);
    if (!zapisany) throw EIniFileException(QStringLiteral("Unable to write to %1").arg(pelna));
    // Later reads through this object see the file as this save left it.
    FTekst.emplace(std::move(wynik));
}

// ---- transactions -------------------------------------------------------------------------

TIniFile::Transakcja::Transakcja(TIniFile& ini) : FIni(ini) {
    Q_ASSERT(!ini.FTransakcja);  // one save at a time per object
    ini.FTransakcja.emplace();
}

TIniFile::Transakcja::~Transakcja() {
    FIni.FTransakcja.reset();
}

void TIniFile::Transakcja::Zatwierdz() {
    if (!FIni.FTransakcja) return;
    const std::vector<ZmianaProfilu> zmiany = std::move(*FIni.FTransakcja);
    FIni.FTransakcja.reset();  // ended, whether the file takes it or not
    FIni.Zapisz(zmiany);
}
