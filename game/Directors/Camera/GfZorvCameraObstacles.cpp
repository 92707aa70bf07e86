// The follow eye against the world: kept out of the band just above a water surface (and the
// camera's under-water state tracked), drawn in towards the hero when one of five rays past the
// view's corners and centre meets a wall, and the hero faded while the eye is that close.

#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "render/MfDrawableModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTolerance = 0.00001f;
// An under-water eye looks this far up for the surface above it.
constexpr float kWaterLookUp = 5.0f;
// The nearest obstacle distance before any probe counts.
constexpr float kFarthestProbe = 100.0f;
// An eye drawn in nearer than this to the follow point fades the hero to kFadedOpacity; an
// opacity at or below kRestoreLimit counts as faded.
constexpr float kFadeDistance = 1.0f;
constexpr float kFadedOpacity = 0.1f;
constexpr float kRestoreLimit = 0.11f;
constexpr float kThird = 0.33333334f;
// The corner reach needs both half-angles below a radian: a wider view is probed as this one.
constexpr float kWidestProbedView = 1.4835298f;

McPoint3d AsPoint(const McVector& v)
{
    return {v.mX, v.mY, v.mZ};
}

// The unit direction from 'from' to 'to'; (0, 0, 1) when they (nearly) coincide.
McVector UnitFrom(const McPoint3d& from, const McPoint3d& to)
{
    const McPoint3d d = to - from;
    McVector unit{d.mX, d.mY, d.mZ};
    return unit.Normalize(kTolerance);
}

McVector Turned(McVector v, float a, bool aboutY)
{
    const auto s = float(std::sin(double(a))), c = float(std::cos(double(a)));
    const McMatrix m = aboutY ? McMatrix{c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1}
                              : McMatrix{1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
    MrVectorXMatrix(v, m);
    return v;
}

void SetOpacity(GcRuk& hero, float opacity)
{
    hero.mMdFade = false;
    hero.mFadeSpeed = 0.0f;
    hero.mTrans = opacity;
    if (hero.mpModel)
        hero.mpModel->SetTransparency(hero.mTrans);
}

} // namespace

void GcZorvCamera::KeepEyeOutOfWater(McPoint3d& eye, const McPoint3d& head)
{
    const GcMotionSystem* motion = GcGame::sRuk->mMotionSystem;
    const bool headUnder = motion && motion->IsHeadUnderWater();
    bool underWater = mUnderWater;
    McPoint3d surface;
    if (GcOctreeDirector::CastWaterRay(eye, head, &surface)) {
        // Only a surface's front face counts: the eye is above it, the head below.
        const float above = eye.mY - surface.mY;
        if (above > 0.0f && above < kWaterClearance) {
            eye.mY = surface.mY - kWaterClearance;
            underWater = true;
        } else if (mUnderWater && headUnder) {
            underWater = false;
        }
    } else if (mUnderWater && headUnder) {
        const McPoint3d up{eye.mX, eye.mY + kWaterLookUp, eye.mZ};
        if (GcOctreeDirector::CastWaterRay(up, eye, &surface) && surface.mY - kWaterClearance < eye.mY)
            eye.mY = surface.mY - kWaterClearance;
    } else {
        underWater = headUnder;
    }
    if (underWater != mUnderWater) {
        GcLightDirector::SetUnderWaterLighting(underWater);
        RestartEyeHistory(eye);
    }
    mUnderWater = underWater;
}

GcZorvCamera::GtProbeResult GcZorvCamera::ProbeObstacles(const McPoint3d& follow, McPoint3d& eye,
                                                         float yaw) const
{
    // The corner rays reach K along directions a half field of view up or down and two thirds
    // of it to either side of the line from the eye to the follow point.
    const McVector towards = UnitFrom(eye, follow);
    const float fov = std::min(mFieldOfView, kWidestProbedView);
    const float a = 0.5f * fov;
    const float b = 2.0f * fov * kThird;
    const auto acosA = float(std::acos(double(a))), acosB = float(std::acos(double(b)));
    const float reach = (1.0f / acosA) / acosB;
    McVector corner[4];
    for (int i = 0; i < 2; ++i) {
        const float tilt = i == 0 ? a : -a;
        corner[2 * i] = Turned(Turned(Turned(Turned(towards, -yaw, true), tilt, false), yaw, true), b, true);
        corner[2 * i + 1] = Turned(corner[2 * i], -2.0f * b, true);
    }
    const McPoint3d ends[5] = {eye + AsPoint(corner[0]) * reach, eye + AsPoint(corner[1]) * reach,
                               eye + AsPoint(corner[2]) * reach, eye + AsPoint(corner[3]) * reach,
                               eye + AsPoint(towards)};

    GtProbeResult result;
    float nearest = kFarthestProbe;
    for (int i = 0; i < 5; ++i) {
        GcOctreeDirector::sCheckBackFace = true;
        const GtRayResult probe = GcOctreeDirector::CastRay(follow, ends[i]);
        if (!probe.mPolys)
            continue;
        // The first probe counts at any distance; the others only nearer.
        const float distance = MrDistanceBetweenPoints(follow, probe.mHit, false);
        if (i == 0 || distance < nearest) {
            nearest = distance;
            result.counted = true;
        }
    }
    if (result.counted) {
        result.pulledIn = nearest * acosB * acosA;
        eye = follow + AsPoint(UnitFrom(follow, eye)) * result.pulledIn;
    }
    return result;
}

void GcZorvCamera::FadeHero(GcRuk& hero, const GtProbeResult& probes)
{
    if (probes.counted && probes.pulledIn < kFadeDistance)
        SetOpacity(hero, kFadedOpacity);
    else if (hero.mTrans <= kRestoreLimit)
        SetOpacity(hero, 1.0f);
}
