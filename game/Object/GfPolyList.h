#pragma once
// The polygons a ray cast hit, as a counted list.

#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfReferenceCountable.h"

// The data of every collision polygon.
struct GcPolyNC {
    // The material identifier; its upper 16 bits name the surface.
    MtULong mMaterialID = 0;
};

class GcPoly : public GcPolyNC {};

class GcPolyNode : public MxReferenceCountable {
public:
    GcPoly mPoly;
    McAutoRefPtr<GcPolyNode> mNext;
};

class GcPolyList : public MxReferenceCountable {
public:
    McAutoRefPtr<GcPolyNode> mFirst;
    McAutoRefPtr<GcPolyNode> mCurrent;
    McAutoRefPtr<GcPolyNode> mLast;
    MtULong mSize = 0;
};
