// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The hack file behind the window and the command line, without a widget: it loads the
// file and reports what it found, remembers it for the next run, follows the not-found
// box's ways on, opens a file chosen or dropped once changes not yet patched may go, and
// patches, with "Patch the file as it is now" and the file read again when another
// program changed it. It owns the settings being edited: the window's controls and the
// command line's edits change them in settings(), and the patch writes what they hold.
// It speaks to the user only through the Dialogs seam and says what changed and how a
// patch ended; the window shows it (its caption, its patch entry, its controls) and ends
// the program.
#pragma once

#include "dialogs.h"
#include "encoder.h"
#include "fileplatform.h"
#include "filewrite.h"
#include "loader.h"
#include "nativepath.h"
#include "patchsettings.h"
#include "rememberedfile.h"

#include <QObject>
#include <QString>

#include <optional>
#include <system_error>

// What a load or an open changed, for the window to show.
struct FileChange {
    bool loaded = false; // another load: new settings, caption and patch entry
};

// How a patch ended.
enum class PatchEnd {
    NothingToPatch, // no patchable file: nothing written, the program ends
    Written,        // "Ready" said: the program ends
    NotWritten,     // refused or failed: the file is as `write` says, the window stays
    Left,           // changed on disk and the user chose "Leave it"
    NotRepatchable, // read again for "Patch the file as it is now", it had no place for the settings
};
struct PatchOutcome {
    PatchEnd end = PatchEnd::NothingToPatch;
    WriteResult write;   // the last write's result
    EncodeReport report; // what the written bytes hold (Written)
    QByteArray bytes;    // the bytes written (Written)
    LoadResult again;    // the file as read again (NotRepatchable)
};

class HackController : public QObject {
    Q_OBJECT
public:
    // Every load and write makes its file calls through `files`; `memory` keeps the file
    // opened last (the window's), or nothing (the command line).
    explicit HackController(Dialogs &dialogs, fileplatform::Calls files = {}, FileMemory memory = SettingsMemory());

    // Loads the hack file at `where` and reports it: the caption (captionChanged), the
    // message due, and whatever the not-found box leads to.
    FileChange load(HackLocation where);
    // Loads without a word, for the command line.
    const LoadResult &read(const HackLocation &where);
    // "Open a hack file...": the file dialog, then openChosen.
    FileChange openWithDialog();
    // A file the user chose or dropped, once the user lets go of the settings where they
    // differ from what the file holds.
    FileChange openChosen(const HackLocation &where);
    // Writes the settings (their bars computed anew) into the file; when another program
    // changed the file, asks whether to patch it as it is now and reads it again. Says
    // "Ready", or why not; ending the program is the caller's.
    PatchOutcome patch();

    // The settings being edited, and the only ones a patch writes: the file's once it is
    // loaded, then what the controls or the command line's edits made of them.
    [[nodiscard]] PatchSettings &settings() { return current; }
    [[nodiscard]] const PatchSettings &settings() const { return current; }
    [[nodiscard]] const LoadResult &loadResult() const { return loaded; }
    [[nodiscard]] HackKind patchableKind() const { return PatchableKind(loaded); }
    // The caption for what was loaded: "Cellwarden Patch-Board - v3.0 --- Version 3.x ...".
    [[nodiscard]] QString caption() const;
    // Where the file dialog starts: the folder of this run's file, else the remembered one's.
    [[nodiscard]] NativePath dialogFolder() const;

signals:
    // The caption is due now, before or after a message as the design orders them.
    void captionChanged(const QString &caption);

private:
    void loadOnly(const HackLocation &where);
    std::optional<HackLocation> report();
    std::optional<HackLocation> notFound(const QString &title, const QString &text);
    std::optional<HackLocation> chooseWithDialog();
    [[nodiscard]] bool mayLeave(const HackLocation &next);
    bool reloadToPatch(LoadResult &again);

    Dialogs &dialogs;
    fileplatform::Calls files;
    FileMemory memory;
    HackLocation location;
    LoadResult loaded;
    PatchSettings current = StartSettings();
};
