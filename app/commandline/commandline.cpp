// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include "hackcontroller.h"
#include "messages.h"
#include "shownname.h"
#include "version.h"

#include <QCommandLineParser>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

const QString programName = QStringLiteral("wardtune");

// Every wrong command line ends with where help is, as command-line tools do.
CommandLine Error(const QString &what)
{
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.text = UsageError(what);
    return line;
}

// The options QApplication takes from argv, as Qt documents them for QGuiApplication and
// QApplication; Qt reads each with one dash or two.
struct QtOption {
    const char *name;
    const char *value; // the value's name; nullptr for a flag
    bool joined;       // Qt also reads "-name=value"
    const char *description;
};

constexpr std::array<QtOption, 15> qtOptions{{
    {"platform", "name[:options]", false, "The platform plugin: xcb, wayland, offscreen, windows..."},
    {"platformpluginpath", "path", false, "Where platform plugins are looked for."},
    {"platformtheme", "theme", false, "The platform theme."},
    {"plugin", "plugin", false, "An extra plugin to load, such as an input device's."},
    {"qwindowgeometry", "geometry", false, "The window's place, as +X+Y."},
    {"qwindowicon", "icon", false, "The window's icon."},
    {"qwindowtitle", "title", false, "The window's title."},
    {"reverse", nullptr, false, "Lays the window out from right to left."},
    {"session", "session", false, "The session to restore."},
    {"display", "hostname:screen", false, "X11 only: the display to use instead of $DISPLAY."},
    {"geometry", "geometry", false, "X11 only: as --qwindowgeometry."},
    {"style", "style", true, "The widget style."},
    {"stylesheet", "file", true, "A style sheet for the widgets."},
    {"widgetcount", nullptr, false, "At the end, reports the widgets left."},
    {"qmljsdebugger", "value", true, "Settings of Qt's QML debugger."},
}};

// The option of `qtOptions` that `arg` names, and whether its value is joined to it.
struct QtMatch {
    const QtOption *option = nullptr;
    bool joined = false;
};

QtMatch MatchQtOption(const QString &arg)
{
    if (arg.size() < 2 || arg[0] != '-')
        return {};
    const QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
    for (const QtOption &option : qtOptions) {
        if (name == QLatin1String(option.name))
            return {&option, false};
        if (option.joined && name.startsWith(QLatin1String(option.name) + '='))
            return {&option, true};
    }
    return {};
}

bool IsDashes(const NativePath &arg)
{
    const auto &text = arg.native();
    return text.size() == 2 && text[0] == '-' && text[1] == '-';
}

// The options that take a value, as the next argument or joined by "=".
const std::array<QLatin1String, 2> valueOptions{QLatin1String("--preset"), QLatin1String("--set")};

// The arguments QCommandLineParser takes as positional, in their native form. Every option
// left for it but --preset and --set is a flag, so an argument is positional when it does
// not start with "-", is "-" alone, or follows the first "--", as the parser decides, and
// is not the value of one of those two.
std::vector<NativePath> Positional(const std::vector<NativePath> &args)
{
    std::vector<NativePath> paths;
    bool afterDashes = false;
    bool isValue = false;
    for (const NativePath &arg : args) {
        const auto &text = arg.native();
        if (isValue) {
            isValue = false;
        } else if (!afterDashes && IsDashes(arg)) {
            afterDashes = true;
        } else if (afterDashes || text.empty() || text[0] != '-' || text.size() == 1) {
            paths.push_back(arg);
        } else {
            const QString option = DisplayText(arg);
            isValue = std::find(valueOptions.begin(), valueOptions.end(), option) != valueOptions.end();
        }
    }
    return paths;
}

// The argument before "--" that holds an option the parser does not know, as it was typed:
// "--frobnicate=1" whole, and "-pq" whole for its unknown "q".
QString UnknownAsTyped(const QStringList &texts, const QStringList &unknown)
{
    for (const QString &arg : texts.mid(1)) {
        if (arg == QLatin1String("--"))
            break;
        if (arg.startsWith(QLatin1String("--"))) {
            if (unknown.contains(arg.mid(2).section('=', 0, 0)))
                return arg;
        } else if (arg.size() > 1 && arg[0] == '-') {
            for (const QString &name : unknown)
                if (arg.mid(1).contains(name))
                    return arg;
        }
    }
    return unknown.value(0);
}

// Qt names the program by argv[0] of an application object, which does not exist yet:
// its usage line is replaced by one that names the program as the user calls it.
QString WithUsage(const QString &qtText)
{
    return usageLine + qtText.mid(qtText.indexOf('\n')) + SettingNamesHelp();
}

// --help-all: the help, then Qt's options in the same layout.
QString QtOptionsHelp()
{
    QCommandLineParser parser;
    for (const QtOption &option : qtOptions) {
        QCommandLineOption qt(QLatin1String(option.name), QLatin1String(option.description));
        if (option.value)
            qt.setValueName(QLatin1String(option.value));
        parser.addOption(qt);
    }
    const QString text = parser.helpText();
    const QString heading = QStringLiteral("Options:\n");
    return '\n' + qtOptionsHeading + '\n' + text.mid(text.indexOf(heading) + heading.size());
}

// "A, B, C and D": the names the loader tries, in its order.
QString CandidateList()
{
    return candidateNames.mid(0, candidateNames.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           candidateNames.last();
}

} // namespace

CommandLine ParseCommandLine(const std::vector<NativePath> &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(ProgramDescription(CandidateList()));
    const QCommandLineOption help(QStringList{"h", "help"}, helpOptionHelp);
    const QCommandLineOption helpAll(QStringLiteral("help-all"), helpAllOptionHelp);
    const QCommandLineOption version(QStringList{"v", "version"}, versionOptionHelp);
    const QCommandLineOption print(QStringList{"p", "print"}, printOptionHelp);
    const QCommandLineOption json(QStringLiteral("json"), jsonOptionHelp);
    const QCommandLineOption preset(QStringLiteral("preset"), PresetOptionHelp(), QStringLiteral("N"));
    const QCommandLineOption set(QStringLiteral("set"), SetOptionHelp(), QStringLiteral("NAME=VALUE"));
    parser.addOptions({help, helpAll, version, print, json, preset, set});
    parser.addPositionalArgument(QStringLiteral("FILE | FOLDER"), pathArgumentHelp);

    // Qt's options first, as Qt itself takes them, so that the parser sees only the
    // program's own; from "--" on, everything is left to the parser.
    CommandLine line;
    std::vector<NativePath> own;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (IsDashes(args[i])) {
            own.insert(own.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        const QString text = DisplayText(args[i]);
        const QtMatch qt = MatchQtOption(text);
        if (!qt.option) {
            own.push_back(args[i]);
            continue;
        }
        line.qtOptions.push_back(args[i]);
        if (qt.option->value && !qt.joined) {
            if (i + 1 == args.size())
                return Error(UsageProblemText(UsageProblem::NeedsValue, QuotedTerminalText(text)));
            line.qtOptions.push_back(args[++i]);
        }
        const QLatin1String name(qt.option->name);
        line.platformNamed =
            line.platformNamed || name == QLatin1String("platform") || name == QLatin1String("display");
    }

    QStringList texts{programName};
    for (const NativePath &arg : own)
        texts << DisplayText(arg);
    if (!parser.parse(texts)) {
        if (!parser.unknownOptionNames().isEmpty())
            return Error(UsageProblemText(UsageProblem::UnknownOption,
                                          QuotedTerminalText(UnknownAsTyped(texts, parser.unknownOptionNames()))));
        QString why = parser.errorText();
        if (why.endsWith('.'))
            why.chop(1);
        return Error(why.left(1).toLower() + why.mid(1));
    }
    if (parser.isSet(help) || parser.isSet(helpAll)) {
        line.action = CommandLine::Action::Help;
        line.text = WithUsage(parser.helpText()) + (parser.isSet(helpAll) ? QtOptionsHelp() : QString());
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.text = programName + ' ' + versionText + '\n';
        return line;
    }

    const std::vector<NativePath> paths = Positional(own);
    if (paths.size() > 1)
        return Error(UsageProblemText(UsageProblem::TooManyPaths, QString::number(paths.size())));

    if (parser.isSet(preset))
        line.edits.preset = parser.values(preset).constLast();
    line.edits.sets = parser.values(set);
    line.json = parser.isSet(json);
    line.action = parser.isSet(print) || line.json ? CommandLine::Action::Print
                  : !line.edits.empty()            ? CommandLine::Action::Patch
                                                   : CommandLine::Action::Window;
    if (paths.empty())
        return line;

    const NativePath &path = paths.front();
    const PathLocation located = LocatePath(path);
    if (located.missing)
        return Error(UsageProblemText(UsageProblem::NoSuchPath, QuotedTerminalName(path)));
    if (!located.location)
        return Error(UsageProblemText(UsageProblem::CannotLookAt, QuotedTerminalName(path),
                                      QString::fromStdString(located.error.message())));
    line.location = *located.location;
    return line;
}
