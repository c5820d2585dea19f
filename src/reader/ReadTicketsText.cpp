/*
 * Turns tickets read from pictures into lines of text and runs the reading of a list of files. One
 * reader serves the whole list: each path is loaded and read, and each ticket found goes to Out as
 * a comment line followed by its data line. A question mark is put after a doubtful value, and the
 * same doubt adds a hint to the comment line and a note on Err.
 */
#include "reader/ReadTicketsText.h"

#include <QDir>
#include <QTextStream>

namespace {

QString Marked(const QString &Text, bool Doubt)
{
    if (!Doubt)
        return Text;
    return Text + QLatin1Char('?');
}

} // namespace

QString ReadTicketLine(const TReadTicket &T)
{
    QStringList fields { Marked(T.Nomer, T.NomerDoubt) };
    if (T.Lottery == LotteryVL) {
        fields.append(Marked(T.Seria, T.SeriaDoubt));
        for (int k = 0; k < 3; ++k)
            fields.append(Marked(T.Mig[size_t(k)], T.MigDoubt[size_t(k)]));
    }
    QStringList rows;
    for (int r = 0; r < 6; ++r) {
        QStringList numbers;
        for (int c = 0; c < 9; ++c) {
            const int n = T.Grid[size_t(r)][size_t(c)];
            // A 0 is an empty cell and is left out, so a row with 5, 0 and a doubtful 23 comes out
            // as "5 23?".
            if (n != 0)
                numbers.append(Marked(QString::number(n), T.Doubt[size_t(r)][size_t(c)]));
        }
        rows.append(numbers.join(QLatin1Char(' ')));
    }
    fields.append(rows.join(QStringLiteral(" | ")));
    return fields.join(QStringLiteral("; "));
}

QString ReadTicketComment(const QString &Picture, int Index, int Count, const TReadTicket &T)
{
    QString line
        = QStringLiteral("# %1: билет %2 из %3, \"%4\", слева %5, сверху %6, %7 x %8 точек")
              .arg(QDir::toNativeSeparators(Picture))
              .arg(Index)
              .arg(Count)
              .arg(T.Lottery == LotteryVL ? QStringLiteral("Ваше лото") : QStringLiteral("Суперлото"))
              .arg(T.Box.x())
              .arg(T.Box.y())
              .arg(T.Box.width())
              .arg(T.Box.height());
    if (T.Uncertain())
        line += QStringLiteral("; проверьте отмеченное знаком \"?\"");
    return line;
}

int ReadTicketsMain(const QStringList &Pictures, QTextStream &Out, QTextStream &Err)
{
    if (Pictures.isEmpty()) {
        Err << "Укажите файлы картинок с билетами.\n";
        return 2;
    }
    TTicketReader reader;
    QString why;
    if (!reader.Ready(&why)) {
        Err << why << '\n';
        return 1;
    }
    // A failed picture sets 1 and the loop goes on, so one bad file does not stop the rest;
    // nothing sets it back to 0.
    int code = 0;
    for (const QString &path : Pictures) {
        const QImage picture = LoadTicketPicture(path, &why);
        if (picture.isNull()) {
            Err << QDir::toNativeSeparators(path) << ": " << why << '\n';
            code = 1;
            continue;
        }
        const TReadResult result = reader.Read(picture);
        if (result.Tickets.isEmpty()) {
            Err << QDir::toNativeSeparators(path) << ": " << result.Error << '\n';
            code = 1;
            continue;
        }
        for (int i = 0; i < result.Tickets.size(); ++i) {
            const TReadTicket &t = result.Tickets[i];
            Out << ReadTicketComment(path, i + 1, int(result.Tickets.size()), t) << '\n'
                << ReadTicketLine(t) << '\n';
            // Doubt is only told on Err; the ticket is still written and code stays as it was.
            if (t.Uncertain())
                Err << QDir::toNativeSeparators(path)
                    << QStringLiteral(": билет %1 прочитан не весь уверенно, ").arg(i + 1)
                    << QStringLiteral("неуверенное отмечено знаком \"?\"") << '\n';
        }
        // Hands over this picture's tickets before the next one is read.
        Out.flush();
    }
    return code;
}
