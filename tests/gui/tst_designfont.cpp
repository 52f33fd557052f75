// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's face: the design's own where the system has it, else a sans-serif stand-in
// that the system really has, named alone, so that Qt never falls back to a face of its own
// choosing nor searches for the design's face in vain.
#include "designfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class TestDesignFont : public QObject {
    Q_OBJECT

private slots:
    void faceFromTheFamiliesListed_data();
    void faceFromTheFamiliesListed();
    void drawnFaceIsOneOfOurs_data();
    void drawnFaceIsOneOfOurs();
};

void TestDesignFont::faceFromTheFamiliesListed_data()
{
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<int>("stretch");

    const QString design = QStringLiteral("MS Sans Serif");
    QTest::newRow("Windows with the design's face")
        << QStringList{"Arial", "MS Sans Serif", "Tahoma"} << QStringList{design} << int(QFont::AnyStretch);
    QTest::newRow("listed in other letter case")
        << QStringList{"ms sans serif"} << QStringList{design} << int(QFont::AnyStretch);
    QTest::newRow("Windows with its TrueType successor only")
        << QStringList{"Times New Roman", "Tahoma", "Microsoft Sans Serif"} << QStringList{"Microsoft Sans Serif"}
        << int(QFont::AnyStretch);
    // Wine's windows platform here: a serif math face comes first in the list and is what
    // Qt falls back to for a missing family.
    QTest::newRow("Wine: host's DejaVu, serif listed first")
        << QStringList{"DejaVu Math TeX Gyre", "DejaVu Sans", "DejaVu Sans Condensed", "DejaVu Serif", "MS Shell Dlg"}
        << QStringList{"DejaVu Sans Condensed"} << int(QFont::AnyStretch);
    // FreeType's own database (offscreen on Windows) has the condensed faces as a width.
    QTest::newRow("condensed faces as a width of DejaVu Sans")
        << QStringList{"DejaVu Math TeX Gyre", "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"}
        << QStringList{"DejaVu Sans"} << int(QFont::SemiCondensed);
    QTest::newRow("no stand-in: the system's face")
        << QStringList{"Times New Roman", "Courier New"} << QStringList{"Segoe UI"} << int(QFont::AnyStretch);
}

void TestDesignFont::faceFromTheFamiliesListed()
{
    QFETCH(QStringList, available);
    QFETCH(QStringList, families);
    QFETCH(int, stretch);
    const QFont face = DesignFace(available, QStringLiteral("Segoe UI"));
    QCOMPARE(face.families(), families);
    QCOMPARE(face.stretch(), stretch);
    QCOMPARE(face.styleHint(), QFont::SansSerif);
}

void TestDesignFont::drawnFaceIsOneOfOurs_data()
{
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("window, 8 points") << 8.0 << false;
    QTest::newRow("captions and values, 7.8 points bold") << 7.8 << true;
    QTest::newRow("preview, 10 points bold") << 10.0 << true;
}

// On this system's own font database: the face Qt resolves the font to is the design's
// or the stand-in chosen, not a fallback.
void TestDesignFont::drawnFaceIsOneOfOurs()
{
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    const QFont font = DesignFont(SystemDesignFace(), points, bold);
    const QString drawn = QFontInfo(font).family();
    QVERIFY2(font.families().contains(drawn, Qt::CaseInsensitive),
             qPrintable(QStringLiteral("drawn in %1, not in one of %2; the system lists %3")
                            .arg(drawn, font.families().join(QStringLiteral(", ")),
                                 QFontDatabase::families().join(QStringLiteral(", ")))));
    QCOMPARE(QFontInfo(font).bold(), bold);
}

QTEST_MAIN(TestDesignFont)
#include "tst_designfont.moc"
