/*
 * Reads a draw file into the one structure the print forms work from, and words the caption of a
 * draw. Reading fills a local copy and turns file errors into a text, so the caller's Source
 * changes only when everything has been read.
 */
#include "print/PrintSource.h"

#include "storage/DataFile.h"

#include <QDir>
#include <QFileInfo>

QString LotteryName(int Lottery)
{
    return Lottery == LotteryVL ? QStringLiteral("Ваше лото") : QStringLiteral("Суперлото");
}

QString DrawCaption(const TPrintDraw &Draw)
{
    QString date = FormatDrawDate(Draw.Lottery, Draw.DataTir);
    // The date may come with a closing comma, which would look wrong at the caption's end.
    if (date.endsWith(QLatin1Char(',')))
        date.chop(1);
    QString caption = LotteryName(Draw.Lottery) + QStringLiteral(", тираж ") + Draw.NomTir;
    // "Пусто" is the default ReadPrintSource gives a missing field, so it is not shown as a
    // series.
    if (Draw.Lottery == LotteryVL && !Draw.SerTir.isEmpty() && Draw.SerTir != QStringLiteral("Пусто"))
        caption += QStringLiteral(" (") + Draw.SerTir + QLatin1Char(')');
    return caption + QStringLiteral(", ") + date;
}

bool ReadPrintSource(const QString &Path, int Lottery, TPrintSource *Source, QString *Error)
{
    const auto fail = [&](const QString &Why) {
        if (Error)
            *Error = Why;
        return false;
    };
    if (!QFileInfo(Path).isFile())
        return fail(QStringLiteral("Файла тиража \"%1\" нет.").arg(QDir::toNativeSeparators(Path)));
    TPrintSource s;
    s.Draw.Lottery = Lottery == LotteryVL ? LotteryVL : LotterySL;
    try {
        TDataFile file(Path);
        const QString title = QStringLiteral("Title"), empty = QStringLiteral("Пусто");
        s.Draw.NomTir = file.ReadString(title, QStringLiteral("NomTir"), empty);
        s.Draw.DataTir = file.ReadString(title, QStringLiteral("DataTir"), empty);
        if (s.Draw.Lottery == LotteryVL) {
            // As the entry page reads it.
            s.Draw.SerTir = file.ReadString(title, QStringLiteral("SerTir"), empty);
            // A missing series is built from the number: "12" gives "ВЛ-12". Without the second
            // test a missing number would give "ВЛ-Пусто".
            if (s.Draw.SerTir == empty && s.Draw.NomTir != empty)
                s.Draw.SerTir = QStringLiteral("ВЛ-") + s.Draw.NomTir;
        }
        s.Tickets = ReadAllTickets(file);
        s.HasResults = ReadDrawResults(file, &s.Results);
    } catch (const EDataFileError &e) {
        return fail(e.message());
    }
    *Source = std::move(s);
    return true;
}
