#pragma once
// The program's one voice, over SDL2's audio subsystem: one sound at a time,
// starting a sound stops the one still playing.
#include <QByteArray>
#include <QString>

class TAudio {
public:
    // Plays Wave, the image of a whole wave file held in memory. Without Wait it
    // returns at once. With Wait it returns when the sound has ended, running
    // the event loop meanwhile without user input, so that timers and painting
    // go on but no key or click is handled until the sound is over (they wait
    // in the queue and are handled once, afterwards).
    // False, and the sound still playing goes on, when Wave is no playable wave.
    static bool Play(const QByteArray &Wave, bool Wait);
    // Opens, in the background, the device for sounds of Wave's format
    // (finding the machine's driver, or falling back to none, can take long),
    // so that the first such sound does not wait for it on the window's
    // thread. Any other call waits for that to be done.
    static void Prepare(const QByteArray &Wave);
    static void Stop();
    static bool IsPlaying();
    // The SDL driver in use; empty before the first sound or when none opened.
    static QString DriverName();
    // Closes the device and the audio subsystem; the next sound opens them again.
    static void Shutdown();
};
