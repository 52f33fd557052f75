// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the MIME type QMimeDatabase gives each file named, by its name and its bytes,
// and whether that type is a kind of application/vnd.palm: "<type> palm" or "<type>".
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QMimeDatabase database;
    for (const QString &path : QCoreApplication::arguments().mid(1)) {
        const QMimeType type = database.mimeTypeForFile(path);
        out << type.name() << (type.inherits(QStringLiteral("application/vnd.palm")) ? " palm" : "") << '\n';
    }
    return 0;
}
