#pragma once
// Cfg.ini access with the rules of the Windows profile functions, so files the old
// program wrote, or a person edited, read the same. One object per load or save: it reads
// the file once, at its first read, and answers every read from that; every write reads
// the file afresh under a lock and replaces it whole (see IniFile.cpp for locking and
// crash safety).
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

#include <memory>
#include <optional>
#include <vector>

// Largest Cfg.ini read or rewritten, in bytes. A real one is well under 1 KB; a bigger file
// reads as all defaults and a save over it is refused, so nothing of it is lost.
inline constexpr qint64 NajwiekszyCfgIni = 1024 * 1024;

class TIniFile {
public:
    explicit TIniFile(QString fileName);
    // The per-user file: while fileName does not exist, reads come from `wzor` (the Cfg.ini
    // beside the program), and the first write starts fileName as a copy of it. The
    // constructor above takes the `wzor` chosen at start-up for its file (SciezkaUstawien).
    TIniFile(QString fileName, QString wzor);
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

    // Internals of IniFile.cpp: one held write, and the file as first read.
    struct Zmiana {
        QByteArray Sekcja, Klucz, Wartosc;  // code page 1250, the value cut at a line break
    };
    struct Migawka;

private:
    void Zapisz(const std::vector<Zmiana>& zmiany);
    const Migawka& Odczyt() const;

    QString FFileName;
    QString FWzor;
    std::optional<std::vector<Zmiana>> FTransakcja;
    mutable std::unique_ptr<Migawka> FMigawka;  // the file as first read, indexed
};
