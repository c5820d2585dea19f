// A second copy of the program as far as the folder lock goes: takes the lock
// of the folder given through the same code and says "taken" or "busy"; a
// holder keeps it until its standard input closes or it is killed. With
// "listen" after the folder it also listens as the running program does,
// says "called" on every call to come forward, and runs until killed. With
// "call" it only asks the copy of that folder to come forward and says
// "answered" or "unanswered".
#include "shell/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (argc > 2 && std::strcmp(argv[2], "call") == 0) {
        std::printf("%s\n", CallRunningCopy(folder) ? "answered" : "unanswered");
        return 0;
    }
    TProgramLock lock(folder);
    const TProgramLock::TResult r = lock.Take();
    std::printf("%s\n",
        r == TProgramLock::Taken      ? "taken"
            : r == TProgramLock::Busy ? "busy"
                                      : "unavailable");
    std::fflush(stdout);
    if (r != TProgramLock::Taken)
        return 1;
    if (argc > 2 && std::strcmp(argv[2], "listen") == 0) {
        TFrontCall call;
        QObject::connect(&call, &TFrontCall::Called, [] {
            std::printf("called\n");
            std::fflush(stdout);
        });
        std::printf("%s\n", call.Listen(folder) ? "listening" : "deaf");
        std::fflush(stdout);
        return app.exec();
    }
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    in.readAll();
    return 0;
}
