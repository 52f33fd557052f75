#pragma once

#include <QString>

// The program's version as the window's caption, the About box and --version show it.
inline const QString versionText = QStringLiteral("3.0");
