/*
 * Turns the program's arguments into a decision for the caller: open the window, print a text and
 * end, or refuse with an error text. ReadCommandLine builds a throwaway parser, registers what Qt
 * will accept later next to the program's own options, and fills a TCommandLine. Nothing is
 * printed and the process is not ended here, so the work needs no application object.
 */
#include "app/CommandLine.h"

#include "shell/ErrorReport.h"
#include "update/UpdateCheck.h"

#include <QCommandLineParser>
#include <QFileInfo>

QString VersionLine()
{
    return ApplicationTitle + QLatin1Char(' ') + OwnVersion;
}

TCommandLine ReadCommandLine(const QStringList &Arguments)
{
    // The options live here only: one more is an addOption and a branch below.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Tiravo 2005: tickets and draws of the 90-ball lotteries \"Суперлото\" and \"Ваше лото\"."));
    // Qt's own options ("-platform offscreen", "-style", ...) are read by the
    // application object later; here they are passed over, one dash or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Each of these takes a value. Declared so, "-platform offscreen" swallows both words;
    // otherwise "offscreen" would count as a positional argument and be refused below.
    for (const char *name : { "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
             "qwindowicon", "qwindowtitle", "display", "geometry", "style", "stylesheet", "session", "name",
             "title", "visual", "qmljsdebugger" }) {
        QCommandLineOption qt(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    // Plain switches without a value: the word after one is still judged on its own.
    for (const char *name : { "reverse", "widgetcount", "nograb", "dograb", "sync" }) {
        QCommandLineOption qt(QString::fromLatin1(name));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    const QCommandLineOption help(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help and end."));
    parser.addOption(help);
    const QCommandLineOption version({ QStringLiteral("v"), QStringLiteral("version") },
        QStringLiteral("Show the program's version and end."));
    parser.addOption(version);

    TCommandLine result;
    // parse() only reports failure, where process() would print and exit by itself. An unknown
    // option or a missing value ends here, even beside --help.
    if (!parser.parse(Arguments)) {
        result.Action = TCommandLine::Refuse;
        result.Output = parser.errorText() + QLatin1Char('\n');
        return result;
    }
    // Help wins over version, and both win over a stray positional argument. With none of the
    // three, Action keeps its default, Run.
    if (parser.isSet(help)) {
        result.Action = TCommandLine::PrintAndEnd;
        // Without an application object the parser cannot name the program.
        const QString name
            = Arguments.isEmpty() ? QStringLiteral("tiravo") : QFileInfo(Arguments[0]).fileName();
        result.Output = parser.helpText().replace(QStringLiteral("<executable_name>"), name);
    } else if (parser.isSet(version)) {
        result.Action = TCommandLine::PrintAndEnd;
        result.Output = VersionLine() + QLatin1Char('\n');
    } else if (!parser.positionalArguments().isEmpty()) {
        result.Action = TCommandLine::Refuse;
        result.Output = QStringLiteral("Unknown argument: ") + parser.positionalArguments().constFirst()
            + QStringLiteral("\n");
    }
    return result;
}
