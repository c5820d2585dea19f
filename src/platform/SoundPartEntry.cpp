// The entry of libtiravo-sound.so: TAudio as SDL plays it.
#include "platform/Audio.h"
#include "platform/PartLoader.h"
#include "platform/SoundPart.h"

namespace {
const TSoundPart Table {
    &TAudio::Play,
    &TAudio::Prepare,
    &TAudio::Stop,
    &TAudio::IsPlaying,
    &TAudio::DriverName,
    &TAudio::Shutdown,
};
} // namespace

extern "C" Q_DECL_EXPORT const void *TiravoPart(int Version)
{
    return Version == TSoundPart::Version ? &Table : nullptr;
}
