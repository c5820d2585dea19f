// Writes one PDF of a sheet of 40 tickets as the print window does, over the
// file DIR/bilety.pdf, and says "done" once the writer has said it is done;
// for a test that kills it at every file system call.
#include "generator/TicketGen.h"
#include "print/PrintDoc.h"
#include "print/TicketSheet.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    TGenRandom r(7);
    QList<TStoredTicket> tickets;
    for (int i = 0; i < 40; ++i) {
        TStoredTicket t { i + 1, {} };
        SetFieldText(t.Rec.Nomer, QString::number(354001 + i));
        SetTicketGrid(t.Rec, GenerateTicket(r, false));
        tickets.append(t);
    }
    TTicketSheet sheet(TPrintDraw { LotterySL, "354", "18.09.2005", {} }, tickets, 4);
    if (WritePdf(dir.filePath("bilety.pdf"), sheet) != TPrintResult::Done)
        return 1;
    std::fputs("done\n", stdout);
    std::fflush(stdout);
    return 0;
}
