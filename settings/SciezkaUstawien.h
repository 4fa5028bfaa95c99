#pragma once
#include <QString>

// Cfg.ini beside the executable, never in the current folder or a per-user one.
QString SciezkaUstawien();
