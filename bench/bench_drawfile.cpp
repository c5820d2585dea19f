// Draw files of 1,000 / 10,000 / 100,000 tickets: reading all tickets, adding
// one, deleting one, beside a plain read-and-unscramble of the same bytes and
// a plain copy of the file made durable; and 3,000 tickets added one by one
// into a new draw, as the generator saves them.
#include "storage/DataFile.h"
#include "storage/DrawFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>

#include <unistd.h>

namespace {

QTemporaryDir &workDir()
{
    // Made on first use and removed with its contents when the process ends; all cases share it.
    static QTemporaryDir dir;
    return dir;
}

// Builds the file for a size once and hands out the same path afterwards, since the library may
// call a case several times while it settles the iteration count. A case must therefore leave the
// file as it found it, or work on a copy.
QString drawFile(int n)
{
    static std::map<int, QString> made;
    auto it = made.find(n);
    if (it != made.end())
        return it->second;
    const QString path = workDir().filePath(QStringLiteral("draw%1.dat").arg(n));
    QFile::remove(path);
    {
        // The inner block closes the file before its path is handed out.
        TDataFile f(path);
        f.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), QStringLiteral("354"));
        f.WriteString(QStringLiteral("Title"), QStringLiteral("DataTir"), QStringLiteral("18.09.2005"));
        TTicketRecord r;
        // Clears the bytes the fields below don't fill, so no stray memory reaches the file.
        std::memset(&r, 0, sizeof r);
        for (int row = 0; row < 6; ++row)
            SetFieldText(r.Rows[row], 31, QStringLiteral("3,0,25,0,47,0,61,0,85"));
        // Tickets count from 1, as the keys do: the first gets number 100001. Only number and key
        // differ between records.
        for (int i = 1; i <= n; ++i) {
            SetFieldText(r.Nomer, 21, QString::number(100000 + i));
            f.AppendBuffer(QStringLiteral("Bilet"), TicketKey(i), &r, sizeof r);
        }
    }
    made.emplace(n, path);
    return path;
}

void Baseline(benchmark::State &state)
{
    const QString path = drawFile(static_cast<int>(state.range(0)));
    const QByteArray key = DataFileKey();
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QByteArray bytes = f.readAll();
        char *p = bytes.data();
        qsizetype pos = 0;
        // Walks the records: an 80-byte header, then as many data bytes as the header says. A
        // header at 0 with size 300 puts the next one at 380.
        while (pos + 80 <= bytes.size()) {
            // The first byte of a block is stored plain; the rest is XORed with 29 key bytes over
            // and over, so byte 1 and byte 30 both use key[0].
            for (int i = 1; i < 80; ++i)
                p[pos + i] ^= key[(i - 1) % 29];
            qint32 size;
            // The size can be read only after the header is unscrambled; memcpy is used because
            // the position need not be aligned.
            std::memcpy(&size, p + pos + 76, 4);
            pos += 80;
            // The key starts afresh for the data, whose first byte is plain too.
            for (qint32 i = 1; i < size; ++i)
                p[pos + i] ^= key[(i - 1) % 29];
            pos += size;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
}

void ReadAll(benchmark::State &state)
{
    const QString path = drawFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TDataFile f(path);
        auto all = ReadAllTickets(f);
        benchmark::DoNotOptimize(all.data());
        // A reader that loses tickets would look fast, so a wrong count turns the result into an
        // error.
        if (all.size() != state.range(0))
            state.SkipWithError("wrong count");
    }
}

// Tickets added one after another to a file the program already knows (as it
// does once the entry page has listed them); the file is cut back afterwards.
void AddOne(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const QString path = drawFile(n);
    const qint64 size = QFileInfo(path).size();
    TTicketRecord r;
    std::memset(&r, 0, sizeof r);
    {
        TDataFile f(path);
        // Finds the next key once outside the timing, so that the first timed add does not carry
        // that cost.
        NextTicketKey(f);
    }
    for (auto _ : state) {
        // The file is opened and closed for each ticket, and both are part of the time.
        TDataFile f(path);
        AddTicket(f, r);
    }
    // Later cases get this same file from drawFile and expect n tickets in it.
    QFile::resize(path, size);
}

void DeleteOne(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const QString path = drawFile(n);
    const QString copy = path + QStringLiteral(".work");
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy does not overwrite, so the old copy goes first. Each round needs a fresh
        // one, because the last round took a ticket out; the pause keeps this out of the time.
        QFile::remove(copy);
        QFile::copy(path, copy);
        state.ResumeTiming();
        // Takes a ticket from the middle, so about half of the records lie behind it.
        RewriteDrawFile(copy, n / 2);
    }
}

// What deleting must compete with: the file copied and made to reach the disk.
void CopySync(benchmark::State &state)
{
    const QString path = drawFile(static_cast<int>(state.range(0)));
    const QString copy = path + QStringLiteral(".copy");
    for (auto _ : state) {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        QFile out(copy);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
        // Hands QFile's own buffer to the system first; fsync covers only what the system already
        // has.
        out.flush();
        ::fsync(out.handle());
    }
}

void Generate(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const QString path = workDir().filePath(QStringLiteral("generated.dat"));
    TTicketRecord r;
    std::memset(&r, 0, sizeof r);
    for (auto _ : state) {
        state.PauseTiming();
        // Each round starts without a file, so the first ticket also pays for creating it.
        QFile::remove(path);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            TDataFile f(path);
            AddTicket(f, r);
        }
    }
}

} // namespace

BENCHMARK(Baseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// The count is fixed because every round makes the file longer: the smallest grows from 1000 to
// 3000 tickets before it is cut back.
BENCHMARK(AddOne)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(DeleteOne)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CopySync)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// A single round, whose time is that of all 3000 tickets together.
BENCHMARK(Generate)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
