// The conversation side test: before a shot word is used, a side view on the current side of
// the camera line, one on the other side and one from above are tried in turn, each with a ray
// from its eye to either speaker; the first clear one becomes the verdict the shot follows.

#include "Directors/Camera/GfZorvCamera.h"
#include "Object/Octree/GfOctreeDirector.h"

#include <cmath>

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr MtUInt16 kSideRight = GcZorvCamera::kConvBoth | GcZorvCamera::kConvSide | GcZorvCamera::kConvRight;
constexpr MtUInt16 kSideLeft = GcZorvCamera::kConvBoth | GcZorvCamera::kConvSide | GcZorvCamera::kConvLeft;
constexpr MtUInt16 kTopView = GcZorvCamera::kConvBoth | GcZorvCamera::kConvTop;

// (x, y, z) to (x cos a + z sin a, y, -x sin a + z cos a).
McVector TurnAboutY(const McVector& v, float a)
{
    const auto s = float(std::sin(double(a))), c = float(std::cos(double(a)));
    McVector turned = v;
    MrVectorXMatrix(turned, McMatrix{c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1});
    return turned;
}

bool Blocked(const McPoint3d& from, const McPoint3d& to)
{
    return GcOctreeDirector::CastRay(from, to).mPolys != nullptr;
}

} // namespace

void GcZorvCamera::CheckConversationSides()
{
    mConversationSides = 0;
    if (mCameraAIMode != kConversationMode || CheckConversation(1))
        return;
    if (CheckConversation(2))
        mConversationSides = (mConversationMode & kConvRight) ? kConvLeft : kConvRight;
    else
        mConversationSides = CheckConversation(3) ? kTopView : kConvHead;
}

bool GcZorvCamera::CheckConversation(MtUInt8 attempt) const
{
    McPoint3d hero, partner;
    if (!ConversationPoints(&hero, &partner))
        return false;
    const bool right = mConversationMode & kConvRight;
    const MtUInt16 candidate = attempt == 3 ? MtUInt16(kTopView | (right ? kConvRight : kConvLeft))
                               : (attempt == 1) == right ? kSideRight
                                                         : kSideLeft;
    const McPoint3d middle = partner + (hero - partner) * 0.5f;
    McVector direction;
    if (candidate & kConvSide) {
        const McVector toPartner{partner.mX - hero.mX, partner.mY - hero.mY, partner.mZ - hero.mZ};
        direction = TurnAboutY(toPartner, (candidate & kConvLeft) ? -kHalfPi : kHalfPi);
    } else {
        // The shot's own steps, so the check tests the eye the shot will take; without a
        // bearing the fallback below takes over.
        const McVector tilted{0.0f, -std::cos(kRotateAngleRad), -std::sin(kRotateAngleRad)};
        const float heading = TopShotBearing(hero.mX - partner.mX, hero.mZ - partner.mZ);
        direction = TurnAboutY(tilted, right ? heading + kHalfPi : heading - kHalfPi);
    }
    McVector away = direction * -1.0f;
    away.Normalize(0.00001f);
    const McPoint3d eye = middle + McPoint3d(away.mX, away.mY, away.mZ) * mConversationDistance;
    if (!GcOctreeDirector::sMain)
        return true;
    return !Blocked(eye, hero) && !Blocked(eye, partner);
}

void GcZorvCamera::SetConversationMode(MtUInt16 word)
{
    mConversationMode = word;
    CheckConversationSides();
    if (mConversationSides & kConvRight) {
        mConversationMode = MtUInt16((mConversationMode & ~kConvLeft) | kConvRight);
    } else if (mConversationSides & kConvLeft) {
        mConversationMode = MtUInt16((mConversationMode & ~kConvRight) | kConvLeft);
    } else if (mConversationSides & kConvTop) {
        constexpr MtUInt16 kAngleAndTarget = kConvRuk | kConvChar | kConvSide | kConvHead | kConvShldr;
        mConversationMode = MtUInt16((mConversationMode & ~kAngleAndTarget) | kConvBoth | kConvTop);
    }
}
