// Support tool of the listening tests: writes a draw file with the tickets of
// its standard input, one a line in the form "Импорт билетов" reads.
//   a11y_draw FILE SL|VL NOMTIR DATATIR < tickets.txt
#include "entry/TicketImport.h"
#include "storage/DataFile.h"
#include "storage/DrawFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 5 || (a[2] != "SL" && a[2] != "VL")) {
        std::fprintf(stderr, "usage: a11y_draw FILE SL|VL NOMTIR DATATIR < tickets\n");
        return 2;
    }
    const int lottery = a[2] == "SL" ? LotterySL : LotteryVL;
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 1;
    const QString text = DecodeImportText(in.readAll());
    QFile::remove(a[1]);
    TDataFile file(a[1]);
    if (lottery == LotteryVL)
        file.WriteString("Title", "SerTir", "ВЛ-" + a[3]);
    file.WriteString("Title", "NomTir", a[3]);
    file.WriteString("Title", "DataTir", a[4]);
    const TImportResult r = ParseTickets(lottery, DrawSeries(file), text);
    for (const TImportRefusal &f : r.Refused)
        std::fprintf(stderr, "line %d: %s\n", f.Line, qPrintable(f.Reason));
    if (!r.Refused.isEmpty() || !AddImportedTickets(lottery, file, r.Tickets))
        return 1;
    return 0;
}
