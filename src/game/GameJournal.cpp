#include "GameJournal.h"

#include "Game.h"
#include "MyConst.h"

namespace {
const QByteArray Magic = "TIRAVO-GAME 1";
}

QString TGameJournal::PathOf(int Lottery)
{
    return ProgPath + (Lottery == LotteryVL ? QStringLiteral("VLoto.jrn") : QStringLiteral("SLoto.jrn"));
}

quint64 TicketsChecksum(const TGame &Game)
{
    // FNV-1a over what each ticket holds.
    quint64 h = 1469598103934665603ull;
    auto add = [&h](const QString &s) {
        for (QChar c : s) {
            h = (h ^ c.unicode()) * 1099511628211ull;
        }
        h = (h ^ 0xffff) * 1099511628211ull;
    };
    for (int n = 1; n <= Game.TicketCount(); ++n) {
        add(Game.BiletText(n));
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 9; ++c)
                add(Game.CellText(n, r, c));
        for (int k = 1; k <= 3; ++k)
            add(Game.MigText(n, k));
    }
    return h;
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
    const QByteArray head = Magic + '\n' + QByteArray::number(Head.Lottery) + ' '
        + QByteArray::number(Head.Tickets) + ' ' + QByteArray::number(Head.Checksum) + ' '
        + Head.NomTir.toUtf8().replace('\n', ' ') + '\n';
    if (FFile.write(head) != head.size()) {
        Close();
        return false;
    }
    return true;
}

bool TGameJournal::Continue(const QString &Path, QString *Error)
{
    Close();
    FFile.setFileName(Path);
    if (FFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return true;
    if (Error)
        *Error = QStringLiteral("Не удаётся записать файл продолжения игры \"%1\": %2")
                     .arg(Path, FFile.errorString());
    return false;
}

bool TGameJournal::Write(const QString &Step)
{
    if (!FFile.isOpen())
        return false;
    // One write a step: a kill cuts at most the line being written.
    const QByteArray line = Step.toUtf8().replace('\n', ' ') + '\n';
    if (FFile.write(line) == line.size())
        return true;
    Close();
    return false;
}

void TGameJournal::Close()
{
    if (FFile.isOpen())
        FFile.close();
}

bool TGameJournal::Read(const QString &Path, TJournalHead *Head, QStringList *Steps, bool *Ended)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 16 * 1024 * 1024)
        return false;
    QByteArray all = f.readAll();
    const qsizetype lastEnd = all.lastIndexOf('\n');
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
    Head->NomTir = QString::fromUtf8(lines[1].mid(head[0].size() + head[1].size() + head[2].size() + 3));
    if (!ok1 || !ok2 || !ok3)
        return false;
    Steps->clear();
    *Ended = false;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString step = QString::fromUtf8(lines[i]);
        if (step == End())
            *Ended = true;
        Steps->append(step);
    }
    return true;
}

bool TGameJournal::Replay(TGame &Game, const QStringList &Steps)
{
    for (const QString &step : Steps) {
        const QChar kind = step.isEmpty() ? QChar() : step[0];
        const QString arg = step.mid(2);
        bool ok = false;
        if (kind == u'T') {
            const int tour = arg.toInt(&ok);
            if (!ok || tour < 1 || tour > 6)
                return false;
            Game.SwitchTour(tour);
        } else if (kind == u'D') {
            QString number;
            if (Game.CheckDrawn(arg, &number) != TDrawVerdict::Accept)
                return false;
            Game.DrawNumber(number);
        } else if (kind == u'U') {
            const int index = arg.toInt(&ok);
            if (!ok || index < 0 || index >= Game.MoveCount())
                return false;
            Game.UndoMove(index);
        } else if (kind == u'W') {
            Game.WinnersShown(arg);
        } else if (kind == u'P') {
            const int ticket = arg.section(u' ', 0, 0).toInt(&ok);
            if (!ok || ticket < 1 || ticket > Game.TicketCount())
                return false;
            Game.SetPrize(ticket, arg.section(u' ', 1));
        } else if (kind == u'L') {
            Game.LuckyCheck(arg, nullptr);
        } else if (kind == u'E') {
            Game.EndGame();
        } else {
            return false;
        }
    }
    return true;
}
