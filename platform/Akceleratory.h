#pragma once
// Automatic menu accelerators: within one menu level, each entry in turn takes the first
// character of its caption that is a digit or a letter A-Z (compared in upper case) and
// not yet taken by an earlier entry. Polish letters never qualify.
#include <QString>
#include <QStringList>

// Index into each caption of its accelerator, or -1 when none is left for it.
// Captions equal to "-" are separators and take none.
QList<int> WybierzAkceleratory(const QStringList& captions);

// The caption as a Qt menu text: "&" before the accelerator, other "&" doubled.
QString TekstZAkceleratorem(const QString& caption, int index);
