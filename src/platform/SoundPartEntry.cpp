// The entry of libtiravo-sound.so: TAudio as SDL plays it.
#include "platform/Audio.h"
#include "platform/PartLoader.h"
#include "platform/SoundPart.h"

#include <cstring>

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

extern "C" Q_DECL_EXPORT const void *TiravoPartTable(const char *Name, int Version)
{
    return std::strcmp(Name, TSoundPart::Name) == 0 && Version == TSoundPart::Version ? &Table : nullptr;
}
