// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hack file's controller without a window: built and linked without Qt Widgets, it
// loads and reports, offers the not-found box's ways on, asks before changes are left,
// and patches with the question and the second read when another program changed the
// file. A fake Dialogs answers; the caption arrives by its signal, so the order of the
// caption and the boxes shows.

#include "hackcontroller.h"
#include "messages.h"
#include "prcbuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers as a test scripts it and records every box and caption in order.
class FakeDialogs final : public Dialogs {
public:
    QStringList events;                // "box TITLE", "ask TITLE", "offer TITLE", "caption TEXT", "end"
    QList<bool> answers;               // ask(); once used up: no
    QList<int> choices;                // offer(); once used up: OK
    QList<QStringList> offers;         // the buttons of each offer()
    QList<NativePath> files;           // the file dialog; once used up: cancelled
    std::function<void()> whileAsking; // what happens on the disk while a question is up

    void inform(QWidget *, const QString &title, const QString &) override { events << "box " + title; }
    bool ask(QWidget *, const QString &title, const QString &, const QString &, const QString &) override
    {
        events << "ask " + title;
        if (whileAsking)
            whileAsking();
        return !answers.isEmpty() && answers.takeFirst();
    }
    int offer(QWidget *, const QString &title, const QString &, const QList<BoxButton> &buttons, int okIndex) override
    {
        events << "offer " + title;
        QStringList texts;
        for (const BoxButton &button : buttons)
            texts << button.text();
        offers << texts;
        return choices.isEmpty() ? okIndex : choices.takeFirst();
    }
    NativePath chooseHackFile(QWidget *, const NativePath &) override
    {
        return files.isEmpty() ? NativePath() : files.takeFirst();
    }
    void endProgram() override { events << "end"; }
};

const QString titleText = QStringLiteral("Cellwarden Patch-Board - v3.0 --- ");
const QString notFound = NotFoundMessage({}).title; // its words are held by tst_words

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

prc::HackValues At(int x, int y)
{
    prc::HackValues values;
    values.screenOffset = quint16(y * 20 + x / 8);
    return values;
}

// A scratch folder, the fake, a memory of the file opened last, and the controller.
struct Rig {
    QTemporaryDir dir;
    FakeDialogs dialogs;
    NativePath remembered;
    std::unique_ptr<HackController> controller;

    HackController &make()
    {
        FileMemory memory{[this] { return remembered; }, [this](const NativePath &file) { remembered = file; }};
        controller = std::make_unique<HackController>(dialogs, nullptr, fileplatform::Calls{}, memory);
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
    void patchWritesAndEnds();
    void patchRefusedLeavesTheFile();
    void changedFileIsPatchedAsItIsNow_data();
    void changedFileIsPatchedAsItIsNow();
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
    const auto native = [&rig](const QString &name) {
        return name == "." ? NativePath(".") : NativePathOf(rig.path(name));
    };

    const PathLocation located = LocatePath(native(path));
    QCOMPARE(located.missing, missing);
    QCOMPARE(located.location.has_value(), !missing);
    if (!missing) {
        QCOMPARE(located.location->folder, native(folder));
        QCOMPARE(located.location->file, file.isEmpty() ? NativePath() : native(file));
    }
}

void TestHackController::loadReportsInTheDesignsOrder_data()
{
    QTest::addColumn<QByteArray>("bytes"); // CWDN.PRC; empty: none
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<HackKind>("kind");
    QTest::addColumn<bool>("remembered");

    QTest::newRow("version 3.x") << prc::MakeVersion3Hack().bytes
                                 << QStringList{"caption " + titleText + "Version 3.x  CWDN.PRC file found"}
                                 << HackKind::Version3x << true;
    QTest::newRow("version 1.x: caption, then the box")
        << prc::MakeVersion1Hack().bytes
        << QStringList{"caption " + titleText + "Version 1.x  CWDN.PRC file found", "box " + Version1Message({}).title}
        << HackKind::Version1x << true;
    prc::HackValues wide;
    wide.alkLevels = {255, 190, 180};
    QTest::newRow("values out of range") << prc::MakeVersion3Hack(wide).bytes
                                         << QStringList{"caption " + titleText + "Version 3.x  CWDN.PRC file found",
                                                        "box " + OutOfRangeMessage({}, {}).title}
                                         << HackKind::Version3x << true;
    const QString none = "caption " + titleText + "NO PATCHABLE CWDN.PRC OR CWDN_REG.PRC FILE FOUND";
    QTest::newRow("no file: the box, then the caption")
        << QByteArray() << QStringList{"offer " + notFound, none} << HackKind::None << false;
    prc::HackShape large;
    large.fileSize = 5001;
    QTest::newRow("too large: the caption, then the box")
        << prc::MakeHack({}, large).bytes
        << QStringList{"caption " + titleText + "NO PATCHABLE CWDN.PRC FILE FOUND", "offer " + notFound}
        << HackKind::None << false;
}

void TestHackController::loadReportsInTheDesignsOrder()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, events);
    QFETCH(HackKind, kind);
    QFETCH(bool, remembered);
    Rig rig;
    if (!bytes.isEmpty())
        QVERIFY(rig.put(bytes));
    HackController &controller = rig.make();

    QVERIFY(controller.load(rig.folder()).loaded);
    QCOMPARE(rig.dialogs.events, events);
    QCOMPARE(controller.patchableKind(), kind);
    QCOMPARE(rig.remembered, remembered ? NativePathOf(rig.path()) : NativePath());
    QCOMPARE(controller.settings(), controller.loadResult().scan.settings);
}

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
    QCOMPARE(
        rig.dialogs.offers.first(),
        (QStringList{"&Open a hack file...", "Open CWDN.PRC in " + QDir::toNativeSeparators(rig.path("R&&D")), "OK"}));
    QCOMPARE(controller.settings().symX, 16);
    QCOMPARE(controller.caption(), titleText + "Version 3.x  CWDN.PRC file found");

    // The dialog's choice is loaded in turn; cancelled, the box does not come back.
    rig.remembered = NativePath();
    rig.dialogs.choices << 0;
    rig.dialogs.files << NativePathOf(rig.path("other/MINE_v1.prc"));
    (void)controller.load(rig.folder("empty"));
    QCOMPARE(controller.settings().symX, 40);
    QCOMPARE(controller.patchableKind(), HackKind::Version1x);
    QCOMPARE(rig.remembered, NativePathOf(rig.path("other/MINE_v1.prc")));

    rig.dialogs.events.clear();
    rig.dialogs.choices << 0;
    (void)controller.load(rig.folder("empty"));
    QCOMPARE(rig.dialogs.events.filter("offer").size(), 1);
    QCOMPARE(controller.patchableKind(), HackKind::None);
}

void TestHackController::changesAreNotLeftUnasked_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("leave");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("symX"); // after the open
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
    PatchSettings shown = controller.settings();
    if (changed)
        shown.alkLevel[2] -= 5;
    rig.dialogs.answers << leave;
    rig.dialogs.events.clear();

    const HackLocation other = *LocatePath(NativePathOf(rig.path("other/MINE_v1.prc"))).location;
    const FileChange change = controller.openChosen(other, shown);
    QCOMPARE(rig.dialogs.events.contains("ask " + UnpatchedMessage({}, {}, {}, {}, {}).title), asked);
    QCOMPARE(change.loaded, !asked || leave);
    QCOMPARE(int(controller.settings().symX), symX);
}

void TestHackController::patchWritesAndEnds()
{
    Rig rig;
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes));
    HackController &controller = rig.make();
    (void)controller.load(rig.folder());
    PatchSettings shown = controller.settings();
    shown.symX = 48;
    shown.symY = 40;
    shown.alkBar = {}; // stale: the patch computes the bars anew
    rig.dialogs.events.clear();

    const PatchOutcome outcome = controller.patch(shown);
    QCOMPARE(outcome.end, PatchEnd::Written);
    QCOMPARE(rig.dialogs.events, (QStringList{"box Ready", "end"}));
    QCOMPARE(ReadAll(rig.path()), prc::MakeVersion3Hack(At(48, 40)).bytes);
    QCOMPARE(outcome.bytes, ReadAll(rig.path()));

    // Without a patchable file the program ends and writes nothing.
    Rig none;
    HackController &empty = none.make();
    (void)empty.load(none.folder());
    none.dialogs.events.clear();
    QCOMPARE(empty.patch(empty.settings()).end, PatchEnd::NothingToPatch);
    QCOMPARE(none.dialogs.events, QStringList{"end"});
}

void TestHackController::patchRefusedLeavesTheFile()
{
    Rig rig;
    const QByteArray before = prc::MakeVersion3Hack().bytes;
    QVERIFY(rig.put(before));
    // No write permission for its owner: refused, even to root.
    QVERIFY(QFile::setPermissions(rig.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    HackController &controller = rig.make();
    (void)controller.load(rig.folder());
    PatchSettings shown = controller.settings();
    shown.symX = 48;
    rig.dialogs.events.clear();

    const PatchOutcome outcome = controller.patch(shown);
    QCOMPARE(outcome.end, PatchEnd::NotWritten);
    QCOMPARE(outcome.write.cause, FileCause::WriteProtected);
    QCOMPARE(rig.dialogs.events, QStringList{"box " + NotPatchedMessage({}, {}, {}).title}); // and the program goes on
    QCOMPARE(ReadAll(rig.path()), before);
    QCOMPARE(controller.settings().symX, 48); // the user's settings are kept
}

void TestHackController::changedFileIsPatchedAsItIsNow_data()
{
    QTest::addColumn<QList<bool>>("answers"); // "Patch the file as it is now"?
    QTest::addColumn<bool>("keepsBlocks");    // what the other program writes keeps the settings' blocks
    QTest::addColumn<PatchEnd>("end");
    QTest::newRow("leave it") << QList<bool>{false} << true << PatchEnd::Left;
    QTest::newRow("patched as it is now") << QList<bool>{true} << true << PatchEnd::Written;
    QTest::newRow("read again, no place now") << QList<bool>{true} << false << PatchEnd::NotRepatchable;
}

void TestHackController::changedFileIsPatchedAsItIsNow()
{
    QFETCH(QList<bool>, answers);
    QFETCH(bool, keepsBlocks);
    QFETCH(PatchEnd, end);
    Rig rig;
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes));
    // Another program's version, written after the load: the symbol moved to (8, 1).
    prc::HackShape shape;
    shape.calibrationBlock = shape.warningBlock = shape.infoTexts = keepsBlocks;
    const QByteArray theirs = prc::MakeHack(At(8, 1), shape).bytes;
    HackController &controller = rig.make();
    (void)controller.load(rig.folder());
    QVERIFY(rig.put(theirs));
    PatchSettings shown = controller.settings();
    shown.symY = 40; // the user's change: the whole position is written, (0, 40)
    rig.dialogs.answers = answers;
    rig.dialogs.events.clear();

    const PatchOutcome outcome = controller.patch(shown);
    QCOMPARE(outcome.end, end);
    QCOMPARE(rig.dialogs.events.first(), "ask " + ChangedMessage({}, {}, {}).title);
    QCOMPARE(outcome.write.cause, end == PatchEnd::Written ? FileCause::None : FileCause::Changed);
    if (end == PatchEnd::Written)
        QCOMPARE(ReadAll(rig.path()), prc::MakeVersion3Hack(At(0, 40)).bytes);
    else
        QCOMPARE(ReadAll(rig.path()), theirs);
    if (end == PatchEnd::NotRepatchable) {
        QCOMPARE(outcome.again.scan.kind, HackKind::None);
        QCOMPARE(rig.dialogs.events.last(), "box " + NotRepatchableMessage({}, LoadResult{}, {})->title);
    }
}

QTEST_GUILESS_MAIN(TestHackController)
#include "tst_hackcontroller.moc"
