#include "access/Announcer.h"
#include "access/ControlNames.h"
#include "app/CommandLine.h"
#include "app/MainFrm.h"
#include "app/TiravoApplication.h"
#include "game/BoardAccessible.h"
#include "platform/PartLoader.h"
#include "reader/ReadTicketsText.h"
#include "reader/ReaderPart.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "shell/ShellFonts.h"
#include "shell/SingleInstance.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    // --help and --version answer before a display is needed.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const TCommandLine command = ReadCommandLine(arguments);
    if (command.Action == TCommandLine::ReadTickets) {
        // For a folder of scans on a terminal: no display, no window, no lock.
        // The reader draws the face's digits to compare: the offscreen
        // window system will do.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QuietQtNotes();
        QGuiApplication app(argc, argv);
        QTextStream out(stdout), err(stderr);
        QString why;
        const TReaderPart *reader = ReaderPart(&why);
        if (!reader) {
            err << why << "\n";
            return 1;
        }
        return reader->ReadTicketsMain(command.Pictures, out, err);
    }
    if (command.Action != TCommandLine::Run) {
        const QByteArray text = command.Output.toLocal8Bit();
        std::FILE *to = command.Action == TCommandLine::PrintAndEnd ? stdout : stderr;
        std::fwrite(text.constData(), 1, size_t(text.size()), to);
        std::fflush(to);
        return command.Action == TCommandLine::PrintAndEnd ? 0 : 1;
    }

    const TFontConfigAhead fontConfig;
    TTiravoApplication app(argc, argv);
    // A part that could not be loaded where no window can say so (a sound):
    // told once, in a box of its own once the event at hand is done.
    SetPartFailureHandler([&app](const QString &Text) {
        QMetaObject::invokeMethod(
            &app, [Text] { ErrorBox(Text); }, Qt::QueuedConnection);
    });
    // The screen reader's view: the painted boards as tables, every control named.
    InstallAccessibleFactory();
    InstallBoardAccessible();
    NameControlsOnShow(&app);
    InitProgPaths();
    // Held until the program ends.
    TProgramLock lock(ProgPath);
    if (!StartAsOnlyCopy(lock, ProgPath, ArchivePath))
        return 0;
    TMainFrm mainFrm;
    TFrontCall frontCall;
    if (lock.IsHeld()) {
        QObject::connect(&frontCall, &TFrontCall::Called, &mainFrm, [&mainFrm] {
            if (mainFrm.isMinimized())
                mainFrm.showNormal();
            mainFrm.show();
            mainFrm.raise();
            mainFrm.activateWindow();
            // a question open in front of it stays in front
            if (QWidget *modal = QApplication::activeModalWidget()) {
                modal->raise();
                modal->activateWindow();
            }
        });
        frontCall.Listen(ProgPath);
    }
    mainFrm.show();
    return app.exec();
}
