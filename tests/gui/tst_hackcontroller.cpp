// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hack file's controller without a window: built and linked without Qt Widgets, it
// loads and reports, offers the not-found box's ways on, asks before changes are left,
// and patches with the question and the second read when another program changed the
// file. The scripted user answers; the caption arrives by its signal, so the order of the
// caption and the boxes shows.

#include "doubles.h"
#include "hackcontroller.h"
#include "messages.h"
#include "prcbuilder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString titleText = QStringLiteral("Cellwarden Patch-Board - v3.0 --- ");
const QString notFound = NotFoundMessage().title; // its words are held by tst_words

prc::HackShape NoBlocks()
{
    prc::HackShape shape;
    shape.calibrationBlock = shape.warningBlock = shape.infoTexts = false;
    return shape;
}

// Fixture values with the symbol at (x, y), packed into one offset: 20 to a row and one for every
// 8 in x. At(16, 3) gives 3 * 20 + 2 = 62. The division drops remainders, so x has to be a
// multiple of 8, and below 160 so as not to run into the next row.
prc::HackValues At(int x, int y)
{
    prc::HackValues values;
    values.screenOffset = quint16(y * 20 + x / 8);
    return values;
}

// A scratch folder, the fake, a memory of the file opened last, and the controller.
struct Rig {
    QTemporaryDir dir;
    ScriptedDialogs<> dialogs;
    NativePath remembered;
    // Declared last and so destroyed first, while the dialogs and the remembered path that it was
    // built on still exist.
    std::unique_ptr<HackController> controller;

    HackController &make(fileplatform::Calls files = {})
    {
        FileMemory memory{[this] { return remembered; }, [this](const NativePath &file) { remembered = file; }};
        controller = std::make_unique<HackController>(dialogs, std::move(files), memory);
        QObject::connect(controller.get(), &HackController::captionChanged, controller.get(),
                         [this](const QString &caption) { dialogs.events << "caption " + caption; });
        return *controller;
    }
    [[nodiscard]] QString path(const QString &name = QStringLiteral("CWDN.PRC")) const { return dir.filePath(name); }
    [[nodiscard]] bool put(const QByteArray &bytes, const QString &name = QStringLiteral("CWDN.PRC")) const
    {
        return QDir(dir.path()).mkpath(QFileInfo(path(name)).path()) && prc::WriteFixture(path(name), bytes);
    }
    [[nodiscard]] HackLocation folder(const QString &name = QString()) const
    {
        return HackLocation::InFolder(name.isEmpty() ? dir.path() : path(name));
    }
};

} // namespace

class TestHackController : public QObject {
    Q_OBJECT

private slots:
    void pathsAreLocatedOnce_data();
    void pathsAreLocatedOnce();
    void loadReportsInTheDesignsOrder_data();
    void loadReportsInTheDesignsOrder();
    void notFoundBoxLeadsOn();
    void changesAreNotLeftUnasked_data();
    void changesAreNotLeftUnasked();
    void loadRemovesStaleTemporaryFiles();
    void patchWrites();
    void nothingToPatchWritesNothing();
    void readyNamesFieldsWithoutPlace();
    void patchRefusedLeavesTheFileUntilAllowed();
    void changedFileIsPatchedAsItIsNow_data();
    void changedFileIsPatchedAsItIsNow();
    void givenFileIsPatchedAsItIsNow_data();
    void givenFileIsPatchedAsItIsNow();
};

void TestHackController::pathsAreLocatedOnce_data()
{
    QTest::addColumn<QString>("path"); // in the scratch folder
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("missing");
    QTest::newRow("a folder is looked in") << "hacks"
                                           << "hacks"
                                           << "" << false;
    // For a file named itself the folder becomes ".", not the file's own "hacks"; only the file's
    // path leads to it.
    QTest::newRow("a file is opened whatever its name") << "hacks/MINE.prc"
                                                        << "."
                                                        << "hacks/MINE.prc" << false;
    QTest::newRow("a path that is not there") << "gone"
                                              << ""
                                              << "" << true;
}

void TestHackController::pathsAreLocatedOnce()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(bool, missing);
    Rig rig;
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes, "hacks/MINE.prc"));
    // The "." is passed on as it stands, because rig.path(".") would turn it into a path inside
    // the scratch folder.
    const auto native = [&rig](const QString &name) {
        return name == "." ? NativePath(".") : NativePathOf(rig.path(name));
    };

    const PathLocation located = LocatePath(native(path));
    QCOMPARE(located.missing, missing);
    // A failed comparison leaves the test here, so the location is dereferenced below only when it
    // holds a value.
    QCOMPARE(located.location.has_value(), !missing);
    if (!missing) {
        QCOMPARE(located.location->folder, native(folder));
        QCOMPARE(located.location->file, file.isEmpty() ? NativePath() : native(file));
    }
}

void TestHackController::loadReportsInTheDesignsOrder_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes"); // empty: no file
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<HackKind>("kind");
    QTest::addColumn<bool>("remembered");

    QTest::newRow("version 3.x") << "CWDN.PRC" << prc::MakeVersion3Hack().bytes
                                 << QStringList{"caption " + titleText + "Version 3.x  CWDN.PRC file found"}
                                 << HackKind::Version3x << true;
    QTest::newRow("version 1.x: caption, then the box")
        << "ZELK_V2.PRC" << prc::MakeVersion1Hack().bytes
        << QStringList{"caption " + titleText + "Version 1.x  ZELK_V2.PRC file found", "box " + Version1Message().title}
        << HackKind::Version1x << true;
    prc::HackValues wide;
    wide.alkLevels = {255, 190, 180};
    QTest::newRow("values out of range") << "CWDN.PRC" << prc::MakeVersion3Hack(wide).bytes
                                         << QStringList{"caption " + titleText + "Version 3.x  CWDN.PRC file found",
                                                        "box " + OutOfRangeMessage({}).title}
                                         << HackKind::Version3x << true;
    const QString none = "caption " + titleText + "NO PATCHABLE CWDN.PRC OR CWDN_REG.PRC FILE FOUND";
    QTest::newRow("no file: the box, then the caption")
        << QString() << QByteArray() << QStringList{"offer " + notFound, none} << HackKind::None << false;
    QTest::newRow("no block: the caption, then the box")
        << "CWDN_REG.PRC" << prc::MakeHack({}, NoBlocks()).bytes
        << QStringList{"caption " + titleText + "NO PATCHABLE CWDN_REG.PRC FILE FOUND", "offer " + notFound}
        << HackKind::None << false;
    prc::HackShape large;
    large.fileSize = 5001;
    QTest::newRow("too large: the caption, then the box")
        << "CWDN.PRC" << prc::MakeHack({}, large).bytes
        << QStringList{"caption " + titleText + "NO PATCHABLE CWDN.PRC FILE FOUND", "offer " + notFound}
        << HackKind::None << false;
}

void TestHackController::loadReportsInTheDesignsOrder()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, events);
    QFETCH(HackKind, kind);
    QFETCH(bool, remembered);
    Rig rig;
    if (!bytes.isEmpty())
        QVERIFY(rig.put(bytes, fileName));
    HackController &controller = rig.make();

    QVERIFY(controller.load(rig.folder()).loaded);
    QCOMPARE(rig.dialogs.events, events);
    QCOMPARE(controller.patchableKind(), kind);
    QCOMPARE(rig.remembered, remembered ? NativePathOf(rig.path(fileName)) : NativePath());
    QCOMPARE(controller.settings(), controller.loadResult().scan.settings);
}

// Three loads of the same empty folder with one controller, each taking another way out of the
// not-found box: the remembered file, a file from the dialog, and a cancelled dialog.
void TestHackController::notFoundBoxLeadsOn()
{
    Rig rig;
    QVERIFY(rig.put(prc::MakeVersion3Hack(At(16, 3)).bytes, "R&D/CWDN.PRC"));
    QVERIFY(rig.put(prc::MakeVersion1Hack(At(40, 10)).bytes, "other/MINE_v1.prc"));
    QVERIFY(QDir(rig.dir.path()).mkdir("empty"));
    rig.remembered = NativePathOf(rig.path("R&D/CWDN.PRC"));
    HackController &controller = rig.make();

    // The remembered file by name, its "&" doubled; chosen, it is loaded.
    rig.dialogs.choices << 1;
    (void)controller.load(rig.folder("empty"));
    // The order of the buttons gives the scripted choices their meaning: 0 opens the file dialog,
    // 1 the remembered file.
    QCOMPARE(
        rig.dialogs.offers.first(),
        (QStringList{"&Open a hack file...", "Open CWDN.PRC in " + QDir::toNativeSeparators(rig.path("R&&D")), "OK"}));
    // The fixture's offset of 62 is 3 rows of 20 and 2 over, and 2 * 8 gives back the x of 16. The
    // other file has 40, so symX tells which of the two was loaded.
    QCOMPARE(controller.settings().symX, 16);
    QCOMPARE(controller.caption(), titleText + "Version 3.x  CWDN.PRC file found");

    // The dialog's choice is loaded in turn; cancelled, the box does not come back.
    rig.remembered = NativePath();
    rig.dialogs.choices << 0;
    // Reached through the dialog, a file is loaded although its name is not one looked for in a
    // folder.
    rig.dialogs.files << NativePathOf(rig.path("other/MINE_v1.prc"));
    (void)controller.load(rig.folder("empty"));
    QCOMPARE(controller.settings().symX, 40);
    QCOMPARE(controller.patchableKind(), HackKind::Version1x);
    QCOMPARE(rig.remembered, NativePathOf(rig.path("other/MINE_v1.prc")));

    // Cleared so that the count below sees this load's box alone. The list of files is used up by
    // now, so the dialog counts as cancelled.
    rig.dialogs.events.clear();
    rig.dialogs.choices << 0;
    (void)controller.load(rig.folder("empty"));
    QCOMPARE(rig.dialogs.events.filter("offer").size(), 1);
    // The version 1.x file loaded before is gone from the controller: a load that finds nothing
    // replaces what was there.
    QCOMPARE(controller.patchableKind(), HackKind::None);
}

void TestHackController::changesAreNotLeftUnasked_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("leave");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("symX"); // after the open
    // The scripted answer is no, yet the other file opens, because the question is never put.
    QTest::newRow("nothing changed: not asked") << false << false << false << 40;
    QTest::newRow("changed, the other file") << true << true << true << 40;
    QTest::newRow("changed, cancelled") << true << false << true << 16;
}

void TestHackController::changesAreNotLeftUnasked()
{
    QFETCH(bool, changed);
    QFETCH(bool, leave);
    QFETCH(bool, asked);
    QFETCH(int, symX);
    Rig rig;
    QVERIFY(rig.put(prc::MakeVersion3Hack(At(16, 3)).bytes));
    QVERIFY(rig.put(prc::MakeVersion1Hack(At(40, 10)).bytes, "other/MINE_v1.prc"));
    HackController &controller = rig.make();
    (void)controller.load(rig.folder());
    if (changed)
        controller.settings().alkLevel[2] -= 5;
    rig.dialogs.answers << leave;
    rig.dialogs.events.clear();

    const HackLocation other = *LocatePath(NativePathOf(rig.path("other/MINE_v1.prc"))).location;
    const FileChange change = controller.openChosen(other);
    QCOMPARE(rig.dialogs.events.contains("ask " + UnpatchedMessage({}, {}, {}, {}).title), asked);
    QCOMPARE(change.loaded, !asked || leave);
    QCOMPARE(int(controller.settings().symX), symX);
}

// What a killed write left beside the file goes at the next load; a temporary file that
// another Wardtune is writing at that moment stays.
void TestHackController::loadRemovesStaleTemporaryFiles()
{
#ifdef _WIN32
    const QString stale = "~CWDN.PRC.wardtune-123456";
    const QString inUse = "~CWDN.PRC.wardtune-654321";
#else
    const QString stale = ".CWDN.PRC.wardtune-a1B2c3";
    const QString inUse = ".CWDN.PRC.wardtune-d4E5f6";
#endif
    Rig rig;
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes));
    QVERIFY(rig.put("half a patch", stale));
    QVERIFY(rig.put("a patch under way", inUse));
    QVERIFY(rig.put("someone else's", ".CWDN.PRC.other"));
    const fileplatform::Calls files;
    fileplatform::File held;
    QVERIFY(files.openForRead(NativePathOf(rig.path(inUse)), held).ok());
    QVERIFY(files.lock(held, fileplatform::LockKind::Shared).ok());
    (void)rig.make().load(rig.folder());
    QStringList left = QDir(rig.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QStringList want{".CWDN.PRC.other", inUse, "CWDN.PRC"};
    left.sort();
    want.sort();
    QCOMPARE(left, want);
}

void TestHackController::patchWrites()
{
    Rig rig;
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes));
    HackController &controller = rig.make();
    (void)controller.load(rig.folder());
    PatchSettings &edited = controller.settings();
    edited.symX = 48;
    edited.symY = 40;
    edited.alkBar = {}; // stale: the patch computes the bars anew
    rig.dialogs.events.clear();

    // Ready is said; the end of the program is the window's, on Written.
    const PatchOutcome outcome = controller.patch();
    QCOMPARE(outcome.end, PatchEnd::Written);
    QCOMPARE(rig.dialogs.events, QStringList{"box Ready"});
    QCOMPARE(rig.dialogs.messages[0].text,
             ReadyMessage(HackKind::Version3x, "CWDN.PRC", {true, false, true, true}).text);
    QCOMPARE(ReadAll(rig.path()), prc::MakeVersion3Hack(At(48, 40)).bytes);
    QCOMPARE(outcome.bytes, ReadAll(rig.path()));
}

// Without a patchable file nothing is written, nothing said, and nothing made beside it.
void TestHackController::nothingToPatchWritesNothing()
{
    for (const bool withFile : {true, false}) {
        Rig rig;
        const QByteArray bytes = prc::MakeHack({}, NoBlocks()).bytes;
        if (withFile) {
            QVERIFY(rig.put(bytes));
            QVERIFY(SetOld(rig.path()));
        }
        HackController &controller = rig.make();
        (void)controller.load(rig.folder());
        rig.dialogs.events.clear();
        QCOMPARE(controller.patch().end, PatchEnd::NothingToPatch);
        QVERIFY(rig.dialogs.events.isEmpty());
        if (withFile) {
            QCOMPARE(ReadAll(rig.path()), bytes);
            QCOMPARE(Modified(rig.path()), longAgo);
        }
        QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), withFile ? 1 : 0);
    }
}

void TestHackController::readyNamesFieldsWithoutPlace()
{
    prc::HackShape oneOperand;
    oneOperand.positionOperands = 1;
    Rig rig;
    QVERIFY(rig.put(prc::MakeHack({}, oneOperand).bytes));
    HackController &controller = rig.make();
    (void)controller.load(rig.folder());
    controller.settings().symY = 5;

    QCOMPARE(controller.patch().end, PatchEnd::Written);
    prc::HackValues after;
    after.screenOffset = 5 * 20;
    QCOMPARE(ReadAll(rig.path()), prc::MakeHack(after, oneOperand).bytes);
    // Only one of the two operands of the position had a place.
    QCOMPARE(rig.dialogs.messages.size(), 1);
    QCOMPARE(rig.dialogs.messages[0].text,
             ReadyMessage(HackKind::Version3x, "CWDN.PRC", {false, true, true, true}).text);
}

// Root may write any file, but a file without its owner's write permission is refused
// for every user; once the user allows it, the same patch goes through.
void TestHackController::patchRefusedLeavesTheFileUntilAllowed()
{
    Rig rig;
    const QByteArray before = prc::MakeVersion3Hack().bytes;
    QVERIFY(rig.put(before));
    QVERIFY(QFile::setPermissions(rig.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    HackController &controller = rig.make();
    (void)controller.load(rig.folder());
    controller.settings().alkLevel[0] = 200;
    rig.dialogs.events.clear();

    const PatchOutcome outcome = controller.patch();
    QCOMPARE(outcome.end, PatchEnd::NotWritten);
    QCOMPARE(outcome.write.cause, FileCause::WriteProtected);
    QCOMPARE(rig.dialogs.events, QStringList{"box " + NotPatchedMessage({}, {}).title});
    QCOMPARE(rig.dialogs.messages[0].text,
             NotPatchedMessage("CWDN.PRC", {FileCause::WriteProtected, "CWDN.PRC", true}).text);
    QVERIFY(rig.dialogs.questions.isEmpty());
    QCOMPARE(ReadAll(rig.path()), before);
    QCOMPARE(controller.settings().alkLevel[0], 200); // the user's settings are kept

    QVERIFY(QFile::setPermissions(rig.path(), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(controller.patch().end, PatchEnd::Written);
    prc::HackValues patched;
    patched.alkLevels = {200, 190, 180};
    QCOMPARE(ReadAll(rig.path()), prc::MakeVersion3Hack(patched).bytes);
}

// Mended: once the file had changed on disk, every patch was refused and the user's edits
// could only be lost. Now the refusal offers to patch the file as it is now.
void TestHackController::changedFileIsPatchedAsItIsNow_data()
{
    QTest::addColumn<QList<bool>>("answers");  // "Patch the file as it is now"?
    QTest::addColumn<QString>("theirs");       // what the other program wrote: values, longer, no blocks
    QTest::addColumn<bool>("failFirstFlush");  // the write after the new read fails once
    QTest::addColumn<QList<PatchEnd>>("ends"); // of each patch, first to last
    QTest::addColumn<QStringList>("titles");
    const QString changed = ChangedMessage({}, {}).title;
    const QString notDone = NotPatchedMessage({}, {}).title;
    QTest::newRow("leave it, then asked again")
        << QList<bool>{false, false} << "values" << false << QList<PatchEnd>{PatchEnd::Left, PatchEnd::Left}
        << QStringList{changed, changed};
    QTest::newRow("patched as it is now") << QList<bool>{true} << "values" << false
                                          << QList<PatchEnd>{PatchEnd::Written} << QStringList{changed, "Ready"};
    QTest::newRow("patched as it is now, longer")
        << QList<bool>{true} << "longer" << false << QList<PatchEnd>{PatchEnd::Written}
        << QStringList{changed, "Ready"};
    QTest::newRow("read again, no place now")
        << QList<bool>{true} << "no blocks" << false << QList<PatchEnd>{PatchEnd::NotRepatchable}
        << QStringList{changed, notDone};
    // The next patch compares with the file as read for "as it is now".
    QTest::newRow("then the disk fails once")
        << QList<bool>{true} << "longer" << true << QList<PatchEnd>{PatchEnd::NotWritten, PatchEnd::Written}
        << QStringList{changed, notDone, "Ready"};
}

void TestHackController::changedFileIsPatchedAsItIsNow()
{
    QFETCH(QList<bool>, answers);
    QFETCH(QString, theirs);
    QFETCH(bool, failFirstFlush);
    QFETCH(QList<PatchEnd>, ends);
    QFETCH(QStringList, titles);
    Rig rig;
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes));
    auto flushes = std::make_shared<int>(0);
    fileplatform::Calls files;
    if (failFirstFlush)
        files.flush = [flushes, real = files.flush](const fileplatform::File &file) {
            return ++*flushes == 1 ? fileplatform::Status{fileplatform::Cause::Io, 5} : real(file);
        };
    HackController &controller = rig.make(files);
    (void)controller.load(rig.folder());
    // Another program's version, written after the load: the symbol moved to (8, 1) and
    // other levels.
    prc::HackValues other = At(8, 1);
    other.alkLevels = {230, 200, 190};
    prc::HackShape shape = theirs == "no blocks" ? NoBlocks() : prc::HackShape{};
    if (theirs == "longer")
        shape.fileSize = prc::MakeVersion3Hack().bytes.size() + 300;
    const QByteArray theirBytes = prc::MakeHack(other, shape).bytes;
    QVERIFY(rig.put(theirBytes));
    // The user's changes: the whole position is written, (0, 40), and the levels.
    controller.settings().symY = 40;
    controller.settings().alkLevel[0] = 200;
    rig.dialogs.answers = answers;

    PatchOutcome outcome;
    for (const PatchEnd end : ends) {
        outcome = controller.patch();
        QCOMPARE(outcome.end, end);
    }
    QStringList shown;
    for (const auto &message : rig.dialogs.messages)
        shown << message.title;
    QCOMPARE(shown, titles);
    QCOMPARE(rig.dialogs.questions.size(), answers.size());
    QCOMPARE(rig.dialogs.questions.first(), patchAsItIsNow + "|" + leaveIt);
    QCOMPARE(rig.dialogs.messages[0].text, ChangedMessage("CWDN.PRC", {FileCause::Changed, "CWDN.PRC"}).text);
    prc::HackValues mine = At(0, 40);
    mine.alkLevels = {200, 190, 180};
    const bool written = ends.last() == PatchEnd::Written;
    QCOMPARE(ReadAll(rig.path()), written ? prc::MakeHack(mine, shape).bytes : theirBytes);
    QCOMPARE(outcome.write.cause, written ? FileCause::None : FileCause::Changed);
    if (ends.last() == PatchEnd::NotRepatchable) {
        QCOMPARE(outcome.again.scan.kind, HackKind::None);
        LoadResult again;
        again.outcome = LoadOutcome::Loaded;
        again.hackFile = "CWDN.PRC";
        QCOMPARE(rig.dialogs.messages.last().text, NotRepatchableMessage("CWDN.PRC", again)->text);
    }
}

// A file given by name, not one of the four: "Patch the file as it is now" reads and
// patches that file; when it cannot be read at that moment, the message says why.
void TestHackController::givenFileIsPatchedAsItIsNow_data()
{
    QTest::addColumn<bool>("unreadable"); // made a loop of links while the question is up
    QTest::newRow("patched") << false;
#ifndef _WIN32
    QTest::newRow("cannot be read then") << true;
#endif
}

void TestHackController::givenFileIsPatchedAsItIsNow()
{
    QFETCH(bool, unreadable);
    Rig rig;
    const QString given = rig.path("elsewhere/MYHACK.PRC");
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes, "elsewhere/MYHACK.PRC"));
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes)); // the current folder's CWDN.PRC, not to be touched
    HackController &controller = rig.make();
    (void)controller.load({NativePathOf(rig.dir.path()), NativePathOf(given)});
    controller.settings().alkLevel[0] = 200;

    prc::HackValues other;
    other.alkLevels = {230, 200, 190};
    QVERIFY(prc::WriteFixture(given, prc::MakeVersion3Hack(other).bytes));
    rig.dialogs.answers = {true};
    if (unreadable)
        rig.dialogs.whileAsking = [&] { QVERIFY(QFile::remove(given) && QFile::link("MYHACK.PRC", given)); };
    rig.dialogs.events.clear();
    const PatchOutcome outcome = controller.patch();

    QCOMPARE(rig.dialogs.messages[0].text, ChangedMessage("MYHACK.PRC", {FileCause::Changed, "MYHACK.PRC"}).text);
    QCOMPARE(ReadAll(rig.path()), prc::MakeVersion3Hack().bytes);
    if (unreadable) {
        QCOMPARE(outcome.end, PatchEnd::NotRepatchable);
        LoadResult again;
        again.outcome = LoadOutcome::CannotRead;
        again.path = NativePathOf(given);
        again.hackFile = "MYHACK.PRC";
        again.readCause = FileCause::LinkLoop;
        QCOMPARE(rig.dialogs.messages[1].text, NotRepatchableMessage("MYHACK.PRC", again)->text);
        return;
    }
    QCOMPARE(outcome.end, PatchEnd::Written);
    prc::HackValues mine;
    mine.alkLevels = {200, 190, 180};
    QCOMPARE(ReadAll(given), prc::MakeVersion3Hack(mine).bytes);
}

// Runs on a QCoreApplication, so the test needs no display or platform plugin.
QTEST_GUILESS_MAIN(TestHackController)
#include "tst_hackcontroller.moc"
