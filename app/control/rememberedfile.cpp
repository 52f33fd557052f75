// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rememberedfile.h"

#include <QByteArray>
#include <QSettings>
#include <QVariant>

#include <string>
#include <system_error>
#include <type_traits>

namespace {

const QString lastFileKey = QStringLiteral("lastFile");

QSettings Store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Wardtune"),
                     QStringLiteral("Wardtune"));
}

// Bytes where the system's paths are bytes, so that a name that is not UTF-8 comes back as
// it was; text where they are UTF-16.
[[maybe_unused]] QVariant Stored(const std::string &bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

[[maybe_unused]] QVariant Stored(const std::wstring &text)
{
    return QString::fromStdWString(text);
}

template<typename NativeString> NativePath FromStored(const QVariant &value)
{
    if constexpr (std::is_same_v<NativeString, std::string>) {
        const QByteArray bytes = value.toByteArray();
        return NativePath(std::string(bytes.constData(), std::size_t(bytes.size())));
    } else {
        return NativePath(value.toString().toStdWString());
    }
}

} // namespace

NativePath RememberedHackFile()
{
    QSettings store = Store();
    return FromStored<NativePath::string_type>(store.value(lastFileKey));
}

void RememberHackFile(const NativePath &file)
{
    std::error_code error;
    const NativePath absolute = std::filesystem::absolute(file, error);
    if (error)
        return; // without a current folder there is no path to keep
    const NativePath kept = absolute.lexically_normal();
    QSettings store = Store();
    // Most starts open the file remembered: writing it again would cost a lock, a
    // temporary file flushed to the disk and a rename, all before the window shows.
    if (FromStored<NativePath::string_type>(store.value(lastFileKey)).native() == kept.native())
        return;
    store.setValue(lastFileKey, Stored(kept.native()));
}

FileMemory SettingsMemory()
{
    return {&RememberedHackFile, &RememberHackFile};
}
