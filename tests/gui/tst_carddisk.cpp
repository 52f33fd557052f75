// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A hack file on a disk that ignores letter case, as a handheld's memory card in a card
// reader is: FAT32 and exFAT, mounted through FUSE from a scratch image (Linux, as root),
// and the system's own disk on Windows. Whatever spelling the program asks for, the file
// keeps the one the card lists: in the caption, the messages, --print and the write.

#include "encoder.h"
#include "filewrite.h"
#include "loader.h"
#include "messages.h"
#include "prcbuilder.h"
#include "printout.h"
#include "version.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString program = QStringLiteral(WARDTUNE_PROGRAM);

// A folder on a disk that ignores letter case. On Linux a card image made and mounted for
// this test alone, in a scratch folder of its own (so overlapping runs never meet), and
// unmounted when it goes, a failed check or not; on Windows a scratch folder.
class Card {
public:
    explicit Card(QString kind) : kind_(std::move(kind)) {}
    Card(const Card &) = delete;
    Card &operator=(const Card &) = delete;
    ~Card()
    {
        unmount();
#ifndef Q_OS_WIN
        if (!loop_.isEmpty())
            Run("losetup", {"-d", loop_});
#endif
    }

    // The folder; empty when the card cannot be had here, and why() says why.
    [[nodiscard]] QString folder() const
    {
        return mounted_ ? scratch_.filePath("card") : QString();
    }
    [[nodiscard]] const QString &why() const
    {
        return why_;
    }

    // Makes the card and mounts it; false (and why()) when this machine cannot.
    bool make()
    {
        if (!scratch_.isValid())
            return fail("no scratch folder");
#ifdef Q_OS_WIN
        mounted_ = QDir(scratch_.path()).mkdir("card");
        return mounted_ || fail("no folder on the disk");
#else
        if (::geteuid() != 0)
            return fail("mounting needs root");
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return fail("no /dev/fuse");
        const QString image = scratch_.filePath("card.img");
        if (!QDir(scratch_.path()).mkdir("card") || !QFile(image).open(QIODevice::WriteOnly) ||
            !QFile::resize(image, 64 << 20))
            return fail("no room for a card image");
        if (kind_ == "FAT32") {
            if (!Run("mkfs.fat", {"-F", "32", image}))
                return fail(why_);
        } else if (!Run("mkfs.exfat", {image})) {
            return fail(why_);
        }
        source_ = image;
        if (kind_ == "exFAT") {
            // exfat-fuse mounts only a block device when run as root.
            QString device;
            if (!Run("losetup", {"--find", "--show", image}, &device))
                return fail(why_);
            loop_ = device.trimmed();
            source_ = loop_;
        }
        return mount();
#endif
    }

    // Mounted again, so that nothing the mount holds in memory answers: only the card.
    bool remount()
    {
#ifdef Q_OS_WIN
        return true;
#else
        return unmount() && mount();
#endif
    }

private:
    bool fail(const QString &why)
    {
        why_ = kind_ + " cannot be mounted through FUSE here: " + why;
        return false;
    }

#ifndef Q_OS_WIN
    bool Run(const QString &name, const QStringList &args, QString *out = nullptr)
    {
        QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty())
            path = QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"});
        if (path.isEmpty()) {
            why_ = name + " is not installed (scripts/packages.sh names its package)";
            return false;
        }
        QProcess run;
        run.start(path, args);
        const bool ended = run.waitForFinished(60000);
        if (out)
            *out = QString::fromLocal8Bit(run.readAllStandardOutput());
        if (ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
            return true;
        why_ = name + " failed: " + QString::fromLocal8Bit(run.readAllStandardError()).trimmed();
        return false;
    }

    [[nodiscard]] bool onItsOwnDisk() const
    {
        struct stat card {};
        struct stat around {};
        return ::stat(QFile::encodeName(scratch_.filePath("card")).constData(), &card) == 0 &&
               ::stat(QFile::encodeName(scratch_.path()).constData(), &around) == 0 && card.st_dev != around.st_dev;
    }

    bool mount()
    {
        const QString at = scratch_.filePath("card");
        const bool started =
            kind_ == "FAT32" ? Run("fusefat", {"-o", "rw+", source_, at}) : Run("mount.exfat-fuse", {source_, at});
        // The daemon may answer a moment after its command returned.
        for (int i = 0; started && !onItsOwnDisk() && i < 50; ++i)
            QTest::qWait(100);
        mounted_ = started && onItsOwnDisk();
        return mounted_ || fail(started ? "the mount did not appear" : why_);
    }

    QString loop_;
    QString source_;
#endif

    bool unmount()
    {
#ifndef Q_OS_WIN
        if (!mounted_)
            return true;
        // A daemon still busy with the last write refuses for a moment.
        for (int i = 0; i < 50 && onItsOwnDisk(); ++i)
            if (!Run("umount", {scratch_.filePath("card")}))
                QTest::qWait(100);
        mounted_ = onItsOwnDisk();
        return !mounted_;
#else
        return true;
#endif
    }

    QString kind_;
    QTemporaryDir scratch_;
    bool mounted_ = false;
    QString why_;
};

QStringList Disks()
{
#ifdef Q_OS_WIN
    return {"NTFS"};
#else
    return {"FAT32", "exFAT"};
#endif
}

QStringList Listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// The program's --print, run on `arg`: its "File: " line.
QString PrintedFile(const QString &arg)
{
    QProcess run;
    run.start(program, {"--print", arg});
    if (!run.waitForFinished(60000))
        return "(did not end)";
    for (const QString &line : QString::fromUtf8(run.readAllStandardOutput()).split('\n'))
        if (line.startsWith("File: "))
            return line.trimmed();
    return "(no File: line)";
}

} // namespace

class TestCardDisk : public QObject {
    Q_OBJECT

private slots:
    void listedNameIsShown_data();
    void listedNameIsShown();
    void patchKeepsListedName_data();
    void patchKeepsListedName();
};

namespace {

void NameRows()
{
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("listed"); // as the card spells it
    for (const QString &disk : Disks()) {
        // The first candidate: found with one look, not by reading the folder.
        QTest::addRow("%s, cwdn_reg.prc", qPrintable(disk)) << disk << "cwdn_reg.prc";
        // A later candidate, found by reading the folder.
        QTest::addRow("%s, Cwdn.Prc", qPrintable(disk)) << disk << "Cwdn.Prc";
    }
}

} // namespace

void TestCardDisk::listedNameIsShown_data()
{
    NameRows();
}

void TestCardDisk::listedNameIsShown()
{
    QFETCH(QString, disk);
    QFETCH(QString, listed);
    Card card(disk);
    if (!card.make())
        QSKIP(qPrintable(card.why()));
    const QString file = QDir(card.folder()).filePath(listed);
    QVERIFY(prc::WriteFixture(file, prc::MakeVersion3Hack().bytes));
    QCOMPARE(Listing(card.folder()), QStringList{listed});

    const QString shown = QDir::toNativeSeparators(file);
    const QString asked = QDir(card.folder()).filePath(listed.toUpper());
    const LoadResult found = LoadHackFile(HackLocation::InFolder(card.folder()), {});
    // Named in upper case, as the user may type it: the card's spelling all the same.
    const LoadResult named = LoadHackFile(HackLocation{NativePathOf(card.folder()), NativePathOf(asked)}, {});
    for (const LoadResult &load : {found, named}) {
        QCOMPARE(load.outcome, LoadOutcome::Loaded);
        QCOMPARE(load.hackFile, listed);
        QCOMPARE(DisplayText(load.path), shown);
        QCOMPARE(CaptionSuffix(load), "Version 3.x  " + listed + " file found");
        QVERIFY(PrintOut(load).startsWith("File: " + shown + "\nKind: 2, version 3.x\nCaption: " +
                                          TitleStart(versionText) + "Version 3.x  " + listed + " file found\n"));
    }
    const QString ready = ReadyMessage(HackKind::Version3x, found.hackFile, EncodeReport{}).text;
    QVERIFY2(ready.contains('\n' + listed + ", disable"), qPrintable(ready));

    QCOMPARE(PrintedFile(card.folder()), "File: " + shown);
    QCOMPARE(PrintedFile(asked), "File: " + shown);
}

void TestCardDisk::patchKeepsListedName_data()
{
    NameRows();
}

void TestCardDisk::patchKeepsListedName()
{
    QFETCH(QString, disk);
    QFETCH(QString, listed);
    Card card(disk);
    if (!card.make())
        QSKIP(qPrintable(card.why()));
    const QString file = QDir(card.folder()).filePath(listed);
    QVERIFY(prc::WriteFixture(file, prc::MakeVersion3Hack().bytes));

    const LoadResult load = LoadHackFile(HackLocation::InFolder(card.folder()), {});
    QCOMPARE(load.outcome, LoadOutcome::Loaded);
    PatchSettings settings = load.scan.settings;
    settings.symX = 96;
    settings.symY = 40;
    settings.alkLevel = {221, 201, 191};
    ComputeAlkBars(settings);
    ComputeNicBars(settings);
    HackImage patched = load.image;
    (void)EncodePatch(patched, settings, PatchableKind(load), load.scan.places);
    const QByteArray bytes = FileBytes(patched);
    QVERIFY(bytes != load.fileBytes);

    const WriteResult written = WriteHackFile(load.path, LoadedFile(load.fileBytes), bytes);
    QVERIFY(written.ok());
    QCOMPARE(written.file, listed);
    QCOMPARE(Listing(card.folder()), QStringList{listed});
    // What the card holds, not what the mount remembers: by its own spelling, after a remount.
    QVERIFY(card.remount());
    QCOMPARE(Listing(card.folder()), QStringList{listed});
    QFile onCard(file);
    QVERIFY(onCard.open(QIODevice::ReadOnly));
    QCOMPARE(onCard.readAll(), bytes);
    const LoadResult again = LoadHackFile(HackLocation::InFolder(card.folder()), {});
    QCOMPARE(again.hackFile, listed);
    QCOMPARE(again.scan.settings.symX, 96);
    QCOMPARE(again.scan.settings.alkLevel, settings.alkLevel);
}

QTEST_GUILESS_MAIN(TestCardDisk)
#include "tst_carddisk.moc"
