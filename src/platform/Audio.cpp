#include "platform/Audio.h"

#include <SDL.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <climits>
#include <memory>
#include <thread>

namespace {

// A waited sound that has not ended this long after its own length is taken
// as stuck (a device that stopped taking data); the wait ends regardless.
constexpr qint64 kStuckGraceMs = 2000;

struct TAudioState {
    bool Ready = false; // the audio subsystem is initialised
    bool OnDummy = false; // ... on the dummy driver, for want of a device
    SDL_AudioDeviceID Device = 0;
    int Freq = 0;
    SDL_AudioFormat Format = 0;
    int Channels = 0;
    qint64 BufferMs = 0; // one device buffer's time

    quint64 Generation = 0; // counts sounds started and stops, so a wait knows it was cut
    bool Active = false; // the last sound has not been seen ending yet
    qint64 StartMs = 0;
    qint64 DurationMs = 0;
    qint64 EmptySinceMs = -1;
    QElapsedTimer Clock;

    std::thread Warming; // Prepare's opening of the device
    ~TAudioState()
    {
        if (Warming.joinable())
            Warming.join();
    }
};

TAudioState &Warm()
{
    static TAudioState s;
    return s;
}

// Every use of the state waits for a start in the background to end first.
TAudioState &State()
{
    TAudioState &s = Warm();
    if (s.Warming.joinable())
        s.Warming.join();
    if (!s.Clock.isValid())
        s.Clock.start();
    return s;
}

qint64 Now()
{
    return State().Clock.elapsed();
}

bool InitSubsystem(bool dummy)
{
    // SDL would otherwise catch SIGINT and SIGTERM for an event queue nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (dummy)
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void QuitSubsystem()
{
    TAudioState &s = Warm(); // also on the background start
    if (s.Device) {
        SDL_CloseAudioDevice(s.Device);
        s.Device = 0;
    }
    if (s.Ready)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.Ready = false;
    s.OnDummy = false;
}

// About 40 ms a buffer: short enough that a stop is heard at once.
Uint16 BufferFrames(int freq)
{
    Uint16 frames = 64;
    while (frames < 8192 && frames * 25 < freq)
        frames = static_cast<Uint16>(frames * 2);
    return frames;
}

bool OpenDevice(const SDL_AudioSpec &wave)
{
    TAudioState &s = Warm(); // also on the background start
    SDL_AudioSpec want {};
    want.freq = wave.freq;
    want.format = wave.format;
    want.channels = wave.channels;
    want.samples = BufferFrames(wave.freq);
    SDL_AudioSpec have {};
    // No changes allowed: SDL converts for the hardware if it must, and a
    // device such as the disk driver receives the wave's own samples.
    s.Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s.Device)
        return false;
    s.Freq = wave.freq;
    s.Format = wave.format;
    s.Channels = wave.channels;
    s.BufferMs = have.freq > 0 ? (qint64(have.samples) * 1000 + have.freq - 1) / have.freq : 50;
    // Left paused until the first sound is queued, so that it starts with the
    // sound and not with a buffer of silence.
    return true;
}

// A device that takes the wave's format: the open one, or a new one. Without a
// device that opens, the dummy driver plays to nowhere in real time.
bool EnsureDevice(const SDL_AudioSpec &wave)
{
    TAudioState &s = Warm(); // also on the background start
    if (s.Device && s.Freq == wave.freq && s.Format == wave.format && s.Channels == wave.channels)
        return true;
    if (s.Device) {
        SDL_CloseAudioDevice(s.Device);
        s.Device = 0;
    }
    // A real driver is tried again on every new device: the one missing at the
    // last sound may be there now.
    if (s.Ready && s.OnDummy)
        QuitSubsystem();
    if (!s.Ready) {
        s.Ready = InitSubsystem(false);
        s.OnDummy = false;
    }
    if (s.Ready && OpenDevice(wave))
        return true;
    QuitSubsystem();
    s.Ready = InitSubsystem(true);
    s.OnDummy = s.Ready;
    return s.Ready && OpenDevice(wave);
}

void WaitForEnd(quint64 generation)
{
    TAudioState &s = State();
    const qint64 deadline = s.StartMs + s.DurationMs + s.BufferMs + kStuckGraceMs;
    auto ended = [&] {
        if (State().Generation != generation)
            return true; // another sound or a stop cut this one
        if (!TAudio::IsPlaying())
            return true;
        if (Now() >= deadline) {
            TAudio::Stop();
            return true;
        }
        return false;
    };
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        QEventLoop loop;
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (ended())
                loop.quit();
        });
        if (ended())
            return;
        poll.start();
        // Timers and paints go on; keys and clicks stay queued until the sound is over.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        while (!ended())
            SDL_Delay(5);
    }
}

} // namespace

bool TAudio::Play(const QByteArray &Wave, bool Wait)
{
    if (Wave.isEmpty() || Wave.size() > INT_MAX)
        return false;
    SDL_RWops *rw = SDL_RWFromConstMem(Wave.constData(), static_cast<int>(Wave.size()));
    if (!rw)
        return false;
    SDL_AudioSpec spec {};
    Uint8 *samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length)) // frees rw either way
        return false;
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> hold(samples, SDL_FreeWAV);
    const Uint32 frame = Uint32(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frame == 0 || spec.freq <= 0)
        return false;
    length -= length % frame;

    Stop();
    TAudioState &s = State();
    if (!EnsureDevice(spec))
        return false;
    // The device's thread writes silence while the device is paused: held
    // back until the sound is queued and the device runs, its next buffer is
    // the sound's first.
    SDL_LockAudioDevice(s.Device);
    const bool queued = length == 0 || SDL_QueueAudio(s.Device, samples, length) == 0;
    if (queued)
        SDL_PauseAudioDevice(s.Device, 0);
    SDL_UnlockAudioDevice(s.Device);
    if (!queued)
        return false;
    s.Active = length > 0;
    s.StartMs = Now();
    s.DurationMs = qint64(length / frame) * 1000 / spec.freq;
    s.EmptySinceMs = -1;
    const quint64 generation = ++s.Generation;
    if (Wait && s.Active)
        WaitForEnd(generation);
    return true;
}

void TAudio::Prepare(const QByteArray &Wave)
{
    if (Wave.isEmpty() || Wave.size() > INT_MAX)
        return;
    TAudioState &s = State();
    if (TAudio::IsPlaying())
        return; // a device of another format would cut the sound still playing
    s.Warming = std::thread([Wave] {
        SDL_RWops *rw = SDL_RWFromConstMem(Wave.constData(), static_cast<int>(Wave.size()));
        SDL_AudioSpec spec {};
        Uint8 *samples = nullptr;
        Uint32 length = 0;
        if (rw && SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length)) {
            SDL_FreeWAV(samples);
            EnsureDevice(spec);
        }
        // SDL keeps its error texts per thread; a thread it did not start must
        // give them back itself.
        SDL_TLSCleanup();
    });
}

void TAudio::Stop()
{
    TAudioState &s = State();
    if (s.Device)
        SDL_ClearQueuedAudio(s.Device);
    s.Active = false;
    ++s.Generation;
}

bool TAudio::IsPlaying()
{
    TAudioState &s = State();
    if (!s.Active || !s.Device)
        return false;
    const qint64 t = Now();
    if (SDL_GetQueuedAudioSize(s.Device) > 0) {
        s.EmptySinceMs = -1;
        return true;
    }
    // The queue is empty: the device's last buffer is still sounding for one
    // buffer's time after that.
    if (s.EmptySinceMs < 0) {
        s.EmptySinceMs = t;
        if (t >= s.StartMs + s.DurationMs + s.BufferMs) {
            s.Active = false;
            return false;
        }
    }
    if (t - s.EmptySinceMs < s.BufferMs)
        return true;
    s.Active = false;
    return false;
}

QString TAudio::DriverName()
{
    if (!State().Ready)
        return {};
    const char *name = SDL_GetCurrentAudioDriver();
    return name ? QString::fromUtf8(name) : QString();
}

void TAudio::Shutdown()
{
    Stop();
    QuitSubsystem();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}
