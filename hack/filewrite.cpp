#include "filewrite.h"

#include <utility>
#include <vector>

namespace fp = fileplatform;

namespace {

[[nodiscard]] WriteResult Refused(WriteStatus status, const QString &reason, bool asItWas = true)
{
    return {status, reason, asItWas};
}

// A refusal in the user's words, from the cause the system gave.
[[nodiscard]] WriteResult RefusedFor(const fp::Status &status, const QString &name)
{
    switch (status.cause) {
    case fp::Cause::NotFound:
        return Refused(
            WriteStatus::ChangedOnDisk,
            QStringLiteral("%1 was removed or renamed by another program after Wardtune read it.").arg(name));
    case fp::Cause::NotRegular:
        return Refused(
            WriteStatus::ChangedOnDisk,
            QStringLiteral("%1 was replaced by something that is not a file after Wardtune read it.").arg(name));
    case fp::Cause::AccessDenied:
    case fp::Cause::NotPermitted:
        return Refused(WriteStatus::NotPermitted,
                       QStringLiteral("You may not change %1: your user has no right to write it.").arg(name));
    case fp::Cause::ReadOnlyDisk:
        return Refused(WriteStatus::ReadOnlyDisk,
                       QStringLiteral("%1 is on a disk that is read-only, so Wardtune cannot change it.").arg(name));
    case fp::Cause::WriteProtected:
        return Refused(WriteStatus::WriteProtected,
                       QStringLiteral("%1 is write-protected, so Wardtune may not change it.").arg(name));
    case fp::Cause::InUse:
        return Refused(WriteStatus::InUse,
                       QStringLiteral("%1 is open in another program that lets no one else change it. Close it "
                                      "there, then patch again.")
                           .arg(name));
    case fp::Cause::DiskFull:
        return Refused(WriteStatus::DiskFull,
                       QStringLiteral("The disk is full, so the patched %1 could not be saved.").arg(name));
    case fp::Cause::None:
    case fp::Cause::Io:
        break;
    }
    return Refused(WriteStatus::Failed,
                   QStringLiteral("The disk reported an error while the patched %1 was being saved.").arg(name));
}

[[nodiscard]] WriteResult Changed(const QString &name)
{
    return Refused(WriteStatus::ChangedOnDisk,
                   QStringLiteral("%1 was changed by another program after Wardtune read it.").arg(name));
}

[[nodiscard]] WriteResult Swapped(const QString &name)
{
    return Refused(WriteStatus::ChangedOnDisk,
                   QStringLiteral("%1 was replaced by another file after Wardtune read it.").arg(name));
}

// Whether an open file is still the loaded one: an ordinary file, the same file, the same
// bytes. Nothing when it is; otherwise the refusal.
[[nodiscard]] std::optional<WriteResult> Differs(const fp::File &file, const fp::Identity &identity,
                                                 const QByteArray &loaded, const QString &name)
{
    fp::Facts facts;
    if (fp::Status s = fp::FactsOf(file, facts); !s.ok())
        return RefusedFor(s, name);
    if (!facts.regular)
        return RefusedFor({fp::Cause::NotRegular, 0}, name);
    if (facts.identity != identity)
        return Swapped(name);
    QByteArray now;
    if (fp::Status s = fp::ReadAt(file, 0, loaded.size() + 1, now); !s.ok())
        return RefusedFor(s, name);
    if (now != loaded)
        return Changed(name);
    return std::nullopt;
}

// The name as it is now, opened anew: it still leads to the loaded file with its bytes.
[[nodiscard]] std::optional<WriteResult> NameDiffers(const NativePath &path, const fp::Identity &identity,
                                                     const QByteArray &loaded, const QString &name)
{
    fp::File again;
    if (fp::Status s = fp::OpenForRead(path, again); !s.ok())
        return RefusedFor(s, name);
    return Differs(again, identity, loaded, name);
}

// The stretches where two byte strings of one length differ, as [begin, end).
[[nodiscard]] std::vector<std::pair<qsizetype, qsizetype>> DifferingRanges(const QByteArray &a, const QByteArray &b)
{
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    for (qsizetype k = 0; k < a.size(); ++k) {
        if (a[k] == b[k])
            continue;
        const qsizetype begin = k;
        while (k < a.size() && a[k] != b[k])
            ++k;
        ranges.emplace_back(begin, k);
    }
    return ranges;
}

// Puts `bytes` into the open file where they differ from `from`, then makes them durable
// and reads them back.
[[nodiscard]] fp::Status PutInPlace(const fp::File &file, const QByteArray &from, const QByteArray &bytes,
                                    const DiskAccess &disk)
{
    for (const auto &[begin, end] : DifferingRanges(from, bytes)) {
        if (fp::Status s = fp::WriteAt(file, begin, bytes.mid(begin, end - begin)); !s.ok())
            return s;
    }
    if (fp::Status s = disk.flush(file); !s.ok())
        return s;
    QByteArray back;
    if (fp::Status s = fp::ReadAt(file, 0, bytes.size() + 1, back); !s.ok())
        return s;
    return back == bytes ? fp::Status{} : fp::Status{fp::Cause::Io, 0};
}

// The patch, written into the file itself: for a file whose other names, link or
// attributes a new file could not keep.
[[nodiscard]] WriteResult WriteInPlace(fp::File file, const NativePath &path, const fp::Identity &identity,
                                       const QByteArray &loaded, const QByteArray &bytes, const DiskAccess &disk,
                                       const QString &name)
{
    disk.beforeLastCheck();
    if (auto refusal = Differs(file, identity, loaded, name))
        return *refusal;
    if (auto refusal = NameDiffers(path, identity, loaded, name))
        return *refusal;

    fp::Status failure = PutInPlace(file, loaded, bytes, disk);
    if (failure.ok()) {
        failure = disk.close(file);
        if (failure.ok())
            return {WriteStatus::Written, QString(), true};
        // Closed, but the system said the bytes may not have arrived: put the old ones back
        // through the name, which was checked a moment ago.
        if (!fp::OpenForReadWrite(path, file).ok()) {
            WriteResult result = RefusedFor(failure, name);
            result.fileAsItWas = false;
            return result;
        }
    }

    // Undo: whatever part of the patch arrived is overwritten with the loaded bytes.
    QByteArray now;
    const bool readable = fp::ReadAt(file, 0, loaded.size() + 1, now).ok() && now.size() == loaded.size();
    const bool restored = readable && PutInPlace(file, now, loaded, disk).ok() && disk.close(file).ok();
    WriteResult result = RefusedFor(failure, name);
    result.fileAsItWas = restored;
    return result;
}

// The patch, written to a new file that takes the old one's place: nothing of the old
// file changes until the rename, which is all or nothing. Nothing when the new file
// cannot be made just like the old one; the caller then writes in place.
[[nodiscard]] std::optional<WriteResult> WriteByRename(const fp::File &old, const NativePath &path,
                                                       const fp::Identity &identity, const QByteArray &loaded,
                                                       const QByteArray &bytes, const DiskAccess &disk,
                                                       const QString &name)
{
    fp::File temp;
    NativePath tempPath;
    if (!fp::MakeTemporaryBeside(path, temp, tempPath).ok())
        return std::nullopt; // a folder the user may not write, or a sticky one of another user
    const auto discard = [&](WriteResult result) {
        (void)fp::Remove(tempPath);
        return result;
    };
    if (!fp::CopyMetadata(old, temp).ok()) {
        (void)fp::Remove(tempPath);
        return std::nullopt; // an owner, group or attribute a new file may not have
    }
    if (fp::Status s = fp::WriteAt(temp, 0, bytes); !s.ok())
        return discard(RefusedFor(s, name));
    if (fp::Status s = disk.flush(temp); !s.ok())
        return discard(RefusedFor(s, name));
    if (fp::Status s = disk.close(temp); !s.ok())
        return discard(RefusedFor(s, name));

    disk.beforeLastCheck();
    if (auto refusal = NameDiffers(path, identity, loaded, name))
        return discard(*refusal);
    if (fp::Status s = fp::Replace(tempPath, path); !s.ok()) {
        (void)fp::Remove(tempPath);
        // A folder that lets a file be made but not renamed over another (sticky): in place.
        if (s.cause == fp::Cause::AccessDenied || s.cause == fp::Cause::NotPermitted)
            return std::nullopt;
        return RefusedFor(s, name);
    }
    return WriteResult{WriteStatus::Written, QString(), true};
}

} // namespace

DiskAccess DefaultDiskAccess()
{
    return {[](const fp::File &file) { return fp::Flush(file); }, [](fp::File &file) { return fp::Close(file); },
            [] {}};
}

WriteResult WriteHackFile(const NativePath &path, const LoadedFile &loaded, const QByteArray &bytes,
                          const DiskAccess &disk)
{
    const QString name = DisplayText(path.filename());
    if (bytes.size() != loaded.bytes.size())
        return Refused(WriteStatus::Failed, QStringLiteral("The patch for %1 has another length.").arg(name));

    // Read it again: another program may have changed, replaced or removed it since start-up.
    fp::File file;
    if (fp::Status s = fp::OpenForReadWrite(path, file); !s.ok()) {
        // Refused to its own owner: the file is write-protected, whatever else forbids it.
        fp::Facts named;
        bool isLink = false;
        if (s.cause == fp::Cause::AccessDenied && fp::FactsOfName(path, named, isLink).ok() && named.regular &&
            !named.ownerWritable)
            s.cause = fp::Cause::WriteProtected;
        return RefusedFor(s, name);
    }
    fp::Facts facts;
    if (fp::Status s = fp::FactsOf(file, facts); !s.ok())
        return RefusedFor(s, name);
    if (!facts.regular)
        return RefusedFor({fp::Cause::NotRegular, 0}, name);
    const fp::Identity identity = loaded.identity.value_or(facts.identity);
    if (auto refusal = Differs(file, identity, loaded.bytes, name))
        return *refusal;
    // The owner's write permission is what the user set; root's rights would pass it by.
    if (!facts.ownerWritable)
        return RefusedFor({fp::Cause::WriteProtected, 0}, name);

    bool isLink = false;
    fp::Facts named;
    if (fp::Status s = fp::FactsOfName(path, named, isLink); !s.ok())
        return RefusedFor(s, name);
    if (facts.links == 1 && !isLink) {
        if (auto result = WriteByRename(file, path, identity, loaded.bytes, bytes, disk, name))
            return *result;
    }
    return WriteInPlace(std::move(file), path, identity, loaded.bytes, bytes, disk, name);
}
