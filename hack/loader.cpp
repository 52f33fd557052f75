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

[[nodiscard]] bool SameLetters(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first candidate present in `dir`, as it is spelled there; nothing when none is.
[[nodiscard]] std::optional<QString> FirstPresent(const QDir &dir)
{
    // The usual case, the first name spelled exactly, costs one look.
    if (IsOrdinaryFile(QFileInfo(dir.filePath(candidateNames.first()))))
        return candidateNames.first();

    // Otherwise one listing settles every candidate in every spelling: the hack's home platform
    // ignores letter case, so "cwdn.prc" copied from it still counts. QDir::Files lists ordinary
    // files only, no hidden ones, and takes their type from the folder entry where it can.
    // Sorted by name, so the choice among several spellings does not depend on the file system.
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &candidate : candidateNames) {
        if (files.contains(candidate))
            return candidate; // an exact spelling wins over another case of the same name
        const auto other = std::find_if(files.cbegin(), files.cend(),
                                        [&](const QString &file) { return SameLetters(file, candidate); });
        if (other != files.cend())
            return *other;
    }
    return std::nullopt;
}

} // namespace

QString FindHackFile(const NativePath &folder)
{
    return FirstPresent(QDir(DisplayText(folder))).value_or(candidateNames.first());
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

LoadResult LoadHackFile(const HackLocation &where, const PatchSettings &start)
{
    LoadResult result;
    result.scan.settings = start;
    // A file the user named counts as found, whatever its name; the open decides.
    std::optional<QString> found;
    if (!where.file.empty()) {
        found = DisplayText(where.file.filename());
        result.path = where.file;
    } else {
        found = FirstPresent(QDir(DisplayText(where.folder)));
        result.path = where.folder / NativePathOf(found.value_or(candidateNames.first()));
    }
    result.hackFile = found.value_or(candidateNames.first());

    // A name the lookup found is an ordinary file and is opened as it is. Without one, the first
    // name is still tried, but only when it is a file: a hidden one opens as ever, while a folder
    // or a pipe of that name must not be opened (a pipe would wait for a writer). Unbuffered,
    // since the file is read whole at once: Qt's buffer would only add a copy.
    QFile file(DisplayText(result.path));
    if ((!found && !QFileInfo(file).isFile()) || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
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
