#pragma once
// Integer text, as the edits and Cfg.ini hold it: leading blanks, then either an
// optional sign and decimal digits (signed 32-bit range) or a hexadecimal number
// after "$", "x", "X", "0x" or "0X" (up to 32 bits, taken as a bit pattern).
// Nothing may follow; the empty text is not a number.
#include <QString>
#include <QStringView>
#include <optional>

std::optional<qint32> TryStrToInt(QStringView text);

// Throws EConvertError "'%s' is not a valid integer value".
qint32 StrToInt(const QString& text);

// Plain decimal, with "-" when negative.
QString IntToStr(qint64 value);
