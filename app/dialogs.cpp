#include "dialogs.h"

void DesktopDialogs::inform(QWidget *, const QString &, const QString &) {}
void DesktopDialogs::endProgram() {}
