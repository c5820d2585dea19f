#include "entry/TicketImport.h"

#include "storage/Cp1251.h"

#include <QHash>
#include <QStringDecoder>

namespace {

const QString RowBreak = QStringLiteral("|");

bool IsSeparator(QChar c)
{
    // Control characters (a NUL of a damaged file) part words too: kept in a
    // word they would go into the series and cut it there.
    return c.isSpace() || c.category() == QChar::Other_Control || c == u',' || c == u';' || c == u'"'
        || c == u'№';
}

QStringList Tokens(const QString &Line)
{
    QStringList out;
    QString word;
    auto flush = [&] {
        if (!word.isEmpty())
            out.append(word);
        word.clear();
    };
    for (QChar c : Line) {
        if (c == u'|') {
            flush();
            out.append(RowBreak);
        } else if (IsSeparator(c)) {
            flush();
        } else {
            word += c;
        }
    }
    flush();
    return out;
}

bool AllDigits(const QString &Word)
{
    if (Word.isEmpty())
        return false;
    for (QChar c : Word)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool HasLetter(const QString &Word)
{
    for (QChar c : Word)
        if (c.isLetter())
            return true;
    return false;
}

// A number of the grid: digits alone, 1 to 90; 0 otherwise.
int GridNumber(const QString &Word)
{
    if (!AllDigits(Word) || Word.size() > 3)
        return 0;
    const int n = Word.toInt();
    return n >= 1 && n <= 90 ? n : 0;
}

// A line that can be a row of a ticket written on six lines.
bool RowLine(const QStringList &Tokens)
{
    if (Tokens.isEmpty() || Tokens.size() > 9)
        return false;
    for (const QString &t : Tokens)
        if (t != QStringLiteral("-") && !AllDigits(t))
            return false;
    return true;
}

struct TLine {
    int No;
    QString Text;
    QStringList Tokens;
    bool TooLong = false; // over MaxImportLineLength: neither read nor held whole
};

// The lines of a text, read as the parse reaches them: only the few it looks
// ahead at are held, so a file of many short lines costs no more than its text.
class TLineSource {
public:
    explicit TLineSource(const QString &Text)
        : FText(Text)
    {
    }
    // Line I (from 0), or null past the end; a line before Forget's reads blank.
    const TLine *At(qsizetype I)
    {
        if (I < FFirst)
            return &FGone;
        while (I - FFirst >= FHeld.size() && ReadNext()) { }
        return I - FFirst < FHeld.size() ? &FHeld[I - FFirst] : nullptr;
    }
    void Forget(qsizetype Before)
    {
        const qsizetype n = std::min(Before - FFirst, FHeld.size());
        if (n > 0) {
            FHeld.remove(0, n);
            FFirst += n;
        }
    }

private:
    bool ReadNext()
    {
        if (FPos > FText.size())
            return false;
        qsizetype end = FPos;
        while (end < FText.size() && FText[end] != QLatin1Char('\n') && FText[end] != QLatin1Char('\r'))
            ++end;
        const int no = int(FFirst + FHeld.size() + 1);
        if (end - FPos > MaxImportLineLength) {
            FHeld.append({ no, FText.mid(FPos, 1000), QStringList(), true });
        } else {
            const QString text = FText.mid(FPos, end - FPos);
            FHeld.append({ no, text, Tokens(text) });
        }
        if (end < FText.size() && FText[end] == QLatin1Char('\r') && end + 1 < FText.size()
            && FText[end + 1] == QLatin1Char('\n'))
            ++end;
        FPos = end + 1;
        return true;
    }

    const QString &FText;
    const TLine FGone { 0, QString(), QStringList(), false }; // a blank line already passed
    qsizetype FPos = 0;
    qsizetype FFirst = 0;
    QList<TLine> FHeld;
};

struct THeader {
    QString Nomer, Seria;
    std::array<QString, 3> Mig;
    qsizetype Used = 0; // tokens taken
};

THeader ReadHeader(int Lottery, const QStringList &T)
{
    THeader h;
    qsizetype i = 0;
    auto take = [&](QString &to) {
        if (i < T.size() && T[i] != RowBreak)
            to = T[i++];
    };
    if (Lottery == LotteryVL && T.size() > 1 && HasLetter(T[0]) && AllDigits(T[1])) {
        take(h.Seria); // the series written first, as printed on the ticket
        take(h.Nomer);
    } else {
        take(h.Nomer);
        if (Lottery == LotteryVL && i < T.size() && T[i] != RowBreak && !AllDigits(T[i]))
            take(h.Seria);
    }
    if (Lottery == LotteryVL)
        for (QString &m : h.Mig)
            take(m);
    h.Used = i;
    return h;
}

// A line written as fields between semicolons, the last one holding the grid
// ("1234567;ВЛ-354;5;47;90;3 15 27 | ..."): the fields before it are the
// header, one word each, so a missing or a spare "Миг удачи" number cannot
// borrow from the grid or give it one. False for any other line.
bool ReadFieldHeader(int Lottery, const QString &Line, THeader &H, QStringList &Rest)
{
    const QStringList fields = Line.split(QLatin1Char(';'));
    if (fields.size() < 2)
        return false;
    QList<QStringList> words;
    for (const QString &f : fields)
        words.append(Tokens(f));
    while (words.size() > 1 && words.last().isEmpty())
        words.removeLast();
    if (words.size() < 2 || words.last().size() < 2)
        return false;
    QStringList head;
    for (qsizetype k = 0; k + 1 < words.size(); ++k) {
        if (words[k].size() > 1 || words[k].contains(RowBreak))
            return false;
        head.append(words[k].value(0));
    }
    // More fields than a header holds: numbers of the grid between semicolons.
    if (head.size() > (Lottery == LotteryVL ? 5 : 1))
        return false;
    H = {};
    Rest = words.last();
    if (Lottery != LotteryVL) {
        H.Nomer = head[0];
        return true;
    }
    qsizetype i = 0;
    if (head.size() > 1 && HasLetter(head[0]) && AllDigits(head[1])) {
        H.Seria = head[0];
        H.Nomer = head[1];
        i = 2;
    } else {
        H.Nomer = head[0];
        i = 1;
        if (i < head.size() && (head.size() == 5 || HasLetter(head[i])))
            H.Seria = head[i++];
    }
    for (QString &m : H.Mig)
        if (i < head.size())
            m = head[i++];
    return true;
}

// Lays the rows' numbers into their columns; the first fault of their shape.
QString LayRows(const QList<QStringList> &Rows, TTicketGrid &Grid)
{
    Grid = {};
    for (int r = 0; r < Rows.size() && r < 6; ++r) {
        for (const QString &word : Rows[r]) {
            if (word == QStringLiteral("-"))
                continue;
            const int n = GridNumber(word);
            if (n == 0)
                return QStringLiteral("\"%1\" - не число от 1 до 90 !").arg(word);
            int &cell = Grid[r][GridColumnOf(n)];
            if (cell == n)
                return QStringLiteral("%1 стоит дважды").arg(n);
            if (cell != 0)
                return QStringLiteral("%1 и %2 в одном столбце (ряд %3)").arg(cell).arg(n).arg(r + 1);
            cell = n;
        }
    }
    return {};
}

// The rows of one ticket and the first fault of their shape.
struct TRows {
    QList<QStringList> Rows;
    QList<qsizetype> Lines; // the lines that held them, when they stand below the number
    QString Shape;
};

// The rows on lines of their own below line I, up to six; blank lines
// between them are passed over.
TRows RowsBelow(TLineSource &Lines, qsizetype I)
{
    TRows out;
    qsizetype j = I + 1;
    while (Lines.At(j) && out.Lines.size() < 6) {
        if (Lines.At(j)->Tokens.isEmpty() && !Lines.At(j)->TooLong) {
            // Blank lines before any row give nothing: none is held.
            if (out.Lines.isEmpty())
                Lines.Forget(j);
            ++j;
            continue;
        }
        if (Lines.At(j)->TooLong || !RowLine(Lines.At(j)->Tokens))
            break;
        out.Lines.append(j++);
    }
    for (qsizetype k : out.Lines)
        out.Rows.append(Lines.At(k)->Tokens);
    if (!out.Rows.isEmpty() && out.Rows.size() < 6)
        out.Shape = QStringLiteral("За строкой номера - %1 строк рядов вместо 6").arg(out.Rows.size());
    return out;
}

// The grid written on the line after its header: rows between "|", or five
// numbers a row.
TRows RowsOnLine(int Lottery, const QStringList &Rest)
{
    TRows out;
    if (Rest.contains(RowBreak)) {
        out.Rows.append(QStringList());
        for (const QString &t : Rest) {
            if (t == RowBreak)
                out.Rows.append(QStringList());
            else
                out.Rows.last().append(t);
        }
        if (out.Rows.size() != 6)
            out.Shape = QStringLiteral("Рядов в билете %1, а не 6").arg(out.Rows.size());
        return out;
    }
    for (qsizetype k = 0; k < Rest.size(); ++k) {
        if (k % 5 == 0)
            out.Rows.append(QStringList());
        out.Rows.last().append(Rest[k]);
    }
    if (Rest.size() > 30)
        out.Shape = QStringLiteral("В билете %1 чисел, больше 30").arg(Rest.size());
    else if (Lottery == LotteryVL && Rest.size() != 30)
        out.Shape = QStringLiteral("Без \"|\" между рядами в билете должно быть 30 чисел, а не %1")
                        .arg(Rest.size());
    return out;
}

// What the ticket reader was not sure of ends in "?": the fault naming the
// first such word of Text.
QString UnsureReadFault(const QString &Text)
{
    const qsizetype q = Text.indexOf(u'?');
    qsizetype from = q;
    while (from > 0 && !IsSeparator(Text[from - 1]) && Text[from - 1] != u'|' && Text[from - 1] != u'/')
        --from;
    return QStringLiteral("\"%1\" прочитано с картинки неуверенно: сверьте с билетом и уберите \"?\"")
        .arg(Text.mid(from, q - from + 1));
}

// The refused lines: the first MaxListedRefusals listed with their text,
// the others only counted.
class TRefusals {
public:
    explicit TRefusals(TImportResult &Out)
        : FOut(Out)
    {
    }
    // Text makes the line's text, only for a line listed.
    template <class TText> void Add(int First, int Last, QString Reason, const TText &Text)
    {
        if (FOut.RefusedCount++ >= MaxListedRefusals)
            return;
        // Many lines share a reason: one copy of its text serves them all.
        const auto known = FReasons.constFind(Reason);
        if (known != FReasons.cend())
            Reason = *known;
        else
            FReasons.insert(Reason, Reason);
        FOut.Refused.append({ First, Last, Reason, Text() });
    }

private:
    TImportResult &FOut;
    QHash<QString, QString> FReasons;
};

QString TicketKeyText(int Lottery, const QString &Seria, const QString &Nomer)
{
    return Lottery == LotteryVL ? Seria + QStringLiteral("  №") + Nomer : Nomer;
}

} // namespace

int TImportResult::Duplicates() const
{
    int n = 0;
    for (const TImportTicket &t : Tickets)
        n += t.Duplicate();
    return n;
}

QString DecodeImportText(const QByteArray &Bytes)
{
    if (Bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(Bytes.mid(3));
    if (Bytes.startsWith("\xFF\xFE") || Bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(
            Bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return utf16(Bytes.mid(2));
    }
    // UTF-16 without its mark: numbers and blanks have a zero byte each,
    // all on one side of the pair.
    const qsizetype pairs = std::min<qsizetype>(Bytes.size(), 64 * 1024) / 2;
    qsizetype zeroEven = 0, zeroOdd = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        zeroEven += Bytes[2 * i] == 0;
        zeroOdd += Bytes[2 * i + 1] == 0;
    }
    if (pairs > 0 && std::max(zeroEven, zeroOdd) * 10 >= pairs * 3
        && std::min(zeroEven, zeroOdd) * 20 <= pairs) {
        QStringDecoder utf16(zeroOdd > zeroEven ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString text = utf16(Bytes);
        if (!utf16.hasError())
            return text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(Bytes);
    if (!utf8.hasError())
        return text;
    return Cp1251::toUnicode(Bytes);
}

TImportResult ParseTickets(int Lottery, const QString &Seria, const QString &Text)
{
    TImportResult out;
    TLineSource lines(Text);
    TRefusals refused(out);
    for (qsizetype i = 0; lines.At(i); ++i) {
        lines.Forget(i);
        const TLine line = *lines.At(i);
        if (line.TooLong) {
            refused.Add(line.No, line.No,
                QStringLiteral("Строка длиннее %1 знаков - это не билет").arg(MaxImportLineLength),
                [&] { return line.Text.trimmed() + QStringLiteral("..."); });
            continue;
        }
        // A comment ("# scan.jpg: билет 2 из 4", as the ticket reader writes
        // before each ticket) is no ticket.
        if (line.Tokens.isEmpty() || line.Text.trimmed().startsWith(u'#'))
            continue;
        THeader h;
        QStringList rest;
        if (!ReadFieldHeader(Lottery, line.Text, h, rest)) {
            h = ReadHeader(Lottery, line.Tokens);
            rest = line.Tokens.mid(h.Used);
        }
        // The number alone: the rows follow on lines of their own.
        const TRows rows = rest.isEmpty() ? RowsBelow(lines, i) : RowsOnLine(Lottery, rest);
        int last = line.No;
        if (!rows.Lines.isEmpty()) {
            last = lines.At(rows.Lines.last())->No;
            i = rows.Lines.last();
        }

        TImportTicket t;
        t.Line = line.No;
        t.LastLine = last;
        t.Fields.Nomer = h.Nomer;
        t.Fields.Mig = h.Mig;
        t.Seria = Lottery == LotteryVL ? (h.Seria.isEmpty() ? Seria : h.Seria) : QString();
        QString shape = rows.Shape;
        const QString laid = LayRows(rows.Rows, t.Fields.Grid);
        if (shape.isEmpty())
            shape = laid;
        TTicketField field = TTicketField::None;
        QString fault = TicketFault(Lottery, t.Fields, &field);
        if (field == TTicketField::None && !shape.isEmpty())
            fault = shape;
        if (fault.isEmpty() && t.Seria.size() > 10)
            fault = QStringLiteral("Серия \"%1\" длиннее 10 знаков").arg(t.Seria);
        // The line as the player wrote it, with its row lines: made only when needed.
        const auto wholeText = [&] {
            QString text = line.Text.trimmed();
            for (qsizetype k : rows.Lines)
                text += QStringLiteral(" / ") + lines.At(k)->Text.trimmed();
            return text;
        };
        // What the ticket reader was not sure of is checked first.
        bool marked = line.Text.contains(u'?');
        for (qsizetype k : rows.Lines)
            marked = marked || lines.At(k)->Text.contains(u'?');
        if (marked)
            fault = UnsureReadFault(wholeText());
        if (!fault.isEmpty()) {
            // The row lines are still held: the text is made only for a line listed.
            refused.Add(t.Line, t.LastLine, fault, wholeText);
            continue;
        }
        t.Key = TicketKeyText(Lottery, t.Seria, t.Fields.Nomer);
        out.Tickets.append(std::move(t));
    }
    return out;
}

void MarkDuplicates(int Lottery, TImportResult &Result, const QList<TStoredTicket> &Stored)
{
    QHash<QString, int> draw, text;
    draw.reserve(Stored.size());
    for (const TStoredTicket &s : Stored) {
        const QString key = TicketKeyText(Lottery, FieldText(s.Rec.Seria), FieldText(s.Rec.Nomer));
        if (!draw.contains(key))
            draw.insert(key, s.Number);
    }
    text.reserve(Result.Tickets.size());
    for (TImportTicket &t : Result.Tickets) {
        t.SameAsTicket = draw.value(t.Key, 0);
        t.SameAsLine = text.value(t.Key, 0);
        if (t.SameAsLine == 0)
            text.insert(t.Key, t.Line);
    }
}

QString ExportLine(int Lottery, const TTicketRecord &Rec)
{
    QStringList fields { FieldText(Rec.Nomer) };
    if (Lottery == LotteryVL) {
        fields.append(FieldText(Rec.Seria));
        fields.append(FieldText(Rec.Mig).split(QLatin1Char(',')));
    }
    const TTicketGrid grid = TicketGrid(Rec);
    QStringList rows;
    for (const TTicketRow &row : grid) {
        QStringList numbers;
        for (int n : row)
            if (n != 0)
                numbers.append(QString::number(n));
        rows.append(numbers.join(QLatin1Char(' ')));
    }
    fields.append(rows.join(QStringLiteral(" | ")));
    return fields.join(QLatin1Char(';'));
}

QByteArray ExportTickets(int Lottery, const QList<TStoredTicket> &Tickets)
{
    QByteArray out;
    out.reserve(Tickets.size() * 110);
    for (const TStoredTicket &t : Tickets) {
        out += ExportLine(Lottery, t.Rec).toUtf8();
        out += '\n';
    }
    return out;
}

bool AddImportedTickets(
    int Lottery, TDataFile &File, const QList<TImportTicket> &Tickets, int *First, QString *Error)
{
    QList<TTicketRecord> recs;
    recs.reserve(Tickets.size());
    for (const TImportTicket &t : Tickets)
        recs.append(MakeTicketRecord(Lottery, t.Seria, t.Fields));
    return AddTickets(File, recs, First, Error);
}
