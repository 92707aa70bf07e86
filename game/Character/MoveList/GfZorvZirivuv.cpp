/*
 * Keeps a playback clock over loaded animations and turns it into bone matrices. Loading fills the
 * number table and the animation map; activating picks from the map and rewinds; PlayBackAnimation
 * poses, advances and clamps, which is where mDone is raised during playback. The playing flag
 * does not gate that step: time moves on each call with a current animation, so pausing is up to
 * the caller. Frame rate and frame duration serve only the conversions between times and frames.
 */
#include "Character/MoveList/GfZorvZirivuv.h"

#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/MfOSIBinding.h"

#include <algorithm>
#include <cmath>
#include <limits>

GcZorvZirivuv::GcZorvZirivuv(const char* pathPrefix) : mFrameSpeed(float(1.0 / kScreenFrameRate))
{
    if (pathPrefix)
        mFilePath = pathPrefix;
}

GcZorvZirivuv::~GcZorvZirivuv()
{
    // The map still holds its references here, so its animations are cleaned up before the members
    // release them.
    for (auto& entry : mBKDAnimations)
        entry.second->Cleanup();
}

void GcZorvZirivuv::LoadAnimation(McIdentifier, McIdentifier animation)
{
    // The table's size is the next number, and entries made by GetAnimIDFromNumber count too:
    // after asking an empty table for 0, the first load gets 1.
    mAnimTable.insert(McIdentifier(mAnimTable.size()), animation);
    McFixedStringTemplate<64> name;
    name.Format("%s%.4s.bkd", mFilePath.c_str(), MrAsString(animation).c_str());
    McAutoRefPtr<McBKDAnimation> loaded;
    if (MrBlockFileExists(name.c_str())) {
        loaded = McBKDAnimation::Create(name.c_str());
        loaded->Prep();
    } else {
        __MrDebugMessageRelease("Animation file %s not found: the animation poses nothing", name.c_str());
        // The empty animation is stored like a loaded one, so SetCurrentAnimation still finds the
        // identifier.
        loaded = new McBKDAnimation;
    }
    mBKDAnimations.insert(animation, loaded);
}

MtLong GcZorvZirivuv::EnableAnimation(McIdentifier animation, bool enable)
{
    const auto at = std::find(mDisabledAnimations.begin(), mDisabledAnimations.end(), animation);
    if (enable && at != mDisabledAnimations.end())
        mDisabledAnimations.erase(at);
    else if (!enable && at == mDisabledAnimations.end())
        mDisabledAnimations.push_back(animation);
    return 0;
}

bool GcZorvZirivuv::IsAnimationEnabled(McIdentifier animation) const
{
    return std::find(mDisabledAnimations.begin(), mDisabledAnimations.end(), animation) ==
           mDisabledAnimations.end();
}

void GcZorvZirivuv::ActivateAnimation(McIdentifier animation)
{
    if (!SetCurrentAnimation(animation))
        return;
    // mDone keeps the last animation's value until Play or the clamp changes it.
    mCurrentAnimTime = 0.0f;
    mPreviousAnimTime = 0.0f;
}

bool GcZorvZirivuv::SetCurrentAnimation(McIdentifier animation)
{
    const auto found = mBKDAnimations.find(animation);
    if (found == mBKDAnimations.end())
        return false;
    mCurrentAnimation = found->second;
    return true;
}

void GcZorvZirivuv::SwitchAnimation(McIdentifier animation, bool, bool restart)
{
    ActivateAnimation(animation);
    if (mPlaying || restart)
        Play();
}

void GcZorvZirivuv::Play()
{
    if (!mCurrentAnimation)
        return;
    // Strict, so a player clamped at its end starts again: at length 2.0 and time 2.0 mDone drops,
    // and the next forward step raises it again.
    if (Length() < mCurrentAnimTime) {
        mDone = true;
    } else {
        mDone = false;
        mPlaying = true;
    }
}

void GcZorvZirivuv::Stop()
{
    mPlaying = false;
    mCurrentAnimTime = 0.0f;
    mPreviousAnimTime = 0.0f;
}

void GcZorvZirivuv::StartAtTime(double seconds)
{
    // Tested after narrowing, since a finite double such as 1e300 has no finite float.
    if (!std::isfinite(float(seconds)))
        return;
    mCurrentAnimTime = float(seconds);
    mPreviousAnimTime = float(seconds);
}

void GcZorvZirivuv::StartAtFrame(MtULong frame)
{
    StartAtTime(float(frame) * mFrameSpeed);
}

MtULong GcZorvZirivuv::GetFrame() const
{
    const float frames = mCurrentAnimTime / mFrameSpeed;
    // The negated test also catches NaN, which has no defined integer conversion; the next test
    // does the same for values from 2^32 up.
    if (!(frames > 0.0f))
        return 0;
    if (frames >= 4294967296.0f)
        return std::numeric_limits<MtULong>::max();
    return MtULong(frames);
}

void GcZorvZirivuv::SetFPS(MtLong fps)
{
    if (fps <= 0)
        return;
    mFPS = fps;
    mFrameSpeed = float(1.0 / fps);
}

void GcZorvZirivuv::SetRate(float rate)
{
    const float fps = float(kScreenFrameRate) * rate;
    // Rate 0.5 gives 60; 0.005 gives 0.6, which would truncate to 0, and is refused along with
    // NaN.
    if (!(fps >= 1.0f && fps < 2147483648.0f))
        return;
    SetFPS(MtLong(fps));
}

float GcZorvZirivuv::GetDuration() const
{
    return mCurrentAnimation ? Length() : 0.0f;
}

MtLong GcZorvZirivuv::GetNumFrames() const
{
    const float frames = float(mFPS) * GetDuration();
    if (frames >= 2147483648.0f)
        return std::numeric_limits<MtLong>::max();
    return MtLong(frames);
}

McIdentifier GcZorvZirivuv::GetAnimIDFromNumber(MtULong number)
{
    return mAnimTable.insert(McIdentifier(number), kNoIdentifier).first->second;
}

void GcZorvZirivuv::PlayBackAnimation(McFastMatrix* matrices, MtULong count, float step)
{
    if (!mCurrentAnimation) {
        for (MtULong i = 0; i < count; ++i)
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    matrices[i].m[r][c] = r == c ? 1.0f : 0.0f;
        return;
    }
    const bool cutScene = GcGame::sCamera && GcGame::sCamera->GetCameraAIMode() == GcZorvCamera::kScriptMode;
    if (!cutScene)
        mCurrentAnimation->Play(matrices, count, mCurrentAnimTime);
    // Taken before the step, so the pair spans this frame's motion: from 1.0 with step 0.02 and
    // scalar 2, outside a cut-scene, the times become 1.0 and 1.04.
    mPreviousAnimTime = mCurrentAnimTime;
    mCurrentAnimTime += cutScene ? step : step * mAnimationScalar;
    Clamp();
    if (cutScene)
        mCurrentAnimation->Play(matrices, count, mCurrentAnimTime);
}

float GcZorvZirivuv::Length() const
{
    // Needs a current animation; callers check for one first.
    return mCurrentAnimation->GetLength();
}

void GcZorvZirivuv::Clamp()
{
    // Landing exactly on the length does not finish; only passing it does.
    if (Length() < mCurrentAnimTime) {
        mDone = true;
        mCurrentAnimTime = Length();
    }
}

namespace {

// The script class "GcZorvZirivuv": the 13 methods scripts call on a player, in this order.
void ScriptStartAtTime(GcZorvZirivuv* player, float seconds)
{
    player->StartAtTime(seconds);
}

MtULong ScriptGetNumAnims(GcZorvZirivuv* player)
{
    return player->GetNumAnims();
}

MtULong ScriptGetAnimIDFromNumber(GcZorvZirivuv* player, MtULong number)
{
    // Scripts get the identifier as its plain number.
    return player->GetAnimIDFromNumber(number).mIdentifier;
}

// Its constructor runs during static initialisation, so the methods are registered without an
// explicit call.
const struct McZirivuvScriptClass {
    McZirivuvScriptClass()
    {
        using Z = GcZorvZirivuv;
        McOSISystem& system = GetGlobalOSISystem();
        const char* const name = "GcZorvZirivuv";
        MrOSIRegisterMethod<&Z::Play>(system, name, "Play");
        MrOSIRegisterMethod<&Z::Stop>(system, name, "Stop");
        MrOSIRegisterMethod<&Z::Pause>(system, name, "Pause");
        MrOSIRegisterMethod<&ScriptStartAtTime>(system, name, "StartAtTime");
        MrOSIRegisterMethod<&Z::StartAtFrame>(system, name, "StartAtFrame");
        MrOSIRegisterMethod<&Z::GetTime>(system, name, "GetTime");
        MrOSIRegisterMethod<&Z::GetFrame>(system, name, "GetFrame");
        MrOSIRegisterMethod<&Z::SetFPS>(system, name, "SetFPS");
        MrOSIRegisterMethod<&Z::GetDuration>(system, name, "GetDuration");
        MrOSIRegisterMethod<&Z::GetNumFrames>(system, name, "GetNumFrames");
        MrOSIRegisterMethod<&Z::SetRate>(system, name, "SetRate");
        MrOSIRegisterMethod<&ScriptGetNumAnims>(system, name, "GetNumAnims");
        MrOSIRegisterMethod<&ScriptGetAnimIDFromNumber>(system, name, "GetAnimIDFromNumber");
    }
} theZirivuvScriptClass;

} // namespace
