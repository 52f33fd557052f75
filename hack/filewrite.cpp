// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filewrite.h"

#include "platformcause.h"

#include <chrono>
#include <optional>
#include <thread>
#include <utility>

namespace fp = fileplatform;

namespace {

// Whether a refused rename leaves the write in place as the way on: a sticky folder, a
// file bind-mounted into place, a name on another mount, or a temporary file removed by
// another program.
[[nodiscard]] bool InPlaceAfterRename(fp::Cause cause)
{
    return cause == fp::Cause::AccessDenied || cause == fp::Cause::OperationRefused || cause == fp::Cause::Busy ||
           cause == fp::Cause::CrossDevice || cause == fp::Cause::NotFound;
}

class Writer {
public:
    Writer(const NativePath &path, const QByteArray &loaded, const QByteArray &bytes, const fp::Calls &calls)
        : path(path), loaded(loaded), bytes(bytes), calls(calls), name(DisplayText(path.filename()))
    {}

    [[nodiscard]] WriteResult run();

private:
    [[nodiscard]] WriteResult refused(FileCause cause, bool asItWas = true) const
    {
        return {cause, name, asItWas, route};
    }
    [[nodiscard]] WriteResult refused(const fp::Status &status, bool asItWas = true) const
    {
        return refused(CauseOf(status.cause), asItWas);
    }
    [[nodiscard]] WriteResult written() const { return {FileCause::None, name, true, route}; }

    [[nodiscard]] std::optional<WriteResult> differs(const fp::File &file) const;
    [[nodiscard]] std::optional<WriteResult> lastCheck(fp::File &locked, fp::Facts &facts) const;
    [[nodiscard]] FileCause putSpan(const fp::File &file, const QByteArray &span, const fp::Facts &before) const;
    [[nodiscard]] std::optional<WriteResult> byRename(const fp::File &old);
    [[nodiscard]] WriteResult inPlace();

    const NativePath &path;
    const QByteArray &loaded;
    const QByteArray &bytes;
    const fp::Calls &calls;
    const QString name;
    fp::Identity identity;               // of the file the first look opened
    WriteRoute route = WriteRoute::None; // the way taken, once one is
    // The stretch from the first changed byte to the last, as [begin, end).
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Whether an open file still holds the loaded bytes. Nothing when it does; otherwise the
// refusal.
std::optional<WriteResult> Writer::differs(const fp::File &file) const
{
    QByteArray now;
    if (fp::Status s = calls.readAt(file, 0, loaded.size() + 1, now); !s.ok())
        return refused(s);
    if (now != loaded)
        return refused(FileCause::Changed);
    return std::nullopt;
}

// The last look: the name opened anew and locked, still the file the first look opened
// (a file put in its place meanwhile is another program's), still an ordinary file with
// the loaded bytes; its facts come back in `facts`. The lock is held until `locked`
// closes. Another Wardtune that holds it is writing at this moment: waited for a little,
// after which its bytes are seen as a change on disk.
std::optional<WriteResult> Writer::lastCheck(fp::File &locked, fp::Facts &facts) const
{
    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + 2s;
    for (;;) {
        if (fp::Status s = calls.openForReadWrite(path, locked); !s.ok())
            return refused(s);
        fp::Status lock = calls.lock(locked, fp::LockKind::Exclusive);
        if (lock.cause == fp::Cause::InUse && std::chrono::steady_clock::now() < giveUp) {
            (void)calls.close(locked);
            std::this_thread::sleep_for(5ms);
            continue;
        }
        if (!lock.ok())
            return refused(lock);
        break;
    }
    if (fp::Status s = calls.factsOf(locked, facts); !s.ok())
        return refused(s);
    if (!facts.regular)
        return refused(FileCause::NotAFile);
    if (facts.identity != identity)
        return refused(FileCause::Replaced);
    return differs(locked);
}

std::optional<WriteResult> Writer::byRename(const fp::File &old)
{
    fp::File temp;
    NativePath tempPath;
    if (!calls.makeTemporaryBeside(path, temp, tempPath).ok())
        return std::nullopt; // a folder the user may not write, or a sticky one of another user
    route = WriteRoute::Replaced;
    // Held until the rename is done or given up, so that no sweep takes it for a stale one.
    fp::File keeper;
    if (!calls.openForRead(tempPath, keeper).ok() || !calls.lock(keeper, fp::LockKind::Shared).ok()) {
        (void)calls.remove(tempPath);
        return std::nullopt;
    }
    const auto discard = [&](WriteResult result) {
        (void)calls.remove(tempPath);
        return result;
    };
    // The bytes first, then what the file has besides them: the system clears the
    // set-ID bits and capabilities of a file written after they were set.
    if (fp::Status s = calls.writeAt(temp, 0, bytes); !s.ok())
        return discard(refused(s));
    if (fp::Status s = calls.flush(temp); !s.ok())
        return discard(refused(s));
    if (!calls.copyMetadata(old, temp).ok()) {
        (void)calls.remove(tempPath);
        return std::nullopt; // an owner, group or attribute a new file may not have
    }
    // Those on the disk too before it takes the old one's place: after a power cut the file
    // would have the new bytes without its owner or mode.
    if (fp::Status s = calls.flush(temp); !s.ok())
        return discard(refused(s));
    if (fp::Status s = calls.close(temp); !s.ok())
        return discard(refused(s));

    fp::File locked;
    fp::Facts facts;
    if (auto refusal = lastCheck(locked, facts))
        return discard(*refusal);
    // The keeper goes just before the move: Windows' replace wants the new file to itself. A
    // sweep that takes it in this moment leaves the write in place.
    (void)calls.close(keeper);
    if (fp::Status s = calls.replace(tempPath, path); !s.ok()) {
        (void)calls.remove(tempPath);
        if (InPlaceAfterRename(s.cause))
            return std::nullopt;
        return refused(s);
    }
    return written();
}

// One write of the stretch, what it cleared of the file as it was `before` given back and
// looked at again (a file system may take a mode and keep less), then flushed and read back
// whole. Why it failed, or None.
FileCause Writer::putSpan(const fp::File &file, const QByteArray &from, const fp::Facts &before) const
{
    if (fp::Status s = calls.writeAt(file, begin, from.mid(begin, end - begin)); !s.ok())
        return CauseOf(s.cause);
    if (fp::Status s = calls.giveBack(file, before); !s.ok())
        return CauseOf(s.cause);
    fp::Facts now;
    if (fp::Status s = calls.factsOf(file, now); !s.ok())
        return CauseOf(s.cause);
    if (now.mode != before.mode || now.capability != before.capability)
        return FileCause::ModeNotKept;
    if (fp::Status s = calls.flush(file); !s.ok())
        return CauseOf(s.cause);
    QByteArray back;
    if (fp::Status s = calls.readAt(file, 0, from.size() + 1, back); !s.ok())
        return CauseOf(s.cause);
    return back == from ? FileCause::None : FileCause::DiskError;
}

// The patch, written into the file itself: for a file whose other names, link or
// attributes a new file could not keep.
WriteResult Writer::inPlace()
{
    route = WriteRoute::InPlace;
    fp::File file;
    fp::Facts facts;
    if (auto refusal = lastCheck(file, facts))
        return *refusal;

    FileCause failure = putSpan(file, bytes, facts);
    if (failure == FileCause::None) {
        const fp::Status closed = calls.close(file);
        if (closed.ok())
            return written();
        // Closed, but the system said the bytes may not have arrived: put the old ones back
        // through the name, which was checked a moment ago.
        failure = CauseOf(closed.cause);
        if (!calls.openForReadWrite(path, file).ok())
            return refused(failure, false);
    }
    // Undo: whatever part of the patch arrived is overwritten with the loaded bytes.
    const bool restored = putSpan(file, loaded, facts) == FileCause::None && calls.close(file).ok();
    return refused(failure, restored);
}

WriteResult Writer::run()
{
    if (bytes.size() != loaded.size())
        return refused(FileCause::OtherLength);
    while (begin < bytes.size() && bytes[begin] == loaded[begin])
        ++begin;
    end = bytes.size();
    while (end > begin && bytes[end - 1] == loaded[end - 1])
        --end;
    calls.removeStaleTemporaries(path);

    // Read it again: another program may have changed, replaced or removed it since start-up.
    fp::File file;
    if (fp::Status s = calls.openForReadWrite(path, file); !s.ok()) {
        // Refused to its own owner: the file is write-protected, whatever else forbids it.
        fp::Facts named;
        bool isLink = false;
        if (s.cause == fp::Cause::AccessDenied && calls.factsOfName(path, named, isLink).ok() && named.regular &&
            !named.ownerWritable)
            s.cause = fp::Cause::WriteProtected;
        return refused(s);
    }
    fp::Facts facts;
    if (fp::Status s = calls.factsOf(file, facts); !s.ok())
        return refused(s);
    if (!facts.regular)
        return refused(FileCause::NotAFile);
    identity = facts.identity;
    if (auto refusal = differs(file))
        return *refusal;
    // The owner's write permission is what the user set; root's rights would pass it by.
    if (!facts.ownerWritable)
        return refused(FileCause::WriteProtected);
    // A write into it would clear set-ID bits or a capability this user may not set again,
    // and a new file could not be given its owner and group: left untouched rather than
    // written without them.
    if (!facts.modeKeepable)
        return refused(FileCause::ModeNotKept);

    bool isLink = false;
    fp::Facts named;
    if (fp::Status s = calls.factsOfName(path, named, isLink); !s.ok())
        return refused(s);
    if (facts.links == 1 && !isLink && !calls.folderKeepsNames(path)) {
        if (auto result = byRename(file))
            return *result;
    }
    file = fp::File();
    return inPlace();
}

} // namespace

WriteResult WriteHackFile(const NativePath &path, const LoadedFile &loaded, const QByteArray &bytes,
                          const fp::Calls &calls)
{
    return Writer(path, loaded.bytes, bytes, calls).run();
}
