#pragma once
// Code page 1250 (Central European ANSI), the byte form of Cfg.ini and of the old
// program's texts. Our own table, so the result does not depend on the codecs the
// system's Qt was built with.
#include <QByteArray>
#include <QString>

// Characters outside the code page become '?' (one per character, surrogate pairs
// included).
QByteArray ToCp1250(const QString& text);

// Every byte maps to one character; the five bytes the code page leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 controls of the same number, as on
// Windows, so any file survives a read and a write byte for byte.
QString FromCp1250(const QByteArray& bytes);
