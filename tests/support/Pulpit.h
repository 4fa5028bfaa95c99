#pragma once
// Stands in for the desktop in Qt tests: set as the URL handler of a scheme
// (QDesktopServices::setUrlHandler(scheme, &pulpit, "otworz")), it records what the program
// would have opened.
#include <QList>
#include <QObject>
#include <QUrl>

class Pulpit : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Adresy;
public slots:
    void otworz(const QUrl& url) { Adresy << url; }
};
