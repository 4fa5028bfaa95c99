#pragma once
// Small file helpers of the settings tests (GoogleTest).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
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

// Everything below `folder`, one entry a line: its path, its kind and a regular file's bytes.
// Two calls give the same list when nothing there changed.
inline QStringList Drzewo(const QString& folder) {
    QStringList wpisy;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        QString wpis = QDir(folder).relativeFilePath(f.filePath());
        if (f.isSymLink())
            wpis += QStringLiteral(" -> ") + f.symLinkTarget();
        else if (f.isDir())
            wpis += u'/';
        else if (f.isFile())
            wpis += QStringLiteral(": ") + QString::fromLatin1(Zawartosc(f.filePath()).toHex());
        wpisy << wpis;
    }
    wpisy.sort();
    return wpisy;
}

// Permissions do not bind root: the cases that need them skip there.
inline bool JestemRootem() {
#ifdef Q_OS_WIN
    return false;
#else
    return ::geteuid() == 0;
#endif
}
