/*
 * Releases each shared COM object once and nulls its pointer, so Clear can run again, on a reload
 * or from the destructor, without a second Release.
 */
#include "render/MfDrawableModelData.h"

namespace {
template <class T> void ReleaseAndClear(T*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}
} // namespace

void McDrawableModelData::Clear()
{
    mMaterials.clear();
    ReleaseAndClear(mpSkinMesh);
    ReleaseAndClear(mpMesh);
    ReleaseAndClear(mpBoneNames);
    ReleaseAndClear(mpMaterialBuffer);
    ReleaseAndClear(mpAdjacencyBuffer);
    ReleaseAndClear(mpBoneTransformsBuffer);
    mNumMaterials = 0;
    mAttrTable.clear();
}
