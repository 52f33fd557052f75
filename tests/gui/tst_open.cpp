// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reaching the hack file from the window: "Open a hack file..." through the file dialog,
// a file or folder dropped, the question before changes not yet patched are left, and the
// not-found box's ways on, the file remembered from the run before among them. The
// settings live in the test's own XDG_CONFIG_HOME (tests/gui/CMakeLists.txt), emptied
// before every case.

#include "batterygroup.h"
#include "desktopdialogs.h"
#include "guitest.h"
#include "mainwindow.h"
#include "messages.h"
#include "prcbuilder.h"
#include "previewpanel.h"
#include "rememberedfile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

namespace {

// On Linux the settings are a file under XDG_CONFIG_HOME; on Windows the registry.
constexpr bool settingsInAFile = std::is_same_v<NativePath::value_type, char>;

QString SettingsFile()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Wardtune/Wardtune.conf");
}

const QString titleText = QStringLiteral("Cellwarden Patch-Board - v3.0 --- ");
const QString noFileCaption = titleText + "NO PATCHABLE CWDN.PRC OR CWDN_REG.PRC FILE FOUND";
const QString notFoundTitle = NotFoundTitle();

// A version 3.x file with the symbol at (16, 3) and Alkaline calibration 2.90 to 2.40 V.
prc::HackValues FirstValues()
{
    prc::HackValues values;
    values.alkBars = {290, 283, 276, 269, 261, 254, 247, 240};
    values.screenOffset = 3 * 20 + 16 / 8;
    return values;
}

// A version 1.x file with the symbol at (40, 10) and NiCad calibration 2.80 to 2.30 V.
prc::HackValues OtherValues()
{
    prc::HackValues values;
    values.nicBars = {280, 273, 266, 259, 251, 244, 237, 230};
    values.screenOffset = 10 * 20 + 40 / 8;
    return values;
}

// "start" holds the first file, "other" the second (another name, which no lookup takes).
bool PutBoth(const Window &rig)
{
    return rig.put(prc::MakeVersion3Hack(FirstValues()).bytes, "start/CWDN.PRC") &&
           rig.put(prc::MakeVersion1Hack(OtherValues()).bytes, "other/MINE_v1.prc");
}

// The question's words, written out: this file in its folder, then the other file in its
// folder, or the folder alone when it holds none.
QString QuestionText(const QString &folder, const QString &otherFile, const QString &otherFolder)
{
    const QString other = otherFile.isEmpty() ? "the folder " + otherFolder : otherFile + " in " + otherFolder;
    return "Leave your changes to CWDN.PRC in " + folder + " unpatched,\nand open " + other + "?\n";
}

// Sends a drag of `urls` over the window and, when it is taken, the drop; true when taken.
bool Drop(Main &window, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint point = window.inner()->geometry().center();
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

} // namespace

class TestOpen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void openReplacesWhatTheWindowShowed();
    void cancelledDialogChangesNothing();
    void changesNotPatchedAreAskedAbout_data();
    void changesNotPatchedAreAskedAbout();
    void questionNamesBothFolders_data();
    void questionNamesBothFolders();
    void questionFromARelativeStartNamesWholeFolders();
    void noQuestionWithoutAHackFile();
    void dropOpensOneFileOrFolder_data();
    void dropOpensOneFileOrFolder();
    void notFoundBoxOpensTheDialog();
    void notFoundBoxOffersTheRememberedFile();
    void rememberedNameShowsItsAmpersand();
    void rememberedFileNotOfferedOnceUnfit_data();
    void rememberedFileNotOfferedOnceUnfit();
    void rememberedPathKeepsItsBytes();
    void rememberedFromTheCurrentFolderIsAbsolute();
    void sameFileAgainLeavesTheSettingsAlone();
    void fileThatIsNoHackKeepsTheRememberedOne();
    void printKeepsNoSettings();
};

void TestOpen::initTestCase()
{
    // On Linux the settings must land in the test's folder, never in the user's.
    if constexpr (settingsInAFile)
        QVERIFY(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
}

void TestOpen::init()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Wardtune", "Wardtune").clear();
}

void TestOpen::openReplacesWhatTheWindowShowed()
{
    Window rig{Window::later};
    QVERIFY(PutBoth(rig));
    Main &window = rig.start("start");
    QVERIFY(rig.shown());
    QCOMPARE(window.preview()->xs()->value(), 16);
    QCOMPARE(window.alkGroup()->maxBar()->value(), 290);

    // Ctrl+O, and the dialog starts in the folder of the file open now.
    rig.dialogs.files << NativePathOf(rig.path("other/MINE_v1.prc"));
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(rig.dialogs.folders, QList<NativePath>{NativePathOf(rig.path("start"))});

    // As `wardtune other/MINE_v1.prc` starts: caption, message, patch entry, controls.
    QCOMPARE(window.windowTitle(), titleText + "Version 1.x  MINE_v1.prc file found");
    QCOMPARE(rig.titles(), QStringList{Version1Title()});
    QVERIFY(rig.dialogs.questions.isEmpty()); // nothing had been changed
    QVERIFY(window.patchAction()->isEnabled());
    QCOMPARE(window.preview()->xs()->value(), 40);
    QCOMPARE(window.preview()->ys()->value(), 10);
    QCOMPARE(window.nicGroup()->maxBar()->value(), 280);
    // Nothing of the first file stays: its calibration is back at the start value.
    PatchSettings start;
    ApplyPreset(start, 0);
    QCOMPARE(window.alkGroup()->maxBar()->value(), start.alkMax);

    // The patch goes to the file opened; the first stays as it was.
    window.preview()->xs()->setValue(48);
    window.patchAction()->trigger();
    QCOMPARE(rig.dialogs.messages.last().title, ReadyTitle());
    prc::HackValues moved = OtherValues();
    moved.screenOffset = 10 * 20 + 48 / 8;
    QCOMPARE(ReadAll(rig.path("other/MINE_v1.prc")), prc::MakeVersion1Hack(moved).bytes);
    QCOMPARE(ReadAll(rig.path("start/CWDN.PRC")), prc::MakeVersion3Hack(FirstValues()).bytes);
}

void TestOpen::cancelledDialogChangesNothing()
{
    Window rig{Window::later};
    QVERIFY(PutBoth(rig));
    Main &window = rig.start("start");
    QVERIFY(rig.shown());
    window.preview()->xs()->setValue(64);
    const QString caption = window.windowTitle();
    const PatchSettings before = window.patchSettings();

    window.openAction()->trigger(); // the dialog gives nothing: cancelled
    QCOMPARE(rig.dialogs.folders.size(), 1);
    QCOMPARE(window.windowTitle(), caption);
    QCOMPARE(window.patchSettings(), before);
    QCOMPARE(window.preview()->xs()->value(), 64);
    QVERIFY(rig.dialogs.messages.isEmpty());
}

void TestOpen::changesNotPatchedAreAskedAbout_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<bool>("leave");
    QTest::newRow("dialog, open the other file") << false << true;
    QTest::newRow("dialog, cancel") << false << false;
    QTest::newRow("drop, open the other file") << true << true;
    QTest::newRow("drop, cancel") << true << false;
}

void TestOpen::changesNotPatchedAreAskedAbout()
{
    QFETCH(bool, dropped);
    QFETCH(bool, leave);

    Window rig{Window::later};
    QVERIFY(PutBoth(rig));
    Main &window = rig.start("start");
    QVERIFY(rig.shown());
    window.alkGroup()->levelBar(2)->setValue(window.alkGroup()->levelBar(2)->value() - 5);
    const PatchSettings changed = window.patchSettings();
    rig.dialogs.answers << leave;

    const QString other = rig.path("other/MINE_v1.prc");
    if (dropped) {
        QVERIFY(Drop(window, {QUrl::fromLocalFile(other)}));
        QTRY_COMPARE(rig.dialogs.questions.size(), 1);
    } else {
        rig.dialogs.files << NativePathOf(other);
        window.openAction()->trigger();
    }
    QCOMPARE(rig.dialogs.questions, QStringList{"Open the other file|Cancel"});
    QCOMPARE(rig.dialogs.messages.first().title, UnpatchedTitle());
    QCOMPARE(rig.dialogs.messages.first().text, QuestionText(QDir::toNativeSeparators(rig.path("start")), "MINE_v1.prc",
                                                             QDir::toNativeSeparators(rig.path("other"))));

    if (leave) {
        QCOMPARE(window.windowTitle(), titleText + "Version 1.x  MINE_v1.prc file found");
        QCOMPARE(window.preview()->xs()->value(), 40);
    } else {
        QCOMPARE(window.windowTitle(), titleText + "Version 3.x  CWDN.PRC file found");
        QCOMPARE(window.patchSettings(), changed);
        QCOMPARE(rig.dialogs.messages.size(), 1);
    }
}

void TestOpen::questionNamesBothFolders_data()
{
    QTest::addColumn<QString>("dropped");
    // What the question names as the other file: the file and its folder, or the folder alone.
    QTest::addColumn<QString>("otherFile");
    QTest::addColumn<QString>("otherFolder");
    QTest::newRow("a file of another name") << "other/MINE_v1.prc"
                                            << "MINE_v1.prc"
                                            << "other";
    QTest::newRow("a file of the same name") << "card/CWDN.PRC"
                                             << "CWDN.PRC"
                                             << "card";
    QTest::newRow("a folder, by the file it holds") << "card"
                                                    << "CWDN.PRC"
                                                    << "card";
    QTest::newRow("a folder without a hack file") << "empty" << QString() << "empty";
}

// Both files are usually called CWDN.PRC: the question tells them apart by their folders.
void TestOpen::questionNamesBothFolders()
{
    QFETCH(QString, dropped);
    QFETCH(QString, otherFile);
    QFETCH(QString, otherFolder);
    Window rig{Window::later};
    QVERIFY(PutBoth(rig));
    QVERIFY(rig.put(prc::MakeVersion3Hack(OtherValues()).bytes, "card/CWDN.PRC"));
    QVERIFY(QDir(rig.dir.path()).mkpath("empty"));
    Main &window = rig.start("start");
    QVERIFY(rig.shown());
    window.alkGroup()->levelBar(2)->setValue(window.alkGroup()->levelBar(2)->value() - 5);
    rig.dialogs.answers << false;

    QVERIFY(Drop(window, {QUrl::fromLocalFile(rig.path(dropped))}));
    QTRY_COMPARE(rig.dialogs.questions.size(), 1);
    QCOMPARE(rig.dialogs.messages.first().text, QuestionText(QDir::toNativeSeparators(rig.path("start")), otherFile,
                                                             QDir::toNativeSeparators(rig.path(otherFolder))));
    QCOMPARE(window.windowTitle(), titleText + "Version 3.x  CWDN.PRC file found");
}

// Started in the file's folder with no path, as "wardtune" run there, and given the other
// file by a relative path: the question names both folders whole, in one form, with no
// separator at the end.
void TestOpen::questionFromARelativeStartNamesWholeFolders()
{
    Window rig{Window::later};
    QVERIFY(PutBoth(rig));
    const auto back = qScopeGuard([before = QDir::currentPath()] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(rig.path("start")));
    // As the system names the folder the program runs in, links resolved.
    const QString start = QDir::currentPath();
    const QString other = QDir::cleanPath(start + "/../other");
    Main &window = rig.start(Environment{HackLocation{}, QSize(1280, 1024), 96});
    QVERIFY(rig.shown());
    window.alkGroup()->levelBar(2)->setValue(window.alkGroup()->levelBar(2)->value() - 5);
    rig.dialogs.files << NativePathOf("../other/MINE_v1.prc");
    window.openAction()->trigger();
    QCOMPARE(rig.dialogs.questions.size(), 1);
    QCOMPARE(rig.dialogs.messages.first().text,
             QuestionText(QDir::toNativeSeparators(start), "MINE_v1.prc", QDir::toNativeSeparators(other)));
}

// Settings changed while no hack file is open have nowhere to go: nothing is asked.
void TestOpen::noQuestionWithoutAHackFile()
{
    Window rig{Window::later};
    QVERIFY(rig.put(prc::MakeVersion1Hack(OtherValues()).bytes, "other/MINE_v1.prc"));
    Main &window = rig.start("start"); // "start" is empty
    QVERIFY(rig.shown());
    QCOMPARE(window.windowTitle(), noFileCaption);
    window.preview()->xs()->setValue(window.preview()->xs()->value() + 8);
    window.alkGroup()->levelBar(2)->setValue(window.alkGroup()->levelBar(2)->value() - 5);

    rig.dialogs.files << NativePathOf(rig.path("other/MINE_v1.prc"));
    window.openAction()->trigger();
    QCOMPARE(rig.dialogs.questions, QStringList{});
    QCOMPARE(window.windowTitle(), titleText + "Version 1.x  MINE_v1.prc file found");
}

void TestOpen::dropOpensOneFileOrFolder_data()
{
    QTest::addColumn<QStringList>("dropped"); // relative to the scratch folder; "http:" a remote URL
    QTest::addColumn<QString>("caption");     // empty: refused, the window as it was

    QTest::newRow("a file") << QStringList{"other/MINE_v1.prc"} << titleText + "Version 1.x  MINE_v1.prc file found";
    QTest::newRow("a folder, looked in") << QStringList{"other"} << titleText + "Version 3.x  ZELK_V2.PRC file found";
    QTest::newRow("two files") << QStringList{"other/MINE_v1.prc", "other/ZELK_V2.PRC"} << QString();
    QTest::newRow("a file that is not there") << QStringList{"other/GONE.PRC"} << QString();
    QTest::newRow("a remote file") << QStringList{"http:"} << QString();
}

void TestOpen::dropOpensOneFileOrFolder()
{
    QFETCH(QStringList, dropped);
    QFETCH(QString, caption);

    Window rig{Window::later};
    QVERIFY(rig.put(prc::MakeVersion1Hack(OtherValues()).bytes, "other/MINE_v1.prc"));
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes, "other/ZELK_V2.PRC"));
    Main &window = rig.start("start"); // "start" is empty
    QVERIFY(rig.shown());
    QCOMPARE(window.windowTitle(), noFileCaption);
    rig.dialogs.messages.clear();

    QList<QUrl> urls;
    for (const QString &name : dropped)
        urls << (name == "http:" ? QUrl("http://www.cellwarden.example/CWDN.PRC")
                                 : QUrl::fromLocalFile(rig.path(name)));
    const bool taken = Drop(window, urls);
    QCOMPARE(taken, !caption.isEmpty());
    if (taken) {
        QTRY_COMPARE(window.windowTitle(), caption);
        QVERIFY(window.patchAction()->isEnabled());
    } else {
        QTest::qWait(50); // anything queued would run now
        QCOMPARE(window.windowTitle(), noFileCaption);
        QVERIFY(rig.dialogs.messages.isEmpty()); // refused by the cursor, not with a message
    }
}

void TestOpen::notFoundBoxOpensTheDialog()
{
    Window rig{Window::later};
    QVERIFY(rig.put(prc::MakeVersion1Hack(OtherValues()).bytes, "other/MINE_v1.prc"));
    rig.dialogs.choices << 0; // "Open a hack file..."
    rig.dialogs.files << NativePathOf(rig.path("other/MINE_v1.prc"));
    Main &window = rig.start("start");

    // Nothing remembered: the dialog's button and OK, and the dialog starts at home.
    QCOMPARE(rig.dialogs.offers, QList<QStringList>{(QStringList{"&Open a hack file...", "OK"})});
    QCOMPARE(rig.dialogs.folders, QList<NativePath>{NativePathOf(QDir::homePath())});
    // All before the window is first shown, which then shows the file chosen.
    QCOMPARE(rig.titles(), (QStringList{notFoundTitle, Version1Title()}));
    QCOMPARE(window.windowTitle(), titleText + "Version 1.x  MINE_v1.prc file found");
    QVERIFY(window.patchAction()->isEnabled());
    QVERIFY(rig.shown());
    QCOMPARE(window.preview()->xs()->value(), 40);

    // Chosen again and cancelled, the box comes back no more: the window has no file.
    Window again{Window::later};
    again.dialogs.choices << 0;
    Main &empty = again.start("start");
    QCOMPARE(again.titles(), QStringList{notFoundTitle});
    QCOMPARE(empty.windowTitle(), noFileCaption);
    QVERIFY(!empty.patchAction()->isEnabled());
}

void TestOpen::notFoundBoxOffersTheRememberedFile()
{
    // A run on the file remembers it ...
    Window first{Window::later};
    QVERIFY(QDir(first.dir.path()).mkdir("R&D"));
    QVERIFY(first.put(prc::MakeVersion3Hack(FirstValues()).bytes, "R&D/CWDN.PRC"));
    first.start("R&D");
    if constexpr (settingsInAFile)
        QVERIFY(QFileInfo::exists(SettingsFile()));

    // ... and a run from a folder without one offers it by name, in one click; the "&"
    // of its folder is shown, not taken for an access key.
    Window later{Window::later};
    later.dialogs.choices << 1;
    Main &window = later.start("start");
    const QString folder = QDir::toNativeSeparators(first.path("R&&D"));
    QCOMPARE(later.dialogs.offers,
             QList<QStringList>{(QStringList{"&Open a hack file...", "Open CWDN.PRC in " + folder, "OK"})});
    QCOMPARE(window.windowTitle(), titleText + "Version 3.x  CWDN.PRC file found");
    QVERIFY(window.patchAction()->isEnabled());
    QVERIFY(later.shown());
    QCOMPARE(window.preview()->xs()->value(), 16);

    // The dialog starts where that file is, once the window has it.
    window.openAction()->trigger();
    QCOMPARE(later.dialogs.folders, QList<NativePath>{NativePathOf(first.path("R&D"))});
}

// A file named with an "&": the button for it shows the "&" (doubled in its text, which
// takes a single one for an access key), and its tooltip and accessible description say
// the name as it is written.
void TestOpen::rememberedNameShowsItsAmpersand()
{
    Window first{Window::later};
    QVERIFY(first.put(prc::MakeVersion3Hack(FirstValues()).bytes, "lab/R&D.PRC"));
    const NativePath file = NativePathOf(first.path("lab/R&D.PRC"));
    first.start(Environment{HackLocation{file.parent_path(), file}, QSize(1280, 1024), 96});
    QCOMPARE(RememberedHackFile(), file);

    Window later{Window::later};
    QVERIFY(QDir(later.dir.path()).mkpath("start"));
    struct {
        QString text;
        QString toolTip;
        QString description;
    } seen;
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        const auto buttons = box->findChildren<QPushButton *>();
        for (const QPushButton *button : buttons)
            if (button->text().startsWith("Open R"))
                seen = {button->text(), button->toolTip(), button->accessibleDescription()};
        box->reject();
    });
    DesktopDialogs desktop;
    const Main window(later.environment({1280, 1024}, 96, "start"), desktop);
    const QString folder = QDir::toNativeSeparators(first.path("lab"));
    QCOMPARE(seen.text, "Open R&&D.PRC in " + folder);
    QCOMPARE(seen.toolTip, "Open R&D.PRC in " + folder);
    QCOMPARE(seen.description, "Open R&D.PRC in " + folder);
}

void TestOpen::rememberedFileNotOfferedOnceUnfit_data()
{
    QTest::addColumn<QByteArray>("nowBytes"); // empty: the file is gone
    QTest::newRow("gone") << QByteArray();
    prc::HackShape noBlocks;
    noBlocks.calibrationBlock = false;
    noBlocks.warningBlock = false;
    noBlocks.infoTexts = false;
    QTest::newRow("no longer a hack file") << prc::MakeHack({}, noBlocks).bytes;
}

void TestOpen::rememberedFileNotOfferedOnceUnfit()
{
    QFETCH(QByteArray, nowBytes);
    Window first{Window::later};
    QVERIFY(PutBoth(first));
    first.start("start");
    QCOMPARE(RememberedHackFile(), NativePathOf(first.path("start/CWDN.PRC")));
    if (nowBytes.isEmpty())
        QVERIFY(QFile::remove(first.path("start/CWDN.PRC")));
    else
        QVERIFY(first.put(nowBytes, "start/CWDN.PRC"));

    Window later{Window::later};
    later.start("start");
    QCOMPARE(later.dialogs.offers, QList<QStringList>{(QStringList{"&Open a hack file...", "OK"})});
}

void TestOpen::rememberedPathKeepsItsBytes()
{
    if constexpr (!settingsInAFile)
        QSKIP("Windows names are UTF-16 text");
    // A folder named in Latin-1, as an old USB stick has it: not valid UTF-8.
    Window first{Window::later};
    const std::string latin1 = QFile::encodeName(first.dir.path()).toStdString() + "/Pal\xe9";
    const NativePath folder(latin1);
    QVERIFY(std::filesystem::create_directory(folder));
    const NativePath file = folder / "CWDN.PRC";
    QVERIFY(first.put(prc::MakeVersion3Hack(FirstValues()).bytes, "ok.prc"));
    std::filesystem::copy_file(NativePathOf(first.path("ok.prc")), file);
    first.start(Environment{HackLocation{folder, {}}, QSize(1280, 1024), 96});
    QCOMPARE(RememberedHackFile().native(), file.native());

    Window later{Window::later};
    later.dialogs.choices << 1;
    Main &window = later.start("start");
    QCOMPARE(window.windowTitle(), titleText + "Version 3.x  CWDN.PRC file found");
    const NativePath opened = window.loadResult().path;
    std::filesystem::remove_all(folder); // QTemporaryDir cannot name it
    QCOMPARE(opened.native(), file.native());
}

// Started with no path, the window looks in ".": what it remembers is the whole path, so a
// later run from another folder still finds the file.
void TestOpen::rememberedFromTheCurrentFolderIsAbsolute()
{
    Window first{Window::later};
    QVERIFY(PutBoth(first));
    const auto back = qScopeGuard([before = QDir::currentPath()] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(first.path("start")));
    first.start(Environment{HackLocation{}, QSize(1280, 1024), 96});
    const NativePath remembered = RememberedHackFile();
    QVERIFY(QDir::setCurrent(first.path("other")));
    QCOMPARE(first.main->windowTitle(), titleText + "Version 3.x  CWDN.PRC file found");
    QCOMPARE(remembered, NativePathOf(first.path("start/CWDN.PRC")));

    Window later{Window::later}; // its "start" is empty
    later.dialogs.choices << 1;
    Main &window = later.start("start");
    QCOMPARE(later.dialogs.offers.value(0).value(1),
             "Open CWDN.PRC in " + QDir::toNativeSeparators(first.path("start")));
    QCOMPARE(window.loadResult().path, NativePathOf(first.path("start/CWDN.PRC")));
}

// A start on the file remembered writes nothing; a start on another file still replaces it.
void TestOpen::sameFileAgainLeavesTheSettingsAlone()
{
    if constexpr (!settingsInAFile)
        QSKIP("the registry has no file to look at");
    // A write replaces the file, so its time of change moves.
    const auto stamp = [] {
        std::error_code error;
        const auto time = std::filesystem::last_write_time(NativePathOf(SettingsFile()), error);
        return error ? std::optional<std::filesystem::file_time_type>() : time;
    };
    Window first{Window::later};
    QVERIFY(PutBoth(first));
    QVERIFY(first.put(prc::MakeVersion3Hack(FirstValues()).bytes, "again/CWDN.PRC"));
    first.start("start");
    QCOMPARE(RememberedHackFile(), NativePathOf(first.path("start/CWDN.PRC")));
    const auto written = stamp();
    QVERIFY(written);
    const QByteArray bytes = ReadAll(SettingsFile());

    QTest::qWait(20); // past the file system's clock step, so that a write would show
    Window same{Window::later};
    same.start(Environment{HackLocation{NativePathOf(first.path("start")), {}}, QSize(1280, 1024), 96});
    QCOMPARE(same.main->loadResult().path, NativePathOf(first.path("start/CWDN.PRC")));
    QCOMPARE(stamp(), written);
    QCOMPARE(ReadAll(SettingsFile()), bytes);

    Window other{Window::later};
    other.start(Environment{HackLocation{NativePathOf(first.path("again")), {}}, QSize(1280, 1024), 96});
    QCOMPARE(RememberedHackFile(), NativePathOf(first.path("again/CWDN.PRC")));
    QVERIFY(stamp() != written);
}

// Only a file with settings to patch replaces the one remembered.
void TestOpen::fileThatIsNoHackKeepsTheRememberedOne()
{
    Window rig{Window::later};
    QVERIFY(PutBoth(rig));
    QVERIFY(rig.put("a file of notes, with no settings in it", "other/NOTES.PRC"));
    Main &window = rig.start("start");
    QVERIFY(rig.shown());
    QCOMPARE(RememberedHackFile(), NativePathOf(rig.path("start/CWDN.PRC")));

    rig.dialogs.files << NativePathOf(rig.path("other/NOTES.PRC"));
    window.openAction()->trigger();
    QCOMPARE(window.loadResult().path, NativePathOf(rig.path("other/NOTES.PRC")));
    QVERIFY(!window.patchAction()->isEnabled());
    QCOMPARE(RememberedHackFile(), NativePathOf(rig.path("start/CWDN.PRC")));
}

void TestOpen::printKeepsNoSettings()
{
    // A file remembered by the window is neither looked at nor replaced by --print.
    Window rig{Window::later};
    QVERIFY(PutBoth(rig));
    rig.start("start");
    const NativePath remembered = RememberedHackFile();
    QCOMPARE(remembered, NativePathOf(rig.path("start/CWDN.PRC")));
    const QByteArray before = ReadAll(SettingsFile());
    if constexpr (settingsInAFile)
        QVERIFY(!before.isEmpty());

    const auto print = [&rig](const QStringList &args) {
        QProcess process;
        process.setWorkingDirectory(rig.path("other")); // no candidate name there
        process.start(QStringLiteral(WARDTUNE_PROGRAM), QStringList{"--print"} + args);
        return process.waitForFinished(30000) ? QString::fromLocal8Bit(process.readAllStandardOutput()) : QString();
    };
    const QString nothing = print({});
    QVERIFY2(nothing.contains("Kind: 0, none") && !nothing.contains("CWDN.PRC file found"), qPrintable(nothing));
    const QString other = print({rig.path("other/MINE_v1.prc")});
    QVERIFY2(other.contains("MINE_v1.prc file found"), qPrintable(other));

    QCOMPARE(ReadAll(SettingsFile()), before);
    QCOMPARE(RememberedHackFile(), remembered);
}

QTEST_MAIN(TestOpen)
#include "tst_open.moc"
