// Support tool: looks into and edits the program's data files.
//   tiravo-dat dump FILE
//   tiravo-dat get FILE SECTION KEY
//   tiravo-dat put FILE SECTION KEY VALUE
#include "storage/Cp1251.h"
#include "storage/DataFile.h"
#include "storage/DrawFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// Writes UTF-8 whatever the locale, and by length, so a zero byte inside the text does not cut the
// line short.
void out(const QString &line)
{
    const QByteArray u = line.toUtf8();
    std::fwrite(u.constData(), 1, static_cast<size_t>(u.size()), stdout);
    std::fputc('\n', stdout);
}

// Line breaks in the message are folded into spaces to keep it on one line. The result is the exit
// code, so callers can return it directly.
int fail(const QString &message)
{
    std::fprintf(stderr, "tiravo-dat: %s\n", message.simplified().toUtf8().constData());
    return 1;
}

// A record shown as text when it looks like one (a zero only at the end).
bool looksLikeText(const QByteArray &d)
{
    // The empty test must come first, since back() needs at least one byte. A lone zero passes and
    // is shown as an empty text.
    if (d.isEmpty() || d.back() != '\0')
        return false;
    for (qsizetype i = 0; i + 1 < d.size(); ++i) {
        // Without the unsigned cast, Cyrillic bytes from 0x80 up could turn negative, fall below
        // 0x20 and make the text look binary.
        const auto c = static_cast<unsigned char>(d[i]);
        if (c == 0 || (c < 0x20 && c != '\r' && c != '\n' && c != '\t'))
            return false;
    }
    return true;
}

// Prints one line per record, split by tabs: section, key, size, then ticket fields or quoted
// text. Data that fits neither form shows only its size.
int dump(const QString &path)
{
    TDataFile file(path);
    file.ForEachRecord([](const TDataFile::Record &r) {
        QString line = QStringLiteral("%1\t%2\t%3").arg(r.Section, r.Key).arg(r.Data.size());
        // The exact size is what makes the memcpy below stay within the data; a Bilet record of
        // another size goes on to the text test.
        if (TDataFile::SameName(r.Section, QStringLiteral("Bilet"))
            && r.Data.size() == sizeof(TTicketRecord)) {
            TTicketRecord t;
            std::memcpy(&t, r.Data.constData(), sizeof t);
            line += QStringLiteral("\tseria=%1\tnomer=%2\tmig=%3")
                        .arg(FieldText(t.Seria), FieldText(t.Nomer), FieldText(t.Mig));
            for (int i = 0; i < 6; ++i)
                line += QStringLiteral("\t") + FieldText(t.Rows[i], 31);
        } else if (looksLikeText(r.Data)) {
            // The last byte is the zero that looksLikeText has checked, so it is left out. Line
            // breaks are then spelled out to keep the record on one line.
            QString text = Cp1251::toUnicode(r.Data.constData(), r.Data.size() - 1);
            text.replace(QLatin1Char('\r'), QStringLiteral("\\r"))
                .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            line += QStringLiteral("\t\"") + text + QLatin1Char('"');
        }
        out(line);
        return true;
    });
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString usage
        = QStringLiteral("usage: tiravo-dat dump FILE | get FILE SECTION KEY | put FILE SECTION KEY VALUE");
    if (args.isEmpty())
        return fail(usage);
    // Each command needs its exact number of arguments, otherwise control drops to the usage. A
    // standard exception from the file work ends as a message and exit code 1.
    try {
        const QString cmd = args[0];
        if (cmd == QLatin1String("dump") && args.size() == 2) {
            if (!QFileInfo::exists(args[1]))
                return fail(QStringLiteral("%1: no such file").arg(args[1]));
            return dump(args[1]);
        }
        if (cmd == QLatin1String("get") && args.size() == 4) {
            if (!QFileInfo::exists(args[1]))
                return fail(QStringLiteral("%1: no such file").arg(args[1]));
            TDataFile file(args[1]);
            QByteArray data;
            // ReadString with an empty default could not tell a missing record from an empty one,
            // so presence is tested first.
            if (file.ReadStream(args[2], args[3], data) < 0)
                return fail(QStringLiteral("no record %1/%2").arg(args[2], args[3]));
            out(file.ReadString(args[2], args[3], QString()));
            return 0;
        }
        if (cmd == QLatin1String("put") && args.size() == 5) {
            // Unlike dump and get, put does not require the file to exist beforehand.
            TDataFile file(args[1]);
            file.WriteString(args[2], args[3], args[4]);
            return 0;
        }
        return fail(usage);
    } catch (const std::exception &e) {
        return fail(QString::fromUtf8(e.what()));
    }
}
