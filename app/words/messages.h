// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "encoder.h"
#include "filewrite.h"
#include "loader.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// Where newer releases of the hack are offered; named in the version 1.x "Ready" message.
inline const QString newerReleasesAddress = QStringLiteral("http://www.cellwarden.example/");

// Where a sentence that names a file or folder goes: the names enter it as the window
// shows them (WindowName) or as a terminal must get them (TerminalName), since a name may
// hold a line feed or an escape sequence. Every name enters the words through one of these.
enum class NameFor { Window, Terminal };

// A message box's title and text; every line of the text ends with a line feed.
struct Message {
    QString title;
    QString text;
};

// A line on standard error: the program's name, then what went wrong ("wardtune: ...").
[[nodiscard]] QString ErrorLine(const QString &what);
// A command line that cannot be followed: what is wrong, then where help is, as
// command-line tools end it.
[[nodiscard]] QString UsageError(const QString &what);
// What is wrong with a command line, to go into UsageError: `what` as typed (quoted by
// the caller), `detail` the system's reason.
enum class UsageProblem { NeedsValue, UnknownOption, TooManyPaths, NoSuchPath, CannotLookAt };
[[nodiscard]] QString UsageProblemText(UsageProblem problem, const QString &what, const QString &detail = {});
// Standard output could not take the report: "write error: " and the system's reason.
[[nodiscard]] QString WriteErrorText(const QString &why);
// No display to open the window on.
[[nodiscard]] QString NoDisplayText();

// Each line followed by a line feed, the empty ones too.
[[nodiscard]] QString JoinLines(const QStringList &lines);

// The caption's start, before the status suffix: "Cellwarden Patch-Board - v3.0 --- ".
[[nodiscard]] QString TitleStart(const QString &versionText);
// What start-up found, as the caption's status suffix after titleText.
[[nodiscard]] QString CaptionSuffix(const LoadResult &load);

// No patchable file: the same text whatever file was tried.
[[nodiscard]] Message NotFoundMessage();
// "larger than 5000 bytes": the size limit the loader applies, in the words every refusal uses.
[[nodiscard]] QString LargerThanLimitText();
// A file refused for its size: the not-found text and one line that says why.
[[nodiscard]] Message TooLargeMessage(const QString &hackFile);
// Why a file or folder that is there could not be read (outcome CannotRead), as one
// sentence: for the message below and --print alike.
[[nodiscard]] QString UnreadableReason(const LoadResult &load, NameFor reader = NameFor::Window);
// Why --print decoded nothing: none found or opened (where it looked and for which
// names, or the file named), too large, unreadable, or no block. `fileNamed`: the user
// named the file rather than a folder to look in.
[[nodiscard]] QString NothingDecodedReason(const LoadResult &load, bool fileNamed = false);
// A file or folder that is there but cannot be read: the not-found text and the reason.
[[nodiscard]] Message UnreadableMessage(const QString &reason);
[[nodiscard]] Message Version1Message();
// The loaded file holds values the controls cannot show.
[[nodiscard]] Message OutOfRangeMessage(const QString &hackFile);

// After a successful write; names every field the file had no place for.
[[nodiscard]] Message ReadyMessage(HackKind kind, const QString &hackFile, const EncodeReport &report);
// Why a write was not done, as one sentence that names the file.
[[nodiscard]] QString WriteReason(const WriteResult &result, NameFor reader = NameFor::Window);
// After a refused or failed write: whether the file was left as it was, and why.
[[nodiscard]] Message NotPatchedMessage(const QString &hackFile, const WriteResult &result);

// The two ways on from a file that another program changed: the answers of ChangedMessage.
inline const QString patchAsItIsNow = QStringLiteral("Patch the file as it is now");
inline const QString leaveIt = QStringLiteral("Leave it");
// After a write refused because the file changed on disk: offers to patch the new bytes.
[[nodiscard]] Message ChangedMessage(const QString &hackFile, const WriteResult &result);
// The file read again to patch it as it is now: what keeps it from taking the settings,
// or nothing when it can take them.
[[nodiscard]] std::optional<Message> NotRepatchableMessage(const QString &hackFile, const LoadResult &again);

// The not-found box's ways on, besides OK: the file dialog, and the file opened last time.
inline const QString openAHackFile = QStringLiteral("Open a hack file...");
inline const QString okAnswer = QStringLiteral("OK");
// The button for the file opened last time: these words, then its folder as the window
// shows names (WindowName), which the box may shorten in its middle.
[[nodiscard]] QString OpenRememberedCaption(const QString &hackFile);

// The two answers of UnpatchedMessage.
inline const QString openTheOtherFile = QStringLiteral("Open the other file");
inline const QString cancelOpen = QStringLiteral("Cancel");
// Asked before another file replaces settings that differ from the file's: each file by its
// folder, since both are usually called CWDN.PRC. No `otherFile` for a folder that holds
// no hack file.
[[nodiscard]] Message UnpatchedMessage(const QString &hackFile, const QString &folder, const QString &otherFile,
                                       const QString &otherFolder);

// What --help says of the program and its own options; `candidates` lists the names looked for.
[[nodiscard]] QString ProgramDescription(const QString &candidates);
inline const QString helpOptionHelp = QStringLiteral("Shows this help and ends.");
inline const QString helpAllOptionHelp = QStringLiteral("Shows this help and Qt's own options, and ends.");
inline const QString versionOptionHelp = QStringLiteral("Shows the version and ends.");
inline const QString printOptionHelp =
    QStringLiteral("Prints the file found and its settings as the window would show them, without opening a window.");
inline const QString pathArgumentHelp =
    QStringLiteral("The hack file to open, whatever its name, or the folder to look in.");
// The usage line, as the user calls the program, and the heading of Qt's options in --help-all.
inline const QString usageLine = QStringLiteral("Usage: wardtune [options] [--] [FILE | FOLDER]");
inline const QString qtOptionsHeading = QStringLiteral("Qt's options, before --, with one dash or two:");

// The command line's edits (--preset, --set) and the patch it makes.
// Why an edit is refused: the rule it breaks.
enum class EditRefusal {
    UnknownName,     // no setting of that name
    NotNameValue,    // not NAME=VALUE
    NotAVoltage,     // not a number of volts
    NotHundredths,   // finer than hundredths of a volt
    OutOfRange,      // outside the range the window's control allows; detail: OutOfRangeRule's
    NotAFlag,        // neither on nor off
    NotAPosition,    // not X,Y
    NotAPixel,       // position.x or position.y not a whole number
    OffTheGrid,      // X not on the 8-pixel steps
    NotAPreset,      // --preset not a whole number
    NoPlace,         // the file has no place for it; detail: the file's name
    CalibrationSpan, // the maximum not far enough above the minimum; detail: OtherValueText's
    LevelGap,        // a warning level not far enough below the one before; detail: the same
    NoSettings,      // the file holds no block of settings
};
// The one line on standard error: what is refused (TypedText or FromFileText) and the
// rule, with the detail the rule names.
[[nodiscard]] QString EditRefusalLine(EditRefusal why, const QString &subject, const QString &detail = {});
// What was typed, quoted as names are (shell-escaped where it holds a control character),
// and cut to a readable length when it is long.
[[nodiscard]] QString TypedText(const QString &typed);
// A value the file holds rather than one typed, for a refusal that names it.
[[nodiscard]] QString FromFileText(const QString &setting, const NativePath &file);
// The range a value must lie in, from its setting's facts, as OutOfRange's detail: "the
// value must lie from 1.6 to 2.5 V", "Y must lie from 0 to 147".
struct SettingFact;
[[nodiscard]] QString OutOfRangeRule(const SettingFact &fact, const QLocale &locale);
[[nodiscard]] QString PresetRangeRule();
// The other setting a rule ties, as a refusal names it: "alkaline.max is 2.8".
[[nodiscard]] QString OtherValueText(const QString &setting, const QString &value);
// After a patch from the command line: the file, then each setting changed.
[[nodiscard]] QString PatchedFileLine(const NativePath &path);
[[nodiscard]] QString ChangeLine(const QString &setting, const QString &before, const QString &after);
// A patch that changed no setting but wrote the info screen's texts anew.
[[nodiscard]] QString InfoTextsOnlyLine();
// A patch that changes no byte: the file is not written.
[[nodiscard]] QString LeftUntouchedLine(const NativePath &path);
// The settings of the edits that the file has no place for, by --set's names: not written.
[[nodiscard]] QString NoPlaceLine(const NativePath &path, const QStringList &settings);
// After --print with edits: nothing was written, and whether anything would change.
[[nodiscard]] QString DryRunLine(bool changes);
// A write the dry run sees would be refused: the reason, as the patch would give it.
[[nodiscard]] QString WouldBeRefusedLine(const WriteResult &result);
// A write from the command line that failed: why, as the window says it, and whether the
// file may be damaged; lines that start with "wardtune: ".
[[nodiscard]] QString NotPatchedLines(const WriteResult &result);
// The file was patched, but standard output could not take the report of it.
[[nodiscard]] QString ReportLostLine(const NativePath &path, const QString &why);
// --help's words for the options and the names --set takes, with the exit statuses.
[[nodiscard]] QString PresetOptionHelp();
[[nodiscard]] QString SetOptionHelp();
inline const QString jsonOptionHelp =
    QStringLiteral("With --print: writes the file and its settings as one JSON object, keys as --set names them.");
[[nodiscard]] QString SettingNamesHelp(const QLocale &locale = QLocale::c());
