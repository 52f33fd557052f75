// SPDX-FileCopyrightText: 2027 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fileplatform.h"

#include "systemcalls.h"

namespace fileplatform {

// A call added to the table needs its entry here too: a std::function left empty compiles, but
// throws std::bad_function_call when called. The os functions call each other directly, so
// replacing listFolder leaves removeStaleTemporaries listing through os::ListFolder.
Calls::Calls()
    : openForRead(os::OpenForRead), openForReadWrite(os::OpenForReadWrite), factsOf(os::FactsOf),
      factsOfName(os::FactsOfName), readAt(os::ReadAt), writeAt(os::WriteAt), flush(os::Flush), close(os::Close),
      lock(os::Lock), makeTemporaryBeside(os::MakeTemporaryBeside), removeStaleTemporaries(os::RemoveStaleTemporaries),
      folderKeepsNames(os::FolderKeepsNames), copyMetadata(os::CopyMetadata), giveBack(os::GiveBack),
      replace(os::Replace), remove(os::Remove), listFolder(os::ListFolder), isHidden(os::IsHidden),
      nameOnDisk(os::NameOnDisk)
{}

} // namespace fileplatform
