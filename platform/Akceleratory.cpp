#include "platform/Akceleratory.h"

#include <QSet>

namespace {
bool Kwalifikuje(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
char16_t Duza(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') ? char16_t(u - 'a' + 'A') : u;
}
}  // namespace

QList<int> WybierzAkceleratory(const QStringList& captions) {
    QList<int> result;
    QSet<char16_t> taken;
    for (const QString& caption : captions) {
        int chosen = -1;
        if (caption != QStringLiteral("-")) {
            for (int i = 0; i < caption.size(); ++i) {
                if (Kwalifikuje(caption[i]) && !taken.contains(Duza(caption[i]))) {
                    chosen = i;
                    taken.insert(Duza(caption[i]));
                    break;
                }
            }
        }
        result.append(chosen);
    }
    return result;
}

QString TekstZAkceleratorem(const QString& caption, int index) {
    QString text;
    for (int i = 0; i < caption.size(); ++i) {
        if (i == index) text += u'&';
        if (caption[i] == u'&') text += u'&';
        text += caption[i];
    }
    return text;
}
