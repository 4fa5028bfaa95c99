#include "settings/SciezkaUstawien.h"

#include <QCoreApplication>

QString SciezkaUstawien() {
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + QStringLiteral("Cfg.ini");
}
