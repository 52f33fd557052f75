#pragma once

#include "loader.h"
#include "patchwriter.h"

#include <QString>
#include <QStringList>

// Where newer releases of the hack are offered; named in the version 1.x "Ready" message.
inline const QString newerReleasesAddress = QStringLiteral("http://www.cellwarden.example/");

// A message box's title and text; every line of the text ends with crlf.
struct Message {
    QString title;
    QString text;
};

// Each line followed by `crlf`, the empty ones too.
[[nodiscard]] QString JoinLines(const QStringList &lines, const QString &crlf);

// The caption's start, before the status suffix: "Cellwarden Patch-Board - v3.0 --- ".
[[nodiscard]] QString TitleStart(const QString &versionText);
// What start-up found, as the caption's status suffix after titleText.
[[nodiscard]] QString CaptionSuffix(const LoadResult &load);

// No patchable file: the same text whatever file was tried.
[[nodiscard]] Message NotFoundMessage(const QString &crlf);
// A file refused for its size: the not-found text and one line that says why.
[[nodiscard]] Message TooLargeMessage(const QString &hackFile, const QString &crlf);
[[nodiscard]] Message Version1Message(const QString &crlf);
// The loaded file holds values the controls cannot show.
[[nodiscard]] Message OutOfRangeMessage(const QString &hackFile, const QString &crlf);

// After a successful write; names every field the file had no place for.
[[nodiscard]] Message ReadyMessage(HackKind kind, const QString &hackFile, const EncodeReport &report,
                                   const QString &crlf);
// After a refused or failed write: the file was left as it was.
[[nodiscard]] Message NotPatchedMessage(const QString &hackFile, const WriteResult &result, const QString &crlf);
