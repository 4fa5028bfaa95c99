#pragma once
// Small file helpers of the settings tests (GoogleTest).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <ostream>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

// Readable values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// The file's bytes; "<none>" when it cannot be read.
inline QByteArray Zawartosc(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

inline void Zapisz(const QString& sciezka, const QByteArray& tresc) {
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(tresc), tresc.size());
}

// Permissions do not bind root: the cases that need them skip there.
inline bool JestemRootem() {
#ifdef Q_OS_WIN
    return false;
#else
    return ::geteuid() == 0;
#endif
}
