// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "openwindow.h"

#include "messages.h"
#include "nativeargs.h"
#include "windowmain.h"

#include <QByteArray>

#include <filesystem>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// The module's place is fixed relative to the program's own (WARDTUNE_WINDOW_MODULE, from
// the build), so the program in the build folder loads the module built beside it and the
// installed one the installed module, whatever the prefix.
WindowMain *LoadWindowMain(QString &why)
{
#ifdef Q_OS_WIN
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
        if (size == 0) {
            why = qt_error_string(static_cast<int>(GetLastError()));
            return nullptr;
        }
        if (size < self.size()) {
            self.resize(size);
            break;
        }
        self.resize(self.size() * 2);
    }
    const std::filesystem::path module = std::filesystem::path(self).parent_path() / WARDTUNE_WINDOW_MODULE;
    HMODULE library = LoadLibraryW(module.c_str());
    if (!library) {
        why = QString::fromStdWString(module.native()) + QStringLiteral(": ") +
              qt_error_string(static_cast<int>(GetLastError())).trimmed();
        return nullptr;
    }
    auto *entry = reinterpret_cast<WindowMain *>(reinterpret_cast<void *>(GetProcAddress(library, windowMainName)));
    if (!entry)
        why = qt_error_string(static_cast<int>(GetLastError())).trimmed();
    return entry;
#else
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        why = QString::fromStdString(error.message());
        return nullptr;
    }
    const std::filesystem::path module = (self.parent_path() / WARDTUNE_WINDOW_MODULE).lexically_normal();
    // Never closed: Qt's libraries stay until the process ends. RTLD_LAZY, as the loader
    // binds a program's own libraries at start: RTLD_NOW would bind every call of every
    // library the module brings (X11, xcb, fontconfig, EGL...) before the window opens. The
    // module is linked with -z now, so a symbol it lacks still fails here.
    void *library = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    void *entry = library ? dlsym(library, windowMainName) : nullptr;
    if (!entry)
        why = QString::fromLocal8Bit(dlerror());
    return reinterpret_cast<WindowMain *>(entry);
#endif
}

} // namespace

WindowRun OpenWindow(const CommandLine &line, const char *programName)
{
    QString why;
    WindowMain *windowMain = LoadWindowMain(why);
    if (!windowMain)
        return {1, ErrorLine(QStringLiteral("cannot open the window: ") + why)};

    // Qt takes its options from argv wherever they stand, even after "--": it gets the
    // program's name and its own options alone, never a path.
    std::vector<QByteArray> qtArgs{QByteArray(programName)};
    for (const NativePath &arg : line.qtOptions)
        qtArgs.push_back(ArgvBytes(arg));
    std::vector<char *> qtArgv;
    for (QByteArray &arg : qtArgs)
        qtArgv.push_back(arg.data());
    qtArgv.push_back(nullptr);
    return {windowMain(static_cast<int>(qtArgs.size()), qtArgv.data(), line.location), {}};
}
