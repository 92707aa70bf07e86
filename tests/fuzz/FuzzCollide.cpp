// A collide.cdx from arbitrary bytes: the prism either refuses it or takes it, and then placing
// it and testing points stays inside what it read.
#include "Object/Collision/GfBoundingPoly.h"
#include "base/MfError.h"
#include "foundation/MfMemory.h"
#include "foundation/MfMemoryStream.h"
#include "platform/d3d/MfD3DMath.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFF0u)
        return 0;
    void* copy = MrMalloc(MtULong(size + 1));
    if (size)
        std::memcpy(copy, data, size);
    McAutoRefPtr<McMemoryStream> stream =
        new McMemoryStream(McIdentifier(1), 0, new McMemoryBuffer(copy, MtULong(size + 1)), MtULong(size));
    try {
        McAutoRefPtr<GcBoundingPoly> poly = new GcBoundingPoly(stream);
        McFastMatrix turn;
        D3DUtil_SetRotateYMatrix(turn.mMatrix, 0.5f);
        turn._41 = 3.0f;
        poly->Transform(&turn);
        poly->SetPosition(McPoint3d(1, 2, 3));
        poly->InteriorPt(McPoint3d(0, 0, 0), true);
        poly->InteriorPt(poly->mTransMax, false);
    } catch (const McCatchMessage& error) {
        if (error.mError != kFileBad)
            std::abort();
    }
    return 0;
}
