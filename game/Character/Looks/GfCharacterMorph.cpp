// The character's morph targets and special textures.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Looks/GfMorphLoader.h"
#include "Character/Looks/GfMorphModel.h"
#include "render/MfDrawableModel.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

constexpr MtUInt8 kMorphEndedEvent = 13;

} // namespace

void GcCharacter::InitTargetMorph(const _McBaseString& name)
{
    McFixedStringTemplate<255> path;
    McFixedStringTemplate<255> directory;
    // For mName "abc" and name "face" the table is Root/Data/characters/abc/face_targets.SLB, and
    // the targets are looked up under Root/Data/characters/abc/Xs.
    path.Format("Root/Data/characters/%s/%s_targets.SLB", mName.c_str(), name.c_str());
    directory.Format("Root/Data/characters/%s", mName.c_str());
    // The model is made before the load; when the load fails it stays, without targets, and
    // mHasTargetMorph is not set here.
    mMorphModel = new GcMorphModel(mControllerID);
    if (GcMorphLoader::LoadTable(path.c_str(), _McBaseString(directory.c_str()), name, *mMorphModel))
        mHasTargetMorph = true;
}

void GcCharacter::MorphCharacter(MtULong first, MtULong end, float duration, bool)
{
    // -1 stands for no middle target; MorphCharacterMid passes one.
    if (mMorphModel)
        mMorphModel->Start(first, -1, end, duration);
}

void GcCharacter::MorphCharacterMid(MtULong first, MtULong middle, MtULong end, float duration, bool)
{
    if (mMorphModel)
        mMorphModel->Start(first, MtLong(middle), end, duration);
}

void GcCharacter::SetDisplayMorphModel(MtULong target)
{
    if (!mMorphModel)
        return;
    mMorphModel->SetDisplayModel(MtLong(target));
    // Choosing the target alone is not enough: ProcessMorph and RenderMorphBody do not use the
    // morph model while morphOn is false.
    mMorphModel->SetMorphOn(true);
}

void GcCharacter::AddMorphSpecialTextureDelta(float u, float v)
{
    if (mMorphModel)
        mMorphModel->SetSpecialTextureDelta(u, v);
}

void GcCharacter::AddSpecialTexture(const McFixedStringTemplate<255>& texture, float transparency, float u,
                                    float v)
{
    // The entry starts inactive and keeps the transparency twice, as the current and the original
    // value; SetTextureState restores from the original.
    mCharacterTexture.push_back({texture, false, transparency, transparency});
    if ((u != 0.0f || v != 0.0f) && mpModel)
        mpModel->SetSpecialTexture(texture.c_str(), 1.0f, u, v);
    if (mHasTargetMorph)
        AddMorphSpecialTextureDelta(u, v);
}

void GcCharacter::SetTextureState(bool on)
{
    // The entries write to the one body model, so with several the last entry's transparency
    // remains.
    for (_GtCharacterTexture& entry : mCharacterTexture) {
        entry.active = on;
        if (!mpModel)
            continue;
        if (on) {
            mpModel->SetTransparency(entry.origTrans);
            entry.trans = entry.origTrans;
        } else {
            mpModel->SetTransparency(1.0f);
        }
    }
}

void GcCharacter::ProcessMorph(double dt)
{
    if (!mHasTargetMorph || !mMorphModel || !mMorphModel->morphOn)
        return;
    // Process stands first so that the morph advances even without a virtual machine; its false
    // result raises the event with the character and the end target.
    if (!mMorphModel->Process(0.0, dt) && GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(kMorphEndedEvent), CreateVariant(mCharacterID.mIdentifier),
                          CreateVariant(mMorphModel->endTarget));
}
