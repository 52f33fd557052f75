// SPDX-FileCopyrightText: 2027 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The system's own file calls, as Calls holds them (fileplatform.h says what each does).
// The build's one platform file defines them (fileplatform_posix.cpp,
// fileplatform_windows.cpp), and fileplatform.cpp makes the table of them once, so a
// platform that lacks one fails to link.
#pragma once

#include "fileplatform.h"

namespace fileplatform::os {

[[nodiscard]] Status OpenForRead(const NativePath &path, File &file);
[[nodiscard]] Status OpenForReadWrite(const NativePath &path, File &file);
[[nodiscard]] Status FactsOf(const File &file, Facts &facts);
[[nodiscard]] Status FactsOfName(const NativePath &path, Facts &facts, bool &isLink);
[[nodiscard]] Status ReadAt(const File &file, std::int64_t offset, std::int64_t count, QByteArray &bytes);
[[nodiscard]] Status WriteAt(const File &file, std::int64_t offset, const QByteArray &bytes);
[[nodiscard]] Status Flush(const File &file);
[[nodiscard]] Status Close(File &file);
[[nodiscard]] Status Lock(const File &file, LockKind kind);
[[nodiscard]] Status MakeTemporaryBeside(const NativePath &beside, File &file, NativePath &path);
void RemoveStaleTemporaries(const NativePath &beside);
[[nodiscard]] bool FolderKeepsNames(const NativePath &path);
[[nodiscard]] Status CopyMetadata(const File &from, const File &to);
[[nodiscard]] Status GiveBack(const File &file, const Facts &before);
[[nodiscard]] Status Replace(const NativePath &from, const NativePath &to);
[[nodiscard]] Status Remove(const NativePath &path);
[[nodiscard]] Status ListFolder(const NativePath &folder, const std::function<bool(NameView)> &keep,
                                std::vector<FolderEntry> &entries);
[[nodiscard]] bool IsHidden(const NativePath &path);
[[nodiscard]] NativePath NameOnDisk(const NativePath &path);

} // namespace fileplatform::os
