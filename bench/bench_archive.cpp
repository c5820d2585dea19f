// The archive of past draws: a stored draw of 10,000 "Суперлото" tickets put
// back in place of the current draw, beside the least that costs (the entry
// inflated into a new file that is made durable, x_unzip_fsync); and the
// archive window opened through the real main window ("Сервис" / "Архив
// тиражей") on 1,000 stored draws with results until its last repaint, the
// first time in the session and again, for an archive this program wrote and
// for one of an older version; and a small draw saved into either (the older
// one's entries get their marks at that save).
//
// The load syncs the draw file: run with TMPDIR on the disk the program's
// folder lies on (a tmpfs /tmp makes the sync free).
#include "../tests/stats/StatsFixture.h"

#include "app/MainFrm.h"
#include "app/TiravoApplication.h"
#include "archive/ArhivFrm.h"
#include "generator/TicketGen.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "statsmodel/StatsArchive.h"
#include "storage/ArchiveStore.h"
#include "storage/DrawFile.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {
constexpr int BigDraw = 10000, StoredDraws = 1000;
const QString BigEntry = QStringLiteral("354_18.09.2005_.sl");
QString Folder, ProgramArchive, OlderArchive;

QByteArray BigDrawBytes()
{
    const QString path = Folder + QStringLiteral("/big.dat");
    {
        TDataFile f(path);
        f.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), QStringLiteral("354"));
        f.WriteString(QStringLiteral("Title"), QStringLiteral("DataTir"), QStringLiteral("18.09.2005"));
        TGenRandom random(12345);
        QList<TTicketRecord> recs(BigDraw);
        for (int i = 0; i < BigDraw; ++i) {
            std::memset(&recs[i], 0, sizeof recs[i]);
            SetFieldText(recs[i].Nomer, NewTicketNo(random, i));
            SetTicketGrid(recs[i], GenerateTicket(random, false));
        }
        AddTickets(f, recs);
    }
    const QByteArray bytes = ReadAll(path);
    QFile::remove(path);
    return bytes;
}

// The reference: the entry read out of the container into a new file that is
// made to reach the disk, as an unzip followed by a sync would.
double UnzipSync(const QString &Archive, const QString &Name, const QString &Target)
{
    QElapsedTimer t;
    t.start();
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(Archive).constData(), ZIP_RDONLY, &code);
    zip_file_t *in = zip_fopen(z, Name.toUtf8().constData(), 0);
    QFile out(Target);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    std::vector<char> buf(64 * 1024);
    for (zip_int64_t n; (n = zip_fread(in, buf.data(), buf.size())) > 0;)
        out.write(buf.data(), n);
    ::fsync(out.handle());
    zip_fclose(in);
    zip_discard(z);
    const double s = t.nsecsElapsed() / 1e9;
    out.close();
    QFile::remove(Target);
    return s;
}

double UnzipSyncMedian()
{
    std::vector<double> s;
    for (int i = 0; i < 15; ++i)
        s.push_back(UnzipSync(ProgramArchive, BigEntry, Folder + QStringLiteral("/unzipped.dat")));
    std::sort(s.begin(), s.end());
    return s[s.size() / 2];
}

void LoadDraw(benchmark::State &State)
{
    const QString draw = DrawFilePath(LotterySL);
    std::vector<double> times;
    for (auto _ : State) {
        QElapsedTimer t;
        t.start();
        TArchiveStore(ProgramArchive).LoadInto(BigEntry, draw);
        times.push_back(t.nsecsElapsed() / 1e9);
        State.SetIterationTime(times.back());
    }
    // Medians on both sides: one slow sync of the shared disk moves a mean.
    std::sort(times.begin(), times.end());
    State.counters["x_unzip_fsync"] = times[times.size() / 2] / UnzipSyncMedian();
}

void Unzip(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(UnzipSync(ProgramArchive, BigEntry, Folder + QStringLiteral("/unzipped.dat")));
}

// A small draw saved into a copy of the archive: into one this program wrote,
// and into one of an older version, whose entries get their marks then.
void SaveDraw(benchmark::State &State, const QString *Archive)
{
    const QString copy = Folder + QStringLiteral("/saved.dat");
    const QByteArray draw = DrawFileOf(GenerateDraws(1, 99).first(), Folder);
    for (auto _ : State) {
        QFile::remove(copy);
        QFile::copy(*Archive, copy);
        QElapsedTimer t;
        t.start();
        TArchiveStore(copy).Add(QStringLiteral("999_01.01.2030_.sl"), draw, QDateTime::currentDateTime());
        State.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    QFile::remove(copy);
}

// The window's rows from the container alone, the first time in the session.
void Rows(benchmark::State &State, const QString *Archive)
{
    for (auto _ : State) {
        ForgetArchiveResults();
        benchmark::DoNotOptimize(ArchiveRows(TArchiveStore(*Archive)));
    }
}

// From the menu item to the window's last repaint; the window is closed at once.
double OpenArchiveWindow(TMainFrm &Frm)
{
    double s = 0;
    QElapsedTimer t;
    struct TCloser : QObject {
        QElapsedTimer *Timer;
        double *Seconds;
        bool eventFilter(QObject *O, QEvent *E) override
        {
            if (auto *frm = qobject_cast<TArhivFrm *>(O); frm && E->type() == QEvent::Show)
                QTimer::singleShot(0, frm, [this, frm] {
                    QApplication::processEvents();
                    QApplication::sendPostedEvents();
                    *Seconds = Timer->nsecsElapsed() / 1e9;
                    frm->reject();
                });
            return false;
        }
    } closer;
    closer.Timer = &t;
    closer.Seconds = &s;
    qApp->installEventFilter(&closer);
    t.start();
    Frm.MenuItem(QStringLiteral("ArhivItem"))->trigger();
    qApp->removeEventFilter(&closer);
    return s;
}

void ArchiveWindow(benchmark::State &State, const QString *Archive, bool First)
{
    ArchivePath = *Archive;
    TMainFrm frm;
    frm.show();
    QApplication::processEvents();
    if (!First)
        OpenArchiveWindow(frm);
    for (auto _ : State) {
        if (First) {
            ForgetArchivedDraws();
            ForgetArchiveResults();
        }
        State.SetIterationTime(OpenArchiveWindow(frm));
    }
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    TTiravoApplication app(argc, argv);
    QTemporaryDir dir;
    Folder = dir.path();
    ProgPath = Folder + QLatin1Char('/');
    Settings = TSettings();
    Settings.Zvuk1 = Settings.Zvuk2 = Settings.Zvuk3 = Settings.Zvuk4 = 2; // quiet
    SetMessageAnswer([](const TMessageRequest &) { return QMessageBox::Ok; });

    // The program's own archive is written the way a player fills it, one
    // save at a time; the older one holds the same draws as plain entries.
    ProgramArchive = ProgPath + QStringLiteral("tiravo.dat");
    OlderArchive = ProgPath + QStringLiteral("older.dat");
    const QList<TGenDraw> draws = GenerateDraws(StoredDraws, 15);
    if (!MakeDrawArchive(OlderArchive, draws, Folder))
        return 1;
    {
        TArchiveStore store(ProgramArchive);
        for (const TGenDraw &d : draws)
            store.Add(d.NomTir + QStringLiteral("_") + d.DataTir + QStringLiteral("_.sl"),
                DrawFileOf(d, Folder), QDateTime::currentDateTime());
        store.Add(BigEntry, BigDrawBytes(), QDateTime::currentDateTime());
    }
    ArchivePath = ProgramArchive;

    benchmark::RegisterBenchmark("LoadDraw/10000", LoadDraw)
        ->UseManualTime()
        ->Iterations(15)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("UnzipSync/10000", Unzip)
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SaveDraw/1000", [](benchmark::State &s) { SaveDraw(s, &ProgramArchive); })
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "SaveDraw/older/1000", [](benchmark::State &s) { SaveDraw(s, &OlderArchive); })
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ArchiveRows/1000", [](benchmark::State &s) {
        Rows(s, &ProgramArchive);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ArchiveRows/older/1000", [](benchmark::State &s) {
        Rows(s, &OlderArchive);
    })->Unit(benchmark::kMillisecond);
    for (const bool first : { true, false }) {
        const char *when = first ? "first" : "again";
        benchmark::RegisterBenchmark(QStringLiteral("ArchiveWindow/%1/1000").arg(when).toUtf8().constData(),
            [first](benchmark::State &s) { ArchiveWindow(s, &ProgramArchive, first); })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            QStringLiteral("ArchiveWindow/%1/older/1000").arg(when).toUtf8().constData(),
            [first](benchmark::State &s) { ArchiveWindow(s, &OlderArchive, first); })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
