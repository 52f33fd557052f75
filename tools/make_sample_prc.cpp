// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the sample version 3.x hack file "CWDN.PRC" to the path given, for trying the
// program out: the handheld's OS 2.x settings, the symbol near the top right corner.
#include "prcbuilder.h"

#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_prc <path of CWDN.PRC>\n");
        return 2;
    }
    prc::HackValues values;
    values.screenOffset = 2 * 20 + 136 / 8; // x 136, y 2
    const prc::HackFile file = prc::MakeVersion3Hack(values);
    if (!prc::WriteFixture(QString::fromLocal8Bit(argv[1]), file.bytes)) {
        std::fprintf(stderr, "make_sample_prc: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
