#include "commandline.h"

#include "version.h"

#include <QCommandLineParser>
#include <QStringList>

#include <system_error>

namespace {

const QString programName = QStringLiteral("wardtune");

CommandLine Error(const QString &what)
{
    return {CommandLine::Action::Error, {}, programName + ": " + what + '\n'};
}

// The arguments QCommandLineParser takes as positional, in their native form. Every option
// here is a flag without a value, so an argument is positional when it does not start with
// "-", is "-" alone, or follows the first "--", as the parser decides.
std::vector<NativePath> Positional(const std::vector<NativePath> &args)
{
    std::vector<NativePath> paths;
    bool afterDashes = false;
    for (const NativePath &arg : args) {
        const auto &text = arg.native();
        if (!afterDashes && text.size() == 2 && text[0] == '-' && text[1] == '-')
            afterDashes = true;
        else if (afterDashes || text.empty() || text[0] != '-' || text.size() == 1)
            paths.push_back(arg);
    }
    return paths;
}

QString HelpText(const QCommandLineParser &parser)
{
    // Qt names the program by argv[0] of an application object, which does not exist yet:
    // its usage line is replaced by one that names the program as the user calls it.
    const QString qtText = parser.helpText();
    return "Usage: " + programName + " [options] [FILE | FOLDER]" + qtText.mid(qtText.indexOf('\n'));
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
    parser.setApplicationDescription(
        QStringLiteral("Wardtune, the Cellwarden Patch-Board: edits the settings of the Cellwarden battery hack\n"
                       "for Palm OS inside its hack file (.PRC). Without FILE or FOLDER it looks in the current\n"
                       "folder for ") +
        CandidateList() + QStringLiteral(", in that order."));
    const QCommandLineOption help(QStringList{"h", "help"}, QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version(QStringList{"v", "version"}, QStringLiteral("Shows the version and ends."));
    const QCommandLineOption print(QStringList{"p", "print"},
                                   QStringLiteral("Prints the file found and its settings as the window would show "
                                                  "them, without opening a window."));
    parser.addOptions({help, version, print});
    parser.addPositionalArgument(QStringLiteral("FILE | FOLDER"),
                                 QStringLiteral("The hack file to open, whatever its name, or the folder to look in."));

    QStringList texts{programName};
    for (const NativePath &arg : args)
        texts << DisplayText(arg);
    if (!parser.parse(texts))
        return Error(parser.errorText());
    if (parser.isSet(help))
        return {CommandLine::Action::Help, {}, HelpText(parser)};
    if (parser.isSet(version))
        return {CommandLine::Action::Version, {}, programName + ' ' + versionText + '\n'};

    const std::vector<NativePath> paths = Positional(args);
    if (paths.size() > 1)
        return Error(QStringLiteral("one FILE or FOLDER at most, not %1").arg(paths.size()));

    CommandLine line;
    line.action = parser.isSet(print) ? CommandLine::Action::Print : CommandLine::Action::Window;
    if (paths.empty())
        return line;

    const NativePath &path = paths.front();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return Error("no such file or folder: " + DisplayText(path));
    if (error)
        return Error("cannot look at " + DisplayText(path) + ": " + QString::fromStdString(error.message()));
    if (status.type() == std::filesystem::file_type::directory)
        line.location.folder = path;
    else
        line.location.file = path;
    return line;
}
