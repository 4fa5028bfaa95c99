#pragma once
// Cfg.ini access with the rules of the Windows profile functions, so files the old
// program wrote, or a person edited, read the same. One object per load or save: it reads
// the file once, at its first read, and answers every read from that; every write reads
// the file afresh under a lock and replaces it whole. The text's rules are in TekstProfilu,
// the file's locking and crash safety in PlikUstawien.
//
// A save of several keys is one transaction, so a crash or a second ruler saving at the
// same moment leaves the old state of all those keys or the new one, never a mix:
//
//     TIniFile ini(path);
//     TIniFile::Transakcja zapis(ini);
//     ini.WriteBool(...);     // held
//     ini.WriteInteger(...);  // held
//     zapis.Zatwierdz();      // all of them, in one replace of the file, or none
//
// A transaction ended without Zatwierdz (an exception on the way) writes nothing. Outside a
// transaction each write is a transaction of its own.
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

#include "settings/PlikUstawien.h"
#include "settings/SciezkaUstawien.h"
#include "settings/TekstProfilu.h"

class TIniFile {
public:
    // The file chosen at start-up, handed down from there.
    explicit TIniFile(const MiejsceUstawien& miejsce);
    // The per-user file: while fileName does not exist, reads come from `wzor` (the Cfg.ini
    // beside the program), and the first write starts fileName as a copy of it.
    TIniFile(QString fileName, QString wzor);
    // A file by its path alone, with no starting point.
    explicit TIniFile(QString fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const QString& FileName() const { return FFileName; }

    // Missing file, section or key gives def; a key present with nothing after "=" gives "".
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // The whole value as integer text (TryStrToInt), else def.
    qint32 ReadInteger(const QString& section, const QString& key, qint32 def) const;
    // Read as an integer with default 1 / 0; any non-zero value is true.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Throw EIniFileException "Unable to write to <full path>" when the write is refused;
    // the file is then as it was. Inside a transaction they only hold the value.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint32 value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // The same for a key written only when changed: a file that does not have the key does
    // not get it while the value is the default. Decided on the file as the save finds it
    // under its lock, so a key another ruler has just written is written over, not left.
    void WriteStringGdyZmieniony(const QString& section, const QString& key, const QString& value,
                                 const QString& def);
    void WriteIntegerGdyZmieniony(const QString& section, const QString& key, qint32 value,
                                  qint32 def);
    void WriteBoolGdyZmieniony(const QString& section, const QString& key, bool value, bool def);

    // One save: the writes made through the TIniFile while it lives are held, and
    // Zatwierdz puts all of them into the file at once (throwing as a single write does).
    // Reads meanwhile see the file without them.
    class Transakcja {
    public:
        explicit Transakcja(TIniFile& ini);
        ~Transakcja();
        Transakcja(const Transakcja&) = delete;
        Transakcja& operator=(const Transakcja&) = delete;
        void Zatwierdz();

    private:
        TIniFile& FIni;
    };

private:
    void Zapisz(ZmianaProfilu zmiana);
    void Zapisz(const std::vector<ZmianaProfilu>& zmiany);
    const TekstProfilu& Odczyt() const;

    QString FFileName;
    QString FWzor;
    std::optional<std::vector<ZmianaProfilu>> FTransakcja;
    mutable std::optional<TekstProfilu> FTekst;  // the file as first read
};
