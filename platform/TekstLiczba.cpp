#include "platform/TekstLiczba.h"

#include "platform/Wyjatek.h"

namespace {

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

std::optional<qint32> ParseHex(QStringView digits) {
    if (digits.isEmpty()) return std::nullopt;
    quint64 value = 0;
    for (QChar c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + quint64(d);
        // Leading zeros are free; more than 32 significant bits is not a number.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    return qint32(quint32(value));
}

std::optional<qint32> ParseDecimal(QStringView text) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return qint32(value);
}

}  // namespace

std::optional<qint32> TryStrToInt(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    text = text.mid(i);
    if (text.isEmpty()) return std::nullopt;
    if (text.front() == u'$' || text.front() == u'x' || text.front() == u'X')
        return ParseHex(text.mid(1));
    if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        return ParseHex(text.mid(2));
    return ParseDecimal(text);
}

qint32 StrToInt(const QString& text) {
    if (const auto value = TryStrToInt(text)) return *value;
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

QString IntToStr(qint64 value) {
    return QString::number(value);
}
