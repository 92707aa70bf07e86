// The conversation camera (mode 14): each frame it frames the hero and the conversation
// partner afresh from where they stand, by the shot bits of mConversationMode, with the eye
// drawn in before a surface that would hide its look point.

#include "Area/GfArea.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfOctreeDirector.h"

#include <cmath>

namespace {

constexpr McIdentifier kHeroID{MrFourCC("cnt1")};
// The partner that is an area of its own, placed where the area stands.
constexpr McIdentifier kRockID{MrFourCC("rck1")};
constexpr float kHalfPi = 1.5707964f;
constexpr float kSevenQuarterPi = 5.4977875f;
constexpr float kTopTilt = 0.0872665f;
constexpr float kPi = 3.1415927f;
// How far short of a surface in its way an eye is drawn in.
constexpr float kEyeClearance = 0.5f;

McPoint3d Add(const McPoint3d& p, const McVector& v, float scale)
{
    return {p.mX + v.mX * scale, p.mY + v.mY * scale, p.mZ + v.mZ * scale};
}

// (x, y, z) to (x cos a + z sin a, y, -x sin a + z cos a).
McVector TurnAboutY(const McVector& v, float a)
{
    const float c = float(std::cos(double(a))), s = float(std::sin(double(a)));
    McVector turned = v;
    MrVectorXMatrix(turned, McMatrix{c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1});
    return turned;
}

// (x, y, z) to (x, y cos a - z sin a, y sin a + z cos a).
McVector TurnAboutX(const McVector& v, float a)
{
    const float c = float(std::cos(double(a))), s = float(std::sin(double(a)));
    McVector turned = v;
    MrVectorXMatrix(turned, McMatrix{1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1});
    return turned;
}

GcCharacter* CharacterOf(McIdentifier id)
{
    return dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
}

// Where the partner stands: "rck1" only as an area; any other partner as a character, else as
// a moveable object (hives included) or an area. False when no director holds it as such.
bool PartnerPosition(McIdentifier id, McPoint3d* at)
{
    MxReferenceCountable* object = id == kRockID ? nullptr : GcModelDirector::Get(id);
    if (const auto* character = dynamic_cast<const GcCharacter*>(object)) {
        if (!character->mMoveInterpreter)
            return false;
        *at = character->mMoveInterpreter->mPosition;
        return true;
    }
    object = GcAreaDirector::Get(id);
    if (const auto* area = dynamic_cast<const GcArea*>(object)) {
        *at = area->GetPosition();
        return true;
    }
    const auto* moveable = id == kRockID ? nullptr : dynamic_cast<const GcMoveableObj*>(object);
    if (!moveable || !moveable->mMoveInterpreter)
        return false;
    *at = moveable->mMoveInterpreter->mPosition;
    return true;
}

// The side turn of a side shot.
float SideTurn(MtUInt16 flags)
{
    const bool left = flags & GcZorvCamera::kConvLeft;
    if (!left && !(flags & GcZorvCamera::kConvRight))
        return 0.0f;
    float turn = (flags & GcZorvCamera::kConvBoth)  ? kHalfPi
                 : (flags & GcZorvCamera::kConvRuk) ? kSevenQuarterPi
                                                    : -kSevenQuarterPi;
    return left ? -turn : turn;
}

// The shots put the eye where the speakers' places say, also inside a solid or behind a wall,
// which the side test cannot see from there: such an eye is drawn in toward the point it looks
// at, to a little short of the first surface between them.
McPoint3d ClearEye(const McPoint3d& look, const McPoint3d& eye)
{
    const GtRayResult wall = GcOctreeDirector::CastRay(look, eye);
    if (!wall.mPolys)
        return eye;
    const McVector back{look.mX - wall.mHit.mX, look.mY - wall.mHit.mY, look.mZ - wall.mHit.mZ};
    const float room = std::sqrt(MrDotProduct(back, back));
    if (room <= kEyeClearance)
        return eye;
    return Add(wall.mHit, back, kEyeClearance / room);
}

} // namespace

bool GcZorvCamera::ConversationPoints(McPoint3d* hero, McPoint3d* partner) const
{
    const GcCharacter* character = CharacterOf(kHeroID);
    if (!character || !character->mMoveInterpreter || !PartnerPosition(mConversationPartner, partner))
        return false;
    *hero = character->mMoveInterpreter->mPosition;
    hero->mY += mConvHeroHeight;
    partner->mY += mConvPartnerHeight;
    return true;
}

bool GcZorvCamera::ProcessConversation()
{
    GcCharacter* hero = CharacterOf(kHeroID);
    McPoint3d heroPoint, partnerPoint;
    if (!ConversationPoints(&heroPoint, &partnerPoint))
        return false;
    const MtUInt16 flags = mConversationMode;
    const McVector facing = hero->mMoveInterpreter->GetForwardVector();
    const McVector toPartner{partnerPoint.mX - heroPoint.mX, partnerPoint.mY - heroPoint.mY,
                             partnerPoint.mZ - heroPoint.mZ};

    if (flags & kConvShldr) {
        McPoint3d heroEnd = Add(heroPoint, facing, -mConvHeroDistance);
        McPoint3d partnerEnd = Add(partnerPoint, facing, mConvPartnerDistance);
        const McVector side{-facing.mZ, facing.mY, facing.mX};
        const float sign = (flags & kConvRuk) ? -1.0f : 1.0f;
        if (flags & kConvLeft) {
            heroEnd = Add(heroEnd, side, -sign * mConvHeroSide);
            partnerEnd = Add(partnerEnd, side, sign * mConvPartnerSide);
        } else if (flags & kConvRight) {
            heroEnd = Add(heroEnd, side, sign * mConvHeroSide);
            partnerEnd = Add(partnerEnd, side, -sign * mConvPartnerSide);
        }
        const bool atPartner = flags & kConvChar;
        const McPoint3d& target = atPartner ? partnerEnd : heroEnd;
        SetTargetPosition(target);
        SetCameraPosition(ClearEye(target, atPartner ? heroEnd : partnerEnd));
        return true;
    }

    const McPoint3d look = (flags & kConvChar)  ? partnerPoint
                           : (flags & kConvRuk) ? heroPoint
                                                : Add(partnerPoint, toPartner, -0.5f);
    SetTargetPosition(look);
    const McVector back = toPartner * -1.0f;
    McVector direction = toPartner;
    if (flags & kConvSide) {
        direction = TurnAboutY((flags & kConvRuk) ? back : toPartner, SideTurn(flags));
    } else if (flags & kConvHead) {
        direction = (flags & kConvChar) ? toPartner : (flags & kConvRuk) ? back : toPartner;
    } else if (flags & kConvTop) {
        const float heading = TopShotBearing(heroPoint.mX - partnerPoint.mX, heroPoint.mZ - partnerPoint.mZ);
        const float turn = (flags & kConvRight) ? heading + kHalfPi : heading - kHalfPi;
        direction = TurnAboutY(TurnAboutX({0.0f, -1.0f, 0.0f}, kTopTilt), turn);
    }
    McVector unit = direction * -1.0f;
    unit.Normalize(0.00001f);
    SetCameraPosition(ClearEye(look, Add(look, unit, mConversationDistance)));
    return true;
}

float GcZorvCamera::TopShotBearing(float dx, float dz)
{
    float heading = float(std::atan(double(dx) / double(dz)));
    if (dz < 0.0f)
        heading += dx < 0.0f ? -kPi : dx > 0.0f ? kPi : 0.0f;
    return heading;
}
