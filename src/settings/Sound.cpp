#include "settings/Sound.h"

#include "platform/Audio.h"
#include "platform/PeResources.h"
#include "settings/Settings.h"
#include "shell/MyConst.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Files larger than this are not read into memory for a sound.
constexpr qint64 kMaxWaveFile = 256LL * 1024 * 1024;
constexpr qint64 kMaxLibrary = 64LL * 1024 * 1024;

QByteArray ReadFile(const QString &Path, qint64 Limit)
{
    // Only plain files: a pipe or a device would hold the program up.
    const QFileInfo info(Path);
    if (!info.isFile() || info.size() > Limit)
        return {};
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(Limit);
}

// The voice library, read once and kept for the rest of the run. A file that
// held nothing usable is read again only when it has changed (or the program
// folder has), so a damaged library costs one read, not one a spoken part.
struct TVoiceLibrary {
    QString Path;
    TPeResources Resources;
    qint64 FailedSize = -1;
    QDateTime FailedTime;
};

const TPeResources *VoiceLibrary()
{
    static TVoiceLibrary library;
    const QString path = VoiceLibraryPath();
    if (library.Path == path && library.Resources.IsLoaded())
        return &library.Resources;
    const QFileInfo info(path);
    if (library.Path == path && library.FailedSize == info.size()
        && library.FailedTime == info.lastModified())
        return nullptr;
    library.Path = path;
    if (library.Resources.Load(ReadFile(path, kMaxLibrary)))
        return &library.Resources;
    library.FailedSize = info.size();
    library.FailedTime = info.lastModified();
    return nullptr;
}

const char *const kEventSounds[4] = { "ZVON", "MIMA", "HAPPY", "ERROR" };

} // namespace

QString VoiceLibraryPath()
{
    return ProgramFilePath(QLatin1String(VoiceLibraryName));
}

QByteArray BuiltInSound(const QString &Name)
{
    static QHash<QString, QByteArray> cache;
    const QString key = Name.toUpper();
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    QByteArray wave;
    const QDir sounds(QStringLiteral(":/sounds"));
    for (const QString &file : sounds.entryList(QDir::Files)) {
        if (QFileInfo(file).completeBaseName().compare(Name, Qt::CaseInsensitive) == 0) {
            QFile f(sounds.filePath(file));
            if (f.open(QIODevice::ReadOnly))
                wave = f.readAll();
            break;
        }
    }
    if (!wave.isEmpty())
        cache.insert(key, wave);
    return wave;
}

QByteArray DefaultBeep()
{
    static const QByteArray wave = [] {
        // 180 ms of 1 kHz, 8-bit mono at 11025 Hz, softly in and out.
        constexpr int rate = 11025;
        constexpr int frames = rate * 18 / 100;
        QByteArray data(frames, Qt::Uninitialized);
        for (int i = 0; i < frames; ++i) {
            const double t = double(i) / rate;
            const double edge = std::min(1.0, std::min(i, frames - i) / (0.015 * rate));
            const double s = 0.45 * edge * std::sin(2 * 3.14159265358979 * 1000.0 * t);
            data[i] = static_cast<char>(static_cast<quint8>(std::lround(128 + 127 * s)));
        }
        QByteArray header(44, '\0');
        char *h = header.data();
        std::memcpy(h, "RIFF", 4);
        qToLittleEndian<quint32>(36 + frames, h + 4);
        std::memcpy(h + 8, "WAVEfmt ", 8);
        qToLittleEndian<quint32>(16, h + 16);
        qToLittleEndian<quint16>(1, h + 20); // PCM
        qToLittleEndian<quint16>(1, h + 22); // mono
        qToLittleEndian<quint32>(rate, h + 24);
        qToLittleEndian<quint32>(rate, h + 28); // bytes a second
        qToLittleEndian<quint16>(1, h + 32);
        qToLittleEndian<quint16>(8, h + 34);
        std::memcpy(h + 36, "data", 4);
        qToLittleEndian<quint32>(frames, h + 40);
        return header + data;
    }();
    return wave;
}

void PlayResSound(const QString &Name)
{
    const QByteArray wave = BuiltInSound(Name);
    if (!wave.isEmpty())
        TAudio::Play(wave, false);
}

void PlayFileSound(const QString &FileName)
{
    const QByteArray wave = FileName.isEmpty() ? QByteArray() : ReadFile(FileName, kMaxWaveFile);
    if (wave.isEmpty() || !TAudio::Play(wave, true))
        TAudio::Play(DefaultBeep(), true);
}

void PlayLibSound(const QString &Name, bool Wait)
{
    const TPeResources *library = VoiceLibrary();
    if (!library)
        return;
    const auto wave = library->Find(QStringLiteral("WAVES"), Name);
    if (wave)
        TAudio::Play(*wave, Wait);
}

void SpeakNumber(const QString &NumText, quint8 Mode)
{
    bool ok = false;
    const int n = NumText.toInt(&ok, 10);
    if (!ok)
        return;
    const bool waitLast = Mode != 1;
    if (n < 20 || n % 10 == 0) {
        // The caller's own text names the part: "07" asks for S07, which no library holds.
        PlayLibSound(QLatin1Char('S') + NumText, waitLast);
        return;
    }
    PlayLibSound(QLatin1Char('S') + QString::number(n / 10 * 10), true);
    PlayLibSound(QLatin1Char('S') + QString::number(n % 10), waitLast);
}

void PrepareNumberSounds()
{
    // The built-in sounds share one format: one device serves them all.
    const int event = Settings.Zvuk1 == 0 ? 1 : Settings.Zvuk2 == 0 ? 2 : 0;
    if (event)
        TAudio::Prepare(BuiltInSound(QString::fromLatin1(kEventSounds[event - 1])));
}

void PlayEventSound(int Event)
{
    if (Event < 1 || Event > 4)
        return;
    const quint16 choices[4] = { Settings.Zvuk1, Settings.Zvuk2, Settings.Zvuk3, Settings.Zvuk4 };
    const QString *files[4]
        = { &Settings.NameZvuk1, &Settings.NameZvuk2, &Settings.NameZvuk3, &Settings.NameZvuk4 };
    switch (choices[Event - 1]) {
    case 0:
        PlayResSound(QString::fromLatin1(kEventSounds[Event - 1]));
        break;
    case 1:
        PlayFileSound(*files[Event - 1]);
        break;
    default:
        break;
    }
}
