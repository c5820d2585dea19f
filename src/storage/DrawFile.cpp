#include "DrawFile.h"

#include "Cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

const std::array<QString, 12> MonthNames = {
    QStringLiteral("января"),
    QStringLiteral("февраля"),
    QStringLiteral("марта"),
    QStringLiteral("апреля"),
    QStringLiteral("мая"),
    QStringLiteral("июня"),
    QStringLiteral("июля"),
    QStringLiteral("августа"),
    QStringLiteral("сентября"),
    QStringLiteral("октября"),
    QStringLiteral("ноября"),
    QStringLiteral("декабря"),
};

QString FieldText(const char *field, int width)
{
    const void *zero = std::memchr(field, 0, static_cast<size_t>(width));
    const qsizetype len = zero ? static_cast<const char *>(zero) - field : width;
    return Cp1251::toUnicode(field, len);
}

void SetFieldText(char *field, int width, const QString &text)
{
    const QByteArray bytes = Cp1251::fromUnicode(text).left(width - 1);
    std::memset(field, 0, static_cast<size_t>(width));
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
}

TTicketRow ParseRowText(const QString &text)
{
    TTicketRow row {};
    const QStringList words = text.split(QLatin1Char(','));
    for (int k = 0; k < 9 && k < words.size(); ++k) {
        bool ok = false;
        const int n = words.at(k).toInt(&ok);
        row[k] = ok ? n : 0;
    }
    return row;
}

QString MakeRowText(const TTicketRow &row)
{
    QStringList words;
    for (int n : row)
        words.append(QString::number(n));
    return words.join(QLatin1Char(','));
}

TTicketGrid TicketGrid(const TTicketRecord &rec)
{
    TTicketGrid g {};
    for (int r = 0; r < 6; ++r)
        g[r] = ParseRowText(FieldText(rec.Rows[r], 31));
    return g;
}

void SetTicketGrid(TTicketRecord &rec, const TTicketGrid &grid)
{
    for (int r = 0; r < 6; ++r)
        SetFieldText(rec.Rows[r], 31, MakeRowText(grid[r]));
}

int GridColumnOf(int n)
{
    if (n < 1 || n > 90)
        return -1;
    return n == 90 ? 8 : n / 10;
}

int GridCount(const TTicketGrid &grid)
{
    int count = 0;
    for (const auto &row : grid)
        count += static_cast<int>(std::count_if(row.begin(), row.end(), [](int n) { return n != 0; }));
    return count;
}

bool CheckGrid(const TTicketGrid &grid, QString *Why)
{
    auto fail = [Why](const QString &why) {
        if (Why)
            *Why = why;
        return false;
    };
    bool seen[91] = {};
    for (int r = 0; r < 6; ++r) {
        int inRow = 0;
        for (int c = 0; c < 9; ++c) {
            const int n = grid[r][c];
            if (n == 0)
                continue;
            if (GridColumnOf(n) != c)
                return fail(QStringLiteral("%1 не в своём столбце (ряд %2)").arg(n).arg(r + 1));
            if (seen[n])
                return fail(QStringLiteral("%1 стоит дважды").arg(n));
            seen[n] = true;
            ++inRow;
        }
        if (inRow > 5)
            return fail(QStringLiteral("в ряду %1 больше 5 чисел").arg(r + 1));
    }
    return true;
}

int TicketKeyNumber(const QString &key)
{
    if (key.size() < 2 || key.size() > 10 || (key[0] != QLatin1Char('B') && key[0] != QLatin1Char('b'))
        || key[1] == QLatin1Char('0'))
        return 0;
    int n = 0;
    for (qsizetype i = 1; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        if (n > 100000000)
            return 0;
        n = n * 10 + (c - u'0');
    }
    return n;
}

QString TicketKey(int n)
{
    return QStringLiteral("B") + QString::number(n);
}

QList<TStoredTicket> ReadAllTickets(TDataFile &file)
{
    // Collected in file order, then ordered by key number; the stable sort keeps
    // the first record of a key in front, as a lookup by key would find it.
    QList<TStoredTicket> out;
    out.reserve(static_cast<qsizetype>(file.Size() / (DataHeaderSize + sizeof(TTicketRecord))));
    const QString bilet = QStringLiteral("Bilet");
    file.ForEachRecord([&](const TDataFile::Record &r) {
        if (!TDataFile::SameName(r.Section, bilet))
            return true;
        const int n = TicketKeyNumber(r.Key);
        if (n > 0) {
            TStoredTicket &st = out.emplace_back();
            st.Number = n;
            std::memset(&st.Rec, 0, sizeof st.Rec);
            std::memcpy(&st.Rec, r.Data.constData(),
                std::min<size_t>(sizeof st.Rec, static_cast<size_t>(r.Data.size())));
        }
        return true;
    });
    std::stable_sort(out.begin(), out.end(),
        [](const TStoredTicket &a, const TStoredTicket &b) { return a.Number < b.Number; });
    out.erase(std::unique(out.begin(), out.end(),
                  [](const TStoredTicket &a, const TStoredTicket &b) { return a.Number == b.Number; }),
        out.end());
    return out;
}

QString NextTicketKey(TDataFile &file)
{
    QStringList keys;
    file.ReadKeys(QStringLiteral("Bilet"), keys);
    int next = static_cast<int>(keys.size());
    for (const QString &k : keys)
        next = std::max(next, TicketKeyNumber(k));
    return TicketKey(next + 1);
}

bool AddTicket(TDataFile &file, const TTicketRecord &rec)
{
    return file.WriteBuffer(QStringLiteral("Bilet"), NextTicketKey(file), &rec, sizeof rec)
        == static_cast<int>(sizeof rec);
}

// Puts From in place of To in one step and makes the new name durable.
bool ReplaceFileAtomically(const QString &From, const QString &To)
{
    std::error_code ec;
    std::filesystem::rename(
        std::filesystem::path(From.toStdU16String()), std::filesystem::path(To.toStdU16String()), ec);
    if (ec)
        return false;
#ifdef Q_OS_UNIX
    const QByteArray dir = QFile::encodeName(QFileInfo(To).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
    return true;
}

namespace {

// A stale copy from an interrupted rewrite is not ours to trust: start empty.
bool StartEmpty(const QString &TempPath)
{
    return !QFile::exists(TempPath) || QFile::remove(TempPath);
}

// The temporary file goes unless it took the place of the real one, also when
// reading the source throws halfway.
class TTempFileGuard {
public:
    explicit TTempFileGuard(const QString &Path)
        : FPath(Path)
    {
    }
    ~TTempFileGuard()
    {
        if (!FKept)
            QFile::remove(FPath);
    }
    TTempFileGuard(const TTempFileGuard &) = delete;
    TTempFileGuard &operator=(const TTempFileGuard &) = delete;
    void Keep() { FKept = true; }

private:
    QString FPath;
    bool FKept = false;
};

} // namespace

bool RewriteDrawFile(const QString &DrawPath, const QString &TempPath, int SkipNumber, TDrawTitle *Title)
{
    if (!StartEmpty(TempPath))
        return false;
    TTempFileGuard guard(TempPath);
    bool ok = true;
    {
        TDataFile source(DrawPath);
        TDataFile target(TempPath);
        TDrawTitle t;
        t.NomTir
            = source.ReadString(QStringLiteral("Title"), QStringLiteral("NomTir"), QStringLiteral("Пусто"));
        t.DataTir
            = source.ReadString(QStringLiteral("Title"), QStringLiteral("DataTir"), QStringLiteral("Пусто"));
        t.Read = true;
        if (Title)
            *Title = t;
        ok = target.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), t.NomTir)
            && target.WriteString(QStringLiteral("Title"), QStringLiteral("DataTir"), t.DataTir);
        // The target is written strictly in order, so append without the per-write scan.
        int j = 0;
        for (const TStoredTicket &st : ReadAllTickets(source)) {
            if (!ok)
                break;
            if (st.Number == SkipNumber)
                continue;
            ++j;
            ok = target.AppendBuffer(QStringLiteral("Bilet"), TicketKey(j), &st.Rec, sizeof st.Rec)
                == static_cast<int>(sizeof st.Rec);
        }
        ok = ok && target.Flush();
    }
    if (!ok || !ReplaceFileAtomically(TempPath, DrawPath))
        return false;
    guard.Keep();
    return true;
}

bool ReplaceWithTitleFile(const QString &Path, const QString &TempPath, const QList<TTitleRecord> &Records)
{
    if (!StartEmpty(TempPath))
        return false;
    TTempFileGuard guard(TempPath);
    bool ok = true;
    {
        TDataFile target(TempPath);
        for (const TTitleRecord &r : Records)
            ok = ok && target.WriteString(r.Section, r.Key, r.Value);
        ok = ok && target.Flush();
    }
    if (!ok || !ReplaceFileAtomically(TempPath, Path))
        return false;
    guard.Keep();
    return true;
}

QString FormatDrawDate(int Lottery, const QString &Date)
{
    if (Date == QStringLiteral("Пусто"))
        return Date;
    // DD.MM.YYYY with digits where digits belong and a real month.
    bool shaped = Date.size() == 10 && Date[2] == QLatin1Char('.') && Date[5] == QLatin1Char('.');
    for (int i : { 0, 1, 3, 4, 6, 7, 8, 9 })
        shaped = shaped && Date[i].isDigit() && Date[i].unicode() < 128;
    const int month = shaped ? Date.mid(3, 2).toInt() : 0;
    if (month < 1 || month > 12)
        return Date;
    if (Lottery == LotteryVL)
        return Date.left(6) + Date.mid(8, 2);
    return Date.left(2) + QLatin1Char(' ') + MonthNames[month - 1] + QLatin1Char(' ') + Date.mid(6, 4)
        + QStringLiteral("г.,");
}
