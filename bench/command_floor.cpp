// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floors the command line is measured against, Qt Core programs that read the file
// whole and then do the least its run must:
//   command_floor print FILE   as `wardtune --print FILE`: prints about as many lines as
//                              the report has (20), each a few of the file's bytes;
//   command_floor patch FILE   as `wardtune --preset 6 FILE`: writes its bytes back as any
//                              careful writer must, through a temporary file that is
//                              flushed to the disk and renamed over the old one (QSaveFile).
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 || (args[1] != "print" && args[1] != "patch"))
        return 2;
    QFile file(args[2]);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    file.close();
    if (args[1] == "patch") {
        QSaveFile out(args[2]);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit() ? 0 : 1;
    }
    QTextStream out(stdout);
    out << "File: " << args[2] << "\nSize: " << bytes.size() << '\n';
    for (int line = 0; line < 18; ++line)
        out << "Bytes " << line * 8 << ": " << bytes.mid(line * 8, 8).toHex(' ') << '\n';
    return 0;
}
