#pragma once
// The sound output as a part of its own (libtiravo-sound.so): SDL and the
// sound servers it brings are loaded with the first sound, not at start-up.
// The program's TAudio hands every call to this table.
#include <QByteArray>
#include <QString>

struct TSoundPart {
    static constexpr char Name[] = "sound";
    static constexpr int Version = 1;
    static QString Title() { return QStringLiteral("звук"); }

    bool (*Play)(const QByteArray &Wave, bool Wait);
    void (*Prepare)(const QByteArray &Wave);
    void (*Stop)();
    bool (*IsPlaying)();
    QString (*DriverName)();
    void (*Shutdown)();
};
