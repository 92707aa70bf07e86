// A skeletal animation key file from arbitrary bytes: reading, preparation, playback at times
// before, inside and past the animation, and cleanup.
#include "MfFuzzFile.h"

#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "render/ZorvAnimation/MfBKDAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("fuzz.bkd", data, size);
    McAutoRefPtr<McBKDAnimation> animation = McBKDAnimation::Create("Root/fuzz.bkd");
    animation->Prep();
    McFastMatrix bones[120];
    for (float seconds : {-1.0f, 0.0f, 0.3f, 0.1f, 2.0f, 1e6f})
        animation->Play(bones, 120, seconds);
    animation->Cleanup();
    animation->Prep();
    animation->Play(bones, 120, 0.5f);
    MrInitFileManager(true);
    return 0;
}
