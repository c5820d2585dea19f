// A second copy of the program as far as the folder lock goes: takes the lock
// of the folder given through the same code and says "taken" or "busy"; a
// holder keeps it until its standard input closes or it is killed.
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    TProgramLock lock(QString::fromLocal8Bit(argv[1]));
    const TProgramLock::TResult r = lock.Take();
    std::printf("%s\n",
        r == TProgramLock::Taken      ? "taken"
            : r == TProgramLock::Busy ? "busy"
                                      : "unavailable");
    std::fflush(stdout);
    if (r != TProgramLock::Taken)
        return 1;
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    in.readAll();
    return 0;
}
