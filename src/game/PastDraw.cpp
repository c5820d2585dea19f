/*
 * Reads the text of a published draw into tours of numbers and turns these into steps that a game
 * can play. ParsePublishedDraw goes line by line and stops at the first error, naming its line.
 * PlaySteps maps the published tours onto the game's own, and Announcements plays such steps on a
 * copy of a game to find the moves at which winners are announced. The parser alone checks range
 * and repeats; the later functions take the numbers as they come.
 */
#include "game/PastDraw.h"

#include <QRegularExpression>

namespace {

// A Roman numeral of the tours (up to 39), 0 when it is none.
int RomanValue(const QString &Word)
{
    // Longest first, since "XXX" also starts with "X". "XXIV" gives 20 here and leaves "IV", so 24
    // in all.
    static const QString order[] = { "XXX", "XX", "X" };
    QString w = Word.toUpper();
    int v = 0;
    for (const QString &t : order)
        if (w.startsWith(t)) {
            v = 10 * int(t.size());
            w = w.mid(t.size());
            break;
        }
    static const char *const ones[] = { "", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX" };
    for (int i = 9; i >= 1; --i)
        if (w == QLatin1String(ones[i]))
            return v + i;
    // Nothing left means a round ten, or 0 for an empty word. Any other remainder, as in "IIII",
    // makes the whole word invalid.
    return w.isEmpty() ? v : 0;
}

int TourNumber(const QString &Word)
{
    bool ok = false;
    const int n = Word.toInt(&ok);
    return ok ? n : RomanValue(Word);
}

// The draw read: empty tours at its end dropped; false with Error for a draw
// without numbers or with a tour that has none.
bool Finish(TPublishedDraw &R, int Count, QString *Error)
{
    // Tours and Lines run in parallel, so both lose their last entry. A bare heading at the end is
    // dropped, while an empty tour before a filled one is refused below.
    while (!R.Tours.isEmpty() && R.Tours.last().isEmpty()) {
        R.Tours.removeLast();
        R.Lines.removeLast();
    }
    QString why;
    if (Count == 0)
        why = QStringLiteral("Нет ни одного выпавшего числа.");
    for (qsizetype t = 0; why.isEmpty() && t < R.Tours.size(); ++t)
        if (R.Tours[t].isEmpty())
            why = QStringLiteral("Строка %1: в %2 туре нет ни одного числа")
                      .arg(R.Lines[t])
                      .arg(RomanTour(int(t + 1)));
    if (Error && !why.isEmpty())
        *Error = why;
    return why.isEmpty();
}

} // namespace

int TPublishedDraw::Count() const
{
    int n = 0;
    for (const QList<int> &t : Tours)
        n += int(t.size());
    return n;
}

bool ParsePublishedDraw(int Lottery, const QString &Text, TPublishedDraw *Out, QString *Error)
{
    // The tour's number lands in group 1 when it stands before the word ("2-й тур:") and in group
    // 2 when it stands after it ("тур II").
    static const QRegularExpression label(
        QStringLiteral(
            "^\\s*(?:([IVXivx]+|\\d+)\\s*(?:-?(?:й|ый|ой))?\\s*тур|тур\\s*([IVXivx]+|\\d+))\\s*[:.)\\-–—]?"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // Every Unicode blank: numbers copied from a web page come apart by non-breaking spaces.
    static const QRegularExpression separators(
        QStringLiteral("[\\s,;]+"), QRegularExpression::UseUnicodePropertiesOption);
    const int lastMove = Lottery == LotteryVL ? LastMoveVL : LastMoveSL;
    auto fail = [Error](int Line, const QString &Why) {
        if (Error)
            *Error = QStringLiteral("Строка %1: %2").arg(Line).arg(Why);
        return false;
    };
    TPublishedDraw r;
    // The line on which each number was read, 0 while it has not come up. It serves both the
    // repeat check and its message.
    int drawnAt[91] = {};
    bool open = false; // the last tour takes more lines
    QString text = Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    int count = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        QString line = lines[i];
        if (line.trimmed().isEmpty()) {
            // A blank line closes a tour only once it has numbers, so one may stand between a
            // heading and its numbers. Without headings, each block between blank lines becomes a
            // tour.
            if (!r.Tours.isEmpty() && !r.Tours.last().isEmpty())
                open = false;
            continue;
        }
        const QRegularExpressionMatch m = label.match(line);
        if (m.hasMatch()) {
            const QString word = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            const int tour = TourNumber(word);
            const int expected = int(r.Tours.size()) + 1;
            // Headings must count up from 1 without gaps, and blocks without a heading count too.
            if (tour != expected)
                return fail(lineNo,
                    QStringLiteral("ожидался %1 тур, а указан \"%2\"").arg(RomanTour(expected), word));
            r.Tours.append(QList<int>());
            r.Lines.append(lineNo);
            open = true;
            // Numbers may follow the heading on the same line, so the rest of it is read below.
            line = line.mid(m.capturedEnd());
        } else if (!open) {
            r.Tours.append(QList<int>());
            r.Lines.append(lineNo);
            open = true;
        }
        for (const QString &word : line.split(separators, Qt::SkipEmptyParts)) {
            bool digits = !word.isEmpty();
            for (QChar c : word)
                digits = digits && c >= u'0' && c <= u'9';
            if (!digits)
                return fail(lineNo, QStringLiteral("\"%1\" - не число").arg(word));
            // Longer words become 0 and fail the range check, whatever their value; "005" still
            // reads as 5.
            const int n = word.size() <= 3 ? word.toInt() : 0;
            if (n < 1 || n > 90)
                return fail(lineNo, QStringLiteral("число %1 - не от 1 до 90").arg(word));
            if (drawnAt[n])
                return fail(lineNo, QStringLiteral("число %1 уже выпало (строка %2)").arg(n).arg(drawnAt[n]));
            if (++count > lastMove)
                return fail(lineNo,
                    QStringLiteral("число %1 лишнее: в игре не больше %2 ходов").arg(n).arg(lastMove));
            drawnAt[n] = lineNo;
            r.Tours.last().append(n);
        }
    }
    if (!Finish(r, count, Error))
        return false;
    // Out is written only on success, so a failed parse leaves the caller's draw as it was.
    if (Out)
        *Out = std::move(r);
    return true;
}

// Published tours beyond the game's last number tour fold into it: for LotteryVL, tours 4, 5 and 6
// all give 4.
int GameTourOf(int Lottery, int PublishedTour)
{
    return std::min(PublishedTour, Lottery == LotteryVL ? 4 : 5);
}

QList<TPlayStep> PlaySteps(int Lottery, const TPublishedDraw &Results, int CurTour)
{
    QList<TPlayStep> steps;
    for (qsizetype t = 0; t < Results.Tours.size(); ++t) {
        const int tour = GameTourOf(Lottery, int(t + 1));
        // A switch is added only where the game's tour changes, so folded tours run on without
        // one, and a game already in the first tour gets none at the start.
        if (tour != CurTour)
            steps.append(TPlayStep { tour, {} });
        CurTour = tour;
        for (int n : Results.Tours[t])
            steps.append(TPlayStep { 0, QString::number(n) });
    }
    return steps;
}

QList<TAnnouncement> Announcements(TGame Game, const QList<TPlayStep> &Steps)
{
    QList<TAnnouncement> out;
    for (const TPlayStep &s : Steps) {
        if (Game.GameOver())
            break;
        if (s.Tour > 0) {
            Game.SwitchTour(s.Tour);
            continue;
        }
        Game.DrawNumber(s.Number);
        if (Game.WinnerFound()) {
            TAnnouncement a;
            a.Move = Game.MoveCount();
            a.Tour = Game.CurTour();
            // A ticket with several pending wins is listed once.
            for (const TWin &w : Game.PendingWins())
                if (!a.Tickets.contains(w.Ticket))
                    a.Tickets.append(w.Ticket);
            Game.WinnersShown();
            out.append(a);
        }
        // Ending the copy sets GameOver, which stops the loop at any steps left over.
        if (Game.MoveCount() == Game.LastMove())
            Game.EndGame();
    }
    return out;
}

// Joins tens and ones, so 24 gives "XX" and "IV". Outside 1 to 39 the plain decimal number is
// returned.
QString RomanTour(int Tour)
{
    static const char *const tens[] = { "", "X", "XX", "XXX" };
    static const char *const ones[] = { "", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX" };
    if (Tour < 1 || Tour > 39)
        return QString::number(Tour);
    return QLatin1String(tens[Tour / 10]) + QLatin1String(ones[Tour % 10]);
}
