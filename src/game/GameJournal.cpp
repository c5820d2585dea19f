/*
 * Stores a game as a text file of two head lines and one line per step, and reads it back for
 * replay. Start creates the file, Continue cuts an existing one to its good steps, and Write then
 * appends. The calling thread and the sync thread share FFile without a lock around it: FSyncAsked
 * decides whose it is. While the flag is set the file belongs to SyncLoop, so the other methods
 * pass through WaitSynced before they touch it.
 */
#include "game/GameJournal.h"

#include "game/Game.h"
#include "shell/MyConst.h"
#include "storage/DataFile.h"

#include <QStringDecoder>

namespace {
// Read compares the whole first line with this, so changing it makes existing journals unreadable.
const QByteArray Magic = "TIRAVO-GAME 1";
constexpr qint64 MaxJournalSize = 16 * 1024 * 1024;

// Only ASCII digits pass. The callers allow nine of them, so the largest value, 999999999, still
// fits an int.
bool Digits(QStringView Text, int MaxLength)
{
    if (Text.isEmpty() || Text.size() > MaxLength)
        return false;
    for (QChar c : Text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A line is a step as the session writes it: valid UTF-8 without control
// characters, a known kind and the shape of its argument. A line a power cut
// filled with zeros or stray bytes is none.
bool WholeStep(const QByteArray &Line, QString *Step)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work in this conversion, so hasError means something only after it.
    const QString text = utf8(Line);
    if (utf8.hasError() || text.isEmpty())
        return false;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    const QChar kind = text[0];
    // For a text shorter than two characters this is an empty view, so it may be taken before the
    // length is checked.
    const QStringView arg = QStringView(text).mid(2);
    if (kind == u'E')
        return text.size() == 1 && (*Step = text, true);
    if (text.size() < 2 || text[1] != u' ')
        return false;
    // In "P 17 500" the argument is "17 500" and the part before its space, "17", must be a
    // number; without a space that part is empty and the step is refused. W and L take any
    // argument, even an empty one.
    bool ok = false;
    if (kind == u'T')
        ok = arg.size() == 1 && arg[0] >= u'1' && arg[0] <= u'6';
    else if (kind == u'U')
        ok = Digits(arg, 9);
    else if (kind == u'D')
        ok = !arg.trimmed().isEmpty();
    else if (kind == u'P')
        ok = Digits(arg.left(std::max<qsizetype>(arg.indexOf(u' '), 0)), 9);
    else if (kind == u'W' || kind == u'L')
        ok = true;
    if (ok)
        *Step = text;
    return ok;
}

// Where the head and the first Steps lines end; -1 when the file has fewer.
qint64 EndOfSteps(const QByteArray &All, int Steps)
{
    qint64 end = 0;
    // The 2 stands for the head lines: with Steps = 3 the end is just past the fifth line break.
    for (int line = 0; line < Steps + 2; ++line) {
        const qsizetype nl = All.indexOf('\n', end);
        if (nl < 0)
            return -1;
        end = nl + 1;
    }
    return end;
}
} // namespace

QString TGameJournal::PathOf(int Lottery)
{
    return ProgPath + (Lottery == LotteryVL ? QStringLiteral("VLoto.jrn") : QStringLiteral("SLoto.jrn"));
}

quint64 TicketsChecksum(const TGame &Game)
{
    return Game.TicketsChecksum();
}

bool TGameJournal::Start(const QString &Path, const TJournalHead &Head, QString *Error)
{
    Close();
    FFile.setFileName(Path);
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        if (Error)
            *Error = QStringLiteral("Не удаётся создать файл продолжения игры \"%1\": %2")
                         .arg(Path, FFile.errorString());
        return false;
    }
    // NomTir comes last because it may contain spaces: Read takes all that follows the third
    // space. A line break in it would split the head, so it becomes a space.
    const QByteArray head = Magic + '\n' + QByteArray::number(Head.Lottery) + ' '
        + QByteArray::number(Head.Tickets) + ' ' + QByteArray::number(Head.Checksum) + ' '
        + Head.NomTir.toUtf8().replace('\n', ' ') + '\n';
    // A new journal's name must reach the disk too, or a power cut takes the game.
    if (FFile.write(head) != head.size() || !SyncFileData(FFile) || !SyncFolderOf(Path)) {
        if (Error)
            *Error = QStringLiteral("Не удаётся записать файл продолжения игры \"%1\": %2")
                         .arg(Path, FFile.errorString());
        Close();
        return false;
    }
    return true;
}

bool TGameJournal::Continue(const QString &Path, int Steps, QString *Error)
{
    Close();
    FFile.setFileName(Path);
    // The message is made before Close, because closing a QFile clears its error.
    const auto fail = [&] {
        if (Error)
            *Error = QStringLiteral("Не удаётся записать файл продолжения игры \"%1\": %2")
                         .arg(Path, FFile.errorString());
        Close();
        return false;
    };
    if (!FFile.open(QIODevice::ReadWrite | QIODevice::Unbuffered) || FFile.size() > MaxJournalSize)
        return fail();
    const qint64 end = EndOfSteps(FFile.readAll(), Steps);
    if (end < 0)
        return fail();
    if (end < FFile.size() && (!FFile.resize(end) || !SyncFileData(FFile)))
        return fail();
    // Reading left the position at the old end of the file; the next step has to start right after
    // the last one kept.
    if (!FFile.seek(end))
        return fail();
    return true;
}

bool TGameJournal::Write(const QString &Step)
{
    if (!FFile.isOpen())
        return false;
    // One write a step: a kill cuts at most the line being written. It waits
    // for the sync of the step before, so only one step at a time is not on
    // the disk.
    const QByteArray line = Step.toUtf8().replace('\n', ' ') + '\n';
    // WaitSynced comes first, as it also hands the file back to this thread. After a failure the
    // journal is closed, so later calls return false at once.
    if (!WaitSynced() || FFile.write(line) != line.size()) {
        Close();
        return false;
    }
    // The thread starts with the first step and lives until Close. FStop may be reset without the
    // lock, since no other thread runs yet.
    if (!FSyncer.joinable()) {
        FStop = false;
        FSyncer = std::thread([this] { SyncLoop(); });
    }
    {
        const std::lock_guard<std::mutex> lock(FLock);
        FSyncAsked = true;
    }
    FWake.notify_all();
    return true;
}

bool TGameJournal::WaitSynced()
{
    std::unique_lock<std::mutex> lock(FLock);
    // With no sync asked for, this returns at once, so Close also works on a journal that was
    // never opened.
    FWake.wait(lock, [this] { return !FSyncAsked; });
    return !FSyncFailed;
}

// The file is not touched by the game's thread while a sync is asked for.
void TGameJournal::SyncLoop()
{
    std::unique_lock<std::mutex> lock(FLock);
    for (;;) {
        // A sync that was asked for is done before a stop is obeyed, so stopping does not drop it.
        FWake.wait(lock, [this] { return FSyncAsked || FStop; });
        if (!FSyncAsked)
            return;
        // The lock is released for the slow sync, but FSyncAsked stays true and keeps the other
        // thread off the file.
        lock.unlock();
        const bool synced = SyncFileData(FFile);
        lock.lock();
        FSyncFailed = FSyncFailed || !synced;
        FSyncAsked = false;
        FWake.notify_all();
    }
}

bool TGameJournal::Close()
{
    const bool synced = WaitSynced();
    if (FSyncer.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(FLock);
            FStop = true;
        }
        FWake.notify_all();
        FSyncer.join();
    }
    // A failure sticks until here; clearing it lets the same object start another journal.
    FSyncFailed = false;
    if (FFile.isOpen())
        FFile.close();
    return synced;
}

bool TGameJournal::Read(const QString &Path, TJournalHead *Head, QStringList *Steps, bool *Ended, int *Lost)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > MaxJournalSize)
        return false;
    QByteArray all = f.readAll();
    const qsizetype lastEnd = all.lastIndexOf('\n');
    // Without any line break lastEnd is -1, everything is cut, and the size check below returns
    // false.
    all.truncate(lastEnd + 1); // a line the kill cut is no step
    QList<QByteArray> lines = all.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < 2 || lines[0] != Magic)
        return false;
    const QList<QByteArray> head = lines[1].split(' ');
    if (head.size() < 4)
        return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    Head->Lottery = head[0].toInt(&ok1);
    Head->Tickets = head[1].toInt(&ok2);
    Head->Checksum = head[2].toULongLong(&ok3);
    // The 3 counts the spaces: in "1 200 77 A B" the name starts at 1 + 3 + 2 + 3 = 9 and is "A
    // B".
    Head->NomTir = QString::fromUtf8(lines[1].mid(head[0].size() + head[1].size() + head[2].size() + 3));
    if (!ok1 || !ok2 || !ok3)
        return false;
    Steps->clear();
    *Ended = false;
    if (Lost)
        *Lost = 0;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString step;
        if (!WholeStep(lines[i], &step)) {
            // Counts the bad line and all after it: with 10 lines and the first bad one at index
            // 7, five steps are kept and Lost is 3.
            if (Lost)
                *Lost = int(lines.size() - i);
            break;
        }
        if (step == End())
            *Ended = true;
        Steps->append(step);
    }
    return true;
}
