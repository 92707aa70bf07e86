/*
 * Swaps in an area's conversation table inside an error guard: read first, made current next, its
 * partners built last.
 */
#include "cinema/GfConversationEngine.h"

#include "Area/GfGameUtils.h"
#include "base/MfError.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfReleaseLog.h"

void GcConversationEngine::LoadConversation(const _McBaseString& level, const _McBaseString& area)
{
    // Outside the guard because the failure message below names it too.
    McFixedStringTemplate<255> path;
    const McCatchMessage failure = MrGuard([&] {
        path.Format("Root/Data/Conversations/%s/%s_CONV.slb", level.c_str(), area.c_str());
        const McAutoRefPtr<GcConversationLoader> table = GcConversationLoader::GetSLKFile(path.c_str());
        if (!table)
            return;
        // An error raised by the preparation after this leaves the new table current, with
        // gConvInfo empty.
        mConvLoader = table;
        mConvLoader->InitConversation();
    });
    if (failure.mError != _kNoException)
        __MrDebugMessageRelease("Conversation table %s not loaded: error '%s'", path.c_str(),
                                MrAsString(McIdentifier(MtULong(failure.mError.mError))).c_str());
}
