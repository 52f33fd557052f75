// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "loader.h"

#include "fileplatform.h"
#include "platformcause.h"

#include <algorithm>
#include <filesystem>
#include <type_traits>

namespace fp = fileplatform;

namespace {

// Whether `path` leads to an ordinary file: a link is followed, and a link to a pipe or a
// folder does not count. An answer only: what is opened later is checked again.
[[nodiscard]] bool IsOrdinaryFile(const fp::Calls &calls, const NativePath &path)
{
    fp::Facts facts;
    bool isLink = false;
    return calls.factsOfName(path, facts, isLink).ok() && facts.regular;
}

[[nodiscard]] bool SameLetters(const NativePath &name, const QString &candidate)
{
    return DisplayText(name).compare(candidate, Qt::CaseInsensitive) == 0;
}

using NameUnit = std::make_unsigned_t<fp::NameView::value_type>;

[[nodiscard]] constexpr char16_t AsciiLower(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
}

// What a comparison of the decoded text that ignores case comes to for a name of ASCII alone.
[[nodiscard]] bool SameAsciiLetters(fp::NameView name, const QString &candidate)
{
    return std::equal(name.cbegin(), name.cend(), candidate.cbegin(), candidate.cend(), [](auto unit, QChar letter) {
        return AsciiLower(NameUnit(unit)) == AsciiLower(letter.unicode());
    });
}

// Whether a name in the folder is a candidate in some letter case, decided while the folder
// is read: it may hold a great many names. One of ASCII alone, as nearly all are, is
// compared unit by unit; only a name with a unit beyond ASCII is decoded, since case
// folding can make an ASCII letter of such a one (the Kelvin sign folds to "k").
[[nodiscard]] bool IsCandidateName(fp::NameView name)
{
    const auto matches = [&](const auto &same) {
        return std::any_of(candidateNames.cbegin(), candidateNames.cend(), same);
    };
    if (std::any_of(name.cbegin(), name.cend(), [](auto unit) { return NameUnit(unit) >= 0x80; })) {
        const NativePath path(name);
        return matches([&](const QString &candidate) { return SameLetters(path, candidate); });
    }
    return matches([&](const QString &candidate) { return SameAsciiLetters(name, candidate); });
}

// What the lookup found: the first candidate present, as it is spelled there; or nothing,
// and why not when the folder itself could not be read.
struct Lookup {
    std::optional<NativePath> name;
    fp::Status folder;
};

[[nodiscard]] Lookup FirstPresent(const fp::Calls &calls, const NativePath &folder)
{
    // The usual case, the first name spelled exactly, costs a look or two (NameOnDisk).
    const NativePath first = NativePathOf(candidateNames.first());
    if (IsOrdinaryFile(calls, folder / first) && !calls.isHidden(folder / first))
        return {calls.nameOnDisk(folder / first), {}};

    // Otherwise one listing settles every candidate in every spelling: the hack's home platform
    // ignores letter case, so "cwdn.prc" copied from it still counts. It keeps only the
    // candidates' spellings, as the system gave them, so the one found is the one opened.
    // Sorted by their bytes, so the choice among several spellings does not depend on the
    // file system.
    std::vector<fp::FolderEntry> entries;
    if (fp::Status s = calls.listFolder(folder, IsCandidateName, entries); !s.ok())
        return {std::nullopt, s};
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    const auto usable = [&](const fp::FolderEntry &entry) {
        return !entry.hidden && IsOrdinaryFile(calls, folder / entry.name);
    };
    for (const QString &candidate : candidateNames) {
        const NativePath exact = NativePathOf(candidate);
        const auto same = std::find_if(entries.cbegin(), entries.cend(),
                                       [&](const auto &entry) { return entry.name == exact && usable(entry); });
        if (same != entries.cend())
            return {same->name, {}}; // an exact spelling wins over another case of the same name
        const auto other = std::find_if(entries.cbegin(), entries.cend(), [&](const auto &entry) {
            return SameLetters(entry.name, candidate) && usable(entry);
        });
        if (other != entries.cend())
            return {other->name, {}};
    }
    return {};
}

} // namespace

std::optional<HackImage> ImageFromBytes(const QByteArray &bytes)
{
    if (bytes.size() > maxFileSize)
        return std::nullopt;
    HackImage image;
    std::copy(bytes.cbegin(), bytes.cend(), image.hackData.begin());
    image.lastIndex = static_cast<qint16>(bytes.size() - 1);
    return image;
}

LoadResult LoadHackFile(const HackLocation &where, const PatchSettings &start, const fp::Calls &calls)
{
    LoadResult result;
    result.scan.settings = start;
    // A file the user named counts as found, whatever its name; the open decides.
    bool found = true;
    if (!where.file.empty()) {
        // Named in another letter case than its folder lists it (a memory card ignores case),
        // the file keeps the listed name: shown so, and so written, since a rename over it
        // would spell it anew.
        const NativePath listed = calls.nameOnDisk(where.file);
        result.path = listed == where.file.filename() ? where.file : where.file.parent_path() / listed;
    } else {
        const Lookup lookup = FirstPresent(calls, where.folder);
        if (!lookup.folder.ok() && lookup.folder.cause != fp::Cause::NotFound) {
            result.hackFile = candidateNames.first();
            result.path = where.folder / NativePathOf(result.hackFile);
            result.outcome = LoadOutcome::CannotRead;
            result.readCause = CauseOf(lookup.folder.cause);
            result.folderUnreadable = true;
            return result;
        }
        found = lookup.name.has_value();
        result.path = where.folder / lookup.name.value_or(NativePathOf(candidateNames.first()));
    }
    result.hackFile = DisplayText(result.path.filename());

    // Without a name found, the first one is still tried, as long as it is a file: a hidden
    // one opens as ever. Never waiting at the open, and what was opened must be an ordinary
    // file, so a pipe put there after the look cannot hang the start either.
    if (!found && !IsOrdinaryFile(calls, result.path))
        return result;
    fp::File file;
    const auto unreadable = [&result](const fp::Status &why) {
        result.outcome = LoadOutcome::CannotRead;
        result.readCause = CauseOf(why.cause);
        return result;
    };
    if (fp::Status s = calls.openForRead(result.path, file); !s.ok()) {
        if (s.cause != fp::Cause::NotFound && s.cause != fp::Cause::NotRegular)
            return unreadable(s);
        return result;
    }
    fp::Facts facts;
    if (fp::Status s = calls.factsOf(file, facts); !s.ok())
        return unreadable(s);
    if (!facts.regular)
        return result;

    // One byte more than the image takes tells a file that is too large, without reading it all.
    QByteArray bytes;
    if (fp::Status s = calls.readAt(file, 0, maxFileSize + 1, bytes); !s.ok())
        return unreadable(s);
    const std::optional<HackImage> image = ImageFromBytes(bytes);
    if (!image) {
        result.outcome = LoadOutcome::TooLarge;
        return result;
    }

    result.outcome = LoadOutcome::Loaded;
    result.fileBytes = bytes;
    result.image = *image;
    result.scan = ScanHackImage(result.image, start);
    return result;
}

PathLocation LocatePath(const NativePath &path)
{
    PathLocation result;
    const auto status = std::filesystem::status(path, result.error);
    if (status.type() == std::filesystem::file_type::not_found) {
        result.missing = true;
        return result;
    }
    if (result.error)
        return result;
    HackLocation where;
    if (status.type() == std::filesystem::file_type::directory)
        where.folder = path;
    else
        where.file = path;
    result.location = where;
    return result;
}
