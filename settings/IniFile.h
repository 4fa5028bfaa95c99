#pragma once
// Cfg.ini access with the rules of the Windows profile functions, so files the old
// program wrote, or a person edited, read the same. One object per load or save; it
// binds a path and keeps nothing: every read opens and reads the file, every write
// rewrites it at once (see IniFile.cpp for locking and crash safety).
#include <QString>
#include <QtGlobal>

class TIniFile {
public:
    explicit TIniFile(QString fileName);
    const QString& FileName() const { return FFileName; }

    // Missing file, section or key gives def; a key present with nothing after "=" gives "".
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // The whole value as integer text (TryStrToInt), else def.
    qint32 ReadInteger(const QString& section, const QString& key, qint32 def) const;
    // Read as an integer with default 1 / 0; any non-zero value is true.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Throw EIniFileException "Unable to write to <full path>" when the write is refused.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint32 value);
    void WriteBool(const QString& section, const QString& key, bool value);

private:
    QString FFileName;
};
