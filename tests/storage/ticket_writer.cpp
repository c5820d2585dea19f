// A program that saves tickets the way the entry page and the generator do,
// one open-add-close at a time, deleting one now and then as the list does,
// until it is killed. It says the number of tickets after each change.
#include "storage/DrawFile.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString draw = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("SLoto.dat"));
    TTicketRecord rec;
    std::memset(&rec, 0, sizeof rec);
    for (int i = 1;; ++i) {
        SetFieldText(rec.Nomer, QString::number(i));
        int count = 0;
        {
            TDataFile f(draw);
            if (!AddTicket(f, rec))
                return 1;
            count = static_cast<int>(ReadAllTickets(f).size());
        }
        if (i % 7 == 0) {
            if (!RewriteDrawFile(draw, 1))
                return 1;
            --count;
        }
        std::printf("%d\n", count);
        std::fflush(stdout);
    }
}
