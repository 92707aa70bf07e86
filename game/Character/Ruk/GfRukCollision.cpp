// The hero's body from its cylinder table.
#include "Area/GfGameUtils.h"
#include "Character/GfCylinderSLK.h"
#include "Character/Ruk/GfRuk.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfReleaseLog.h"

void GcRuk::InitializeCollisionPhysics(McIdentifier, const char* directory)
{
    const McFixedStringTemplate<5> id = MrAsString(mCharacterID);
    McFixedStringTemplate<64> path;
    if (directory) {
        path = directory;
        McFixedStringTemplate<64> suffix;
        suffix.Format("/slb/%.4s_cylinder.slb", id.c_str());
        path += suffix;
    } else {
        path.Format("Root/Data/characters/%.4s/cylinder.slb", id.c_str());
    }
    McAutoRefPtr<GcCylinderSLK> table;
    {
        McCurrentBlockFileScope archive(MrGetCurBlockFile());
        LoadCharBlockHeader();
        const McCatchMessage status = MrGuard([&] { table = GcCylinderSLK::GetSLKFile(path.c_str()); });
        if (status.mError != _kNoException) {
            __MrDebugMessageRelease("%s: no body for the hero %s", path.c_str(), mName.c_str());
            return;
        }
    }
    McFixedStringTemplate<64> volumes;
    volumes.Format("Root/Data/characters/%.4s", mName.c_str());
    mCollisionMinPt = table->Min();
    mCollisionMaxPt = table->Max();
    mCollisionPhysics = new GcCollisionPhysics(mMoveInterpreter);
    const GtAttackSkeleton skeleton{mMatrixList.get(), mNumMatrices,
                                    [this](McIdentifier bone) { return GetBoneIndex(bone); }};
    mCollisionPhysics->Init(kCharacter, mControllerID, mCollisionMinPt, mCollisionMaxPt, kCreateCylinder,
                            volumes.c_str(), &skeleton);
}

void GcRuk::GetCollisionPts(McPoint3d& min, McPoint3d& max) const
{
    if (&min != &mCollisionMinPt)
        min = mCollisionMinPt;
    if (&max != &mCollisionMaxPt)
        max = mCollisionMaxPt;
}
