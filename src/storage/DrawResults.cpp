#include "storage/DrawResults.h"

#include "storage/Cp1251.h"
#include "storage/DataFile.h"
#include "storage/DrawFile.h"

#include <QStringList>

#include <algorithm>

namespace {
const QByteArray Head = "Itog 1";
// Far above the results of any real draw (ten thousand prizes fit in a
// megabyte), low enough that a damaged size cannot make us hold gigabytes.
constexpr qsizetype MaxResultsSize = 8 * 1024 * 1024;

// A text of one field: no tab or line break can end up inside it.
QString FieldOf(const QString &Text)
{
    QString t = Text;
    for (QChar &c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            c = QLatin1Char(' ');
    return t;
}

// A whole number written plainly, From to To; false otherwise.
bool ReadInt(const QString &Text, int From, int To, int *Value)
{
    if (Text.isEmpty() || Text.size() > 10)
        return false;
    for (const QChar c : Text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const qlonglong v = Text.toLongLong();
    if (v < From || v > To)
        return false;
    *Value = int(v);
    return true;
}

bool Fail(QString *Why, const QString &Text)
{
    if (Why)
        *Why = Text;
    return false;
}
} // namespace

std::array<std::uint64_t, 2> TDrawResults::DrawnSet(int Tour) const
{
    std::array<std::uint64_t, 2> set {};
    for (const TResultMove &m : Moves)
        if ((Tour == 0 || m.Tour == Tour) && m.Number >= 1 && m.Number <= 90)
            set[m.Number / 64] |= std::uint64_t(1) << (m.Number % 64);
    return set;
}

QString TDrawResults::Undrawn() const
{
    const auto set = DrawnSet();
    QStringList out;
    for (int n = 1; n <= 90; ++n)
        if (!(set[n / 64] & (std::uint64_t(1) << (n % 64))))
            out.append(QString::number(n));
    return out.join(QStringLiteral(", "));
}

int TDrawResults::TourEndMove(int Tour) const
{
    if (Tour < 1 || Tour > (Lottery == 2 ? 4 : 5))
        return 0;
    int last = 0;
    bool later = LastTour > Tour;
    for (qsizetype i = 0; i < Moves.size(); ++i) {
        if (Moves[i].Tour <= Tour)
            last = int(i) + 1;
        else
            later = true;
    }
    return later ? last : 0;
}

int TDrawResults::TourWinMove(int Tour, bool *Recorded) const
{
    if (Recorded)
        *Recorded = true;
    int first = 0;
    bool unrecorded = false;
    for (const TResultTicket &w : Wins) {
        if (w.Tour != Tour)
            continue;
        if (w.Move >= 1 && w.Move <= Moves.size())
            first = first == 0 ? w.Move : std::min(first, w.Move);
        else
            unrecorded = true;
    }
    if (first > 0)
        return first;
    if (unrecorded && Recorded)
        *Recorded = false;
    return TourEndMove(Tour);
}

QByteArray EncodeDrawResults(const TDrawResults &R)
{
    QStringList lines;
    lines << QString::fromLatin1(Head) << QStringLiteral("Lottery %1").arg(R.Lottery)
          << QStringLiteral("Ended %1").arg(R.Ended ? 1 : 0) << QStringLiteral("Tour %1").arg(R.LastTour);
    QStringList moves;
    for (const TResultMove &m : R.Moves)
        moves << QStringLiteral("%1/%2").arg(m.Number).arg(m.Tour);
    lines << QStringLiteral("Hod ") + moves.join(QLatin1Char(' '));
    lines << QStringLiteral("Undrawn ") + R.Undrawn(); // for the reader's eye; recomputed when read
    const QString tab = QStringLiteral("\t");
    for (const TResultTicket &w : R.Wins)
        lines << QStringLiteral("Win %1\t%2\t").arg(w.Tour).arg(w.Ticket) + FieldOf(w.Nomer) + tab
                + FieldOf(w.Bilet) + tab + FieldOf(w.Value)
                + (w.Move > 0 ? tab + QString::number(w.Move)
                              : QString()); // a reader of five fields skips it
    for (const TResultTicket &p : R.Prizes)
        lines << QStringLiteral("Prize %1\t").arg(p.Ticket) + FieldOf(p.Nomer) + tab + FieldOf(p.Bilet) + tab
                + FieldOf(p.Value);
    for (const TResultTicket &m : R.MigWinners)
        lines << QStringLiteral("Mig %1\t").arg(m.Ticket) + FieldOf(m.Nomer) + tab + FieldOf(m.Bilet);
    // Lines a reader of an older version passes over.
    if (!R.Lucky.isEmpty())
        lines << QStringLiteral("Lucky ") + FieldOf(R.Lucky);
    for (const TResultTicket &m : R.LuckyMatches)
        lines << QStringLiteral("LuckyMatch %1\t").arg(m.Ticket) + FieldOf(m.Nomer) + tab + FieldOf(m.Bilet)
                + tab + FieldOf(m.Value);
    lines << QStringLiteral("Total ") + FieldOf(R.Total);
    return Cp1251::fromUnicode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

namespace {
// The moves of a "Hod" line, "number/tour" each and no number twice; false
// with the first move that does not read in Bad.
bool ReadMoves(const QString &Rest, QList<TResultMove> &Moves, QString *Bad)
{
    bool seen[91] = {};
    Moves.clear();
    for (const QString &m : Rest.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype slash = m.indexOf(QLatin1Char('/'));
        TResultMove move;
        if (slash < 0 || !ReadInt(m.left(slash), 1, 90, &move.Number)
            || !ReadInt(m.mid(slash + 1), 1, 5, &move.Tour) || seen[move.Number]) {
            *Bad = m.left(12);
            return false;
        }
        seen[move.Number] = true;
        Moves.append(move);
    }
    return true;
}

// A line that names a ticket ("Win", "Prize", "Mig", "LuckyMatch"; F its
// fields between tabs) added to its list of R; false when it does not read.
bool ReadTicketLine(const QString &Word, const QStringList &F, TDrawResults &R)
{
    TResultTicket t;
    if (Word == QLatin1String("Win")) {
        if (F.size() < 5 || !ReadInt(F[0], 1, 5, &t.Tour) || !ReadInt(F[1], 1, 999999999, &t.Ticket))
            return false;
        t.Nomer = F[2];
        t.Bilet = F[3];
        t.Value = F[4];
        if (F.size() > 5 && !ReadInt(F[5], 1, 90, &t.Move))
            return false;
        R.Wins.append(t);
        return true;
    }
    const bool prize = Word == QLatin1String("Prize"), mig = Word == QLatin1String("Mig");
    if (F.size() < (mig ? 3 : 4) || !ReadInt(F[0], 1, 999999999, &t.Ticket))
        return false;
    t.Nomer = F[1];
    t.Bilet = F[2];
    if (!mig)
        t.Value = F[3];
    (prize ? R.Prizes : mig ? R.MigWinners : R.LuckyMatches).append(t);
    return true;
}
} // namespace

bool DecodeDrawResults(const QByteArray &Data, TDrawResults *Results, QString *Why)
{
    if (Data.size() > MaxResultsSize)
        return Fail(Why, QStringLiteral("слишком большая запись"));
    if (!Data.startsWith(Head + "\r\n"))
        return Fail(Why, QStringLiteral("нет заголовка итогов"));
    TDrawResults r;
    bool lottery = false, ended = false, hod = false;
    const QStringList lines = Cp1251::toUnicode(Data).split(QStringLiteral("\r\n"));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.isEmpty())
            continue;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString word = space < 0 ? line : line.left(space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1);
        const QString at = QStringLiteral("строка %1").arg(i + 1);
        if (word == QLatin1String("Lottery")) {
            if (!ReadInt(rest, 1, 2, &r.Lottery))
                return Fail(Why, at);
            lottery = true;
        } else if (word == QLatin1String("Ended")) {
            int e = 0;
            if (!ReadInt(rest, 0, 1, &e))
                return Fail(Why, at);
            r.Ended = e == 1;
            ended = true;
        } else if (word == QLatin1String("Tour")) {
            if (!ReadInt(rest, 1, 6, &r.LastTour))
                return Fail(Why, at);
        } else if (word == QLatin1String("Hod")) {
            QString bad;
            if (!ReadMoves(rest, r.Moves, &bad))
                return Fail(Why, at + QStringLiteral(": ход ") + bad);
            hod = true;
        } else if (word == QLatin1String("Win") || word == QLatin1String("Prize")
            || word == QLatin1String("Mig") || word == QLatin1String("LuckyMatch")) {
            if (!ReadTicketLine(word, rest.split(QLatin1Char('\t')), r))
                return Fail(Why, at);
        } else if (word == QLatin1String("Lucky")) {
            r.Lucky = rest;
        } else if (word == QLatin1String("Total")) {
            r.Total = rest;
        }
        // Other lines (the undrawn numbers, what a later version adds) are not needed.
    }
    if (!lottery || !ended || !hod)
        return Fail(Why, QStringLiteral("неполная запись"));
    *Results = r;
    return true;
}

bool ReadDrawResults(TDataFile &File, TDrawResults *Results)
{
    QByteArray data;
    if (File.ReadStream(ResultsSection, ResultsKey, data) < 0)
        return false;
    return DecodeDrawResults(data, Results);
}

bool WriteDrawResults(TDataFile &File, const TDrawResults &Results)
{
    const QByteArray data = EncodeDrawResults(Results);
    QByteArray old;
    if (File.ReadStream(ResultsSection, ResultsKey, old) >= 0 && old == data)
        return true;
    // A rewrite of the draw file rather than an append and a removal: a kill
    // between those left the old results in front or a file cut mid-record.
    const bool ok = ReplaceDrawResults(File.AbsolutePath(), data);
    File.Reopen();
    return ok;
}
