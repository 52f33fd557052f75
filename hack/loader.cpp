#include "loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

[[nodiscard]] bool IsOrdinaryFile(const QFileInfo &info)
{
    return info.isFile() && !info.isHidden();
}

// The name of `candidate` as it is spelled in `dir`, or empty when there is none.
[[nodiscard]] QString SpellingOnDisk(const QDir &dir, const QString &candidate)
{
    if (IsOrdinaryFile(QFileInfo(dir.filePath(candidate))))
        return candidate;
    // The hack's home platform ignores letter case, so "cwdn.prc" copied from it still counts.
    // Sorted by name, so the choice among several spellings does not depend on the file system.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files, QDir::Name);
    const auto found = std::find_if(entries.cbegin(), entries.cend(), [&](const QFileInfo &entry) {
        return entry.fileName().compare(candidate, Qt::CaseInsensitive) == 0 && IsOrdinaryFile(entry);
    });
    return found != entries.cend() ? found->fileName() : QString();
}

} // namespace

QString FindHackFile(const QString &appDir)
{
    const QDir dir(appDir);
    for (const QString &candidate : candidateNames) {
        const QString onDisk = SpellingOnDisk(dir, candidate);
        if (!onDisk.isEmpty())
            return onDisk;
    }
    return candidateNames.first();
}

std::optional<HackImage> ImageFromBytes(const QByteArray &bytes)
{
    if (bytes.size() > maxFileSize)
        return std::nullopt;
    HackImage image;
    std::copy(bytes.cbegin(), bytes.cend(), image.hackData.begin());
    image.lastIndex = static_cast<qint16>(bytes.size() - 1);
    return image;
}

LoadResult LoadHackFile(const QString &appDir, const PatchSettings &start)
{
    LoadResult result;
    result.scan.settings = start;
    result.hackFile = FindHackFile(appDir);
    result.path = QDir(appDir).filePath(result.hackFile);

    QFile file(result.path);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return result;

    // One byte more than the image takes tells a file that is too large, without reading it all.
    const QByteArray bytes = file.read(maxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return result;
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
