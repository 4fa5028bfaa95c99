#pragma once
// The text of Cfg.ini as pure functions over the file's bytes: reading a key and editing the
// file the way the Windows profile functions do. Nothing here touches a file.
//
// The text is single-byte code page 1250 unless the file starts with a byte-order mark:
// after a UTF-8 mark it is UTF-8, after a UTF-16 mark (little or big endian) it is UTF-16,
// read as Unicode (as Windows reads such a file) and written back in the same form, mark
// included. A UTF-16 file that does not decode (an odd length, a lone surrogate) reads as
// empty and is not edited, so nothing of it is lost.
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A value longer than this comes back cut, as through the old 2048-byte buffer.
inline constexpr qsizetype NajdluzszaWartosc = 2047;

// One write of a key. Only the value's first line is written. With Domyslna, a text that
// does not have the key yet does not get it while the value is Domyslna (a key written only
// when changed): decided on the text the write is made to, so on a file read under its lock.
struct ZmianaProfilu {
    QString Sekcja, Klucz, Wartosc;
    std::optional<QString> Domyslna = std::nullopt;
};

class TekstProfilu {
public:
    explicit TekstProfilu(QByteArray plik = {});
    ~TekstProfilu();
    TekstProfilu(TekstProfilu&&) noexcept;
    TekstProfilu& operator=(TekstProfilu&&) noexcept;

    // The key's value as the profile functions give it (trimmed, one pair of outer quotes
    // removed, ended by NUL or 0x1A, cut to NajdluzszaWartosc); nullopt when the section
    // or the key is not there. Only the first appearance of a section counts.
    std::optional<QString> Czytaj(const QString& sekcja, const QString& klucz) const;

    // False for a UTF-16 file that does not decode: it must not be rewritten.
    bool Edytowalny() const;

    // The file's bytes after the changes, in order, each edited in place: a key's own line
    // replaced (its letter case kept), a new key after the last key line of its section, a
    // new section at the end; a change with Domyslna left out as it says. nullopt when every
    // key already held its value (the file is then left alone) or the text is not Edytowalny.
    std::optional<QByteArray> PoZmianach(const std::vector<ZmianaProfilu>& zmiany) const;

private:
    struct Dane;
    std::unique_ptr<Dane> F;
};
