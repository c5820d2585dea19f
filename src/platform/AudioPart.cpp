// TAudio in the program: every call goes to the sound part, loaded with the
// first sound (or by Prepare, in the background). Without the part nothing
// plays and the player is told once.
#include "platform/Audio.h"
#include "platform/PartLoader.h"
#include "platform/SoundPart.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {
std::atomic<const TSoundPart *> Loaded { nullptr };
std::atomic<bool> Missing { false }; // looked for once, in vain
std::mutex LoadingLock;
std::thread Loading; // Prepare's load, joined by the next call

// Waits for a load in the background to end.
void JoinLoading()
{
    std::lock_guard<std::mutex> hold(LoadingLock);
    if (Loading.joinable())
        Loading.join();
}

const TSoundPart *Load()
{
    if (const TSoundPart *part = Loaded.load())
        return part;
    if (Missing.load())
        return nullptr;
    QString why;
    const TSoundPart *part = LoadPartTable<TSoundPart>(&why);
    if (!part) {
        Missing.store(true);
        ReportPartFailure(TSoundPart::Name, why);
    }
    Loaded.store(part);
    return part;
}

// The part, loading it now if need be.
const TSoundPart *Part()
{
    JoinLoading();
    return Load();
}

// The part when it is loaded already: what stops or asks about a sound has
// nothing to do before the first one.
const TSoundPart *LoadedPart()
{
    JoinLoading();
    return Loaded.load();
}

struct TJoinAtExit {
    ~TJoinAtExit() { JoinLoading(); }
} JoinAtExit;
} // namespace

bool TAudio::Play(const QByteArray &Wave, bool Wait)
{
    const TSoundPart *part = Part();
    return part && part->Play(Wave, Wait);
}

void TAudio::Prepare(const QByteArray &Wave)
{
    std::lock_guard<std::mutex> hold(LoadingLock);
    if (Loading.joinable())
        return; // one load at a time; the device opens with the first sound then
    if (const TSoundPart *part = Loaded.load()) {
        part->Prepare(Wave);
        return;
    }
    Loading = std::thread([Wave] {
        if (const TSoundPart *part = Load())
            part->Prepare(Wave);
    });
}

void TAudio::Stop()
{
    if (const TSoundPart *part = LoadedPart())
        part->Stop();
}

bool TAudio::IsPlaying()
{
    const TSoundPart *part = LoadedPart();
    return part && part->IsPlaying();
}

QString TAudio::DriverName()
{
    const TSoundPart *part = LoadedPart();
    return part ? part->DriverName() : QString();
}

void TAudio::Shutdown()
{
    if (const TSoundPart *part = LoadedPart())
        part->Shutdown();
}
