// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor that `wardtune --print FILE` is measured against: a Qt Core program that
// reads the file whole and prints about as many lines as the report has (20), each a
// few of the file's bytes.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2)
        return 2;
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    QTextStream out(stdout);
    out << "File: " << args[1] << "\nSize: " << bytes.size() << '\n';
    for (int line = 0; line < 18; ++line)
        out << "Bytes " << line * 8 << ": " << bytes.mid(line * 8, 8).toHex(' ') << '\n';
    return 0;
}
