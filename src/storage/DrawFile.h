#pragma once
#include "storage/DataFile.h"

#include <QList>
#include <QString>

#include <array>

// Lotteries as the pages and the menu tags know them.
enum : int { LotteryNone = 0, LotterySL = 1, LotteryVL = 2 };

#pragma pack(push, 1)
// One ticket as stored in section "Bilet": texts of Windows-1251 bytes, each
// ended by a zero byte inside its field.
struct TTicketRecord {
    char Seria[11];
    char Nomer[21];
    char Mig[11];
    char Rows[6][31];
};
#pragma pack(pop)
static_assert(sizeof(TTicketRecord) == 229);
static_assert(offsetof(TTicketRecord, Nomer) == 11);
static_assert(offsetof(TTicketRecord, Mig) == 32);
static_assert(offsetof(TTicketRecord, Rows) == 43);

using TTicketRow = std::array<int, 9>; // 0 for a blank cell
using TTicketGrid = std::array<TTicketRow, 6>;

// Field access: a field reads up to its first zero byte (or whole); a written
// text is cut to leave room for its zero, and the rest of the field is zeroed.
QString FieldText(const char *field, int width);
void SetFieldText(char *field, int width, const QString &text);
template <int N> QString FieldText(const char (&f)[N])
{
    return FieldText(f, N);
}
template <int N> void SetFieldText(char (&f)[N], const QString &t)
{
    SetFieldText(f, N, t);
}

// "3,0,25,0,47,0,61,0,85" <-> cells. A word that is not a number reads as blank.
TTicketRow ParseRowText(const QString &text);
QString MakeRowText(const TTicketRow &row);
TTicketGrid TicketGrid(const TTicketRecord &rec);
void SetTicketGrid(TTicketRecord &rec, const TTicketGrid &grid);

// Column a number belongs in: n div 10, 90 in the last one; -1 outside 1..90.
int GridColumnOf(int n);
// The rules of the number grid: every number 1..90 in its own column, at most
// 5 a row, none twice. On failure Why (when given) says what is wrong.
bool CheckGrid(const TTicketGrid &grid, QString *Why = nullptr);
int GridCount(const TTicketGrid &grid);

// Ticket keys "B1".."Bn": the number of a key, or 0 when it is none.
int TicketKeyNumber(const QString &key);
QString TicketKey(int n);

struct TStoredTicket {
    int Number = 0; // of its key
    TTicketRecord Rec;
};

// Every ticket of the file in key-number order, the first record of each key,
// in one pass. Tickets whose keys have gaps are all there; a record of another
// size is cut or padded with zeros.
QList<TStoredTicket> ReadAllTickets(TDataFile &file);
// What a list of tickets shows of each: its key number and the series and
// number fields as stored (Windows-1251, ended by a zero inside the field).
struct TTicketLabel {
    int Number = 0;
    char Seria[sizeof TTicketRecord::Seria];
    char Nomer[sizeof TTicketRecord::Nomer];
};
// The labels of the tickets ReadAllTickets returns, in the same order, in one
// pass that leaves the rest of each record unread.
QList<TTicketLabel> ReadTicketLabels(TDataFile &file);
// The key a new ticket gets: one past the count of keys, and past any number in
// use so that a damaged file with gaps never has a ticket overwritten.
QString NextTicketKey(TDataFile &file);
// Appends a ticket as the next key; false when the write failed. Number, when
// given, receives the number of its key.
bool AddTicket(TDataFile &file, const TTicketRecord &rec, int *Number = nullptr);
// Appends all of Recs as the next keys: all of them or, when the write fails
// or the program is killed, none (false). They go as a new file that takes the
// old one's place, so File reads that afterwards. First, when given, receives the first key's
// number.
// Error, when given, receives why a write failed ("на диске не осталось места").
bool AddTickets(
    TDataFile &file, const QList<TTicketRecord> &Recs, int *First = nullptr, QString *Error = nullptr);

// Puts From in place of To in one step (a rename) and makes the new name
// durable; false, with both files as they were, when that cannot be done.
bool ReplaceFileAtomically(const QString &From, const QString &To);

// A new empty file of a name no other file has, Prefix + six letters or
// digits + Suffix in Folder, made with the usual mode (0666 less the umask);
// its path, or empty (Error says why) when none can be made.
QString CreateUniqueFile(
    const QString &Folder, const QString &Prefix, const QString &Suffix, QString *Error = nullptr);
// A file that is to take Target's place gets Target's mode; when there is no
// Target it keeps the usual mode it was made with.
void TakeModeOf(const QString &Target, const QString &File);
// Scratch files of a rewrite are "Temp-XXXXXX.tmp" beside the draw file.
inline const QString TempFilePrefix = QStringLiteral("Temp-");
inline const QString TempFileSuffix = QStringLiteral(".tmp");

struct TDrawTitle {
    QString NomTir;
    QString DataTir;
    QString SerTir; // "Ваше лото" only; not filled by a rewrite
    bool Read = false; // false when the source could not be read at all
};

// The draw's number, date and series from its "Title" record; a missing key
// reads as Missing. Throws EDataFileError when the file cannot be read.
TDrawTitle ReadDrawTitle(TDataFile &File, const QString &Missing = QString());

// Builds the draw file anew in a scratch file of its own (titles first,
// "Пусто" for a missing one, then the tickets renumbered B1..; SkipNumber,
// when not 0, is left out; then the draw's results, "Itog", as stored) in one buffered pass, makes it reach
// the disk and puts it in place of DrawPath in one step. The scratch file lies beside DrawPath unless
// TempFolder names another folder. The old file is not touched before that step; on failure it stays whole
// and the result is false. Title receives the title that was copied.
bool RewriteDrawFile(const QString &DrawPath, int SkipNumber, TDrawTitle *Title = nullptr,
    const QString &TempFolder = QString());
// The same rewrite with the ticket of key number Number written as Rec in its
// place: a correction keeps the ticket's position and key. False, with the old
// file untouched, when there is no such ticket or the rewrite fails.
bool ReplaceTicket(const QString &DrawPath, int Number, const TTicketRecord &Rec, TDrawTitle *Title = nullptr,
    const QString &TempFolder = QString());

// The same rewrite with Data as the draw's one results record ("Itog"/"Data")
// in place of any stored: a kill at any instant leaves the old results or the new.
bool ReplaceDrawResults(const QString &DrawPath, const QByteArray &Data);

// Writes a whole file of Records (section, key, text) as a scratch file beside
// Path and puts it in place of Path in one step; false (old file untouched) on
// failure.
struct TTitleRecord {
    QString Section;
    QString Key;
    QString Value;
};
bool ReplaceWithTitleFile(const QString &Path, const QList<TTitleRecord> &Records);

// Display text of a stored date: "Пусто" stays; "Суперлото" gives
// "18 сентября 2005г.,", "Ваше лото" "18.09.05". A date not of the form
// DD.MM.YYYY with a month 01..12 is shown as it is stored.
QString FormatDrawDate(int Lottery, const QString &Date);

extern const std::array<QString, 12> MonthNames;

// The series a "Ваше лото" ticket typed on the entry page gets: the draw's
// "SerTir", or "ВЛ-" with the draw number.
QString DrawSeries(TDataFile &File);
