// A big sprite's picture set from arbitrary bytes, read as the set's archive: its grid description
// and tile picture headers laid out in every form (world and HUD; grid, frame and repeat), then
// laid out again at another size. Every volume goes again before the next input.
#include "MfFuzzFile.h"

#include "base/MfError.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSystemVolume.h"
#include "overlay/Hud/GfBigSprite.h"
#include "render/MfRenderNode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The tiles record their world matrices from the frame's process manager.
    static McProcessManager manager;
    gProcessManager = &manager;
    MrCompressionInit(false);
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("Fuzz.col", data, size);
    const McFixedStringTemplate<255> name("Root/Fuzz");
    const McAutoRefPtr<McRenderNode> node = new McRenderNode(nullptr);
    for (const bool frame : {false, true})
        for (const bool repeat : {false, true}) {
            MrGuard([&] {
                const McAutoRefPtr<GcBigSprite> world = new GcBigSprite(64, 48, 1, 2, 3, name, frame, repeat);
                world->SetPosition(20, 100, 0, 0, 0);
                world->Process(0.0, 0.0, node);
            });
            MrGuard([&] {
                const McAutoRefPtr<GcBigSprite> hud =
                    GcBigSprite::LoadHudSprite(0, 0, 64, 48, name, frame, repeat);
                hud->SetHudPosition(10, 10, 300, 30);
                hud->Process(0.0, 0.0, node);
            });
        }
    MrInitFileManager(true);
    MrCompressionInit(true);
    return 0;
}
