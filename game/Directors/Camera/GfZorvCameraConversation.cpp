// The conversation camera (mode 14): each frame it frames the hero and the conversation
// partner afresh from where they stand, by the shot bits of mConversationMode.

#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"

#include <cmath>

namespace {

constexpr MtUInt16 kConvRight = 0x0001;
constexpr MtUInt16 kConvLeft = 0x0002;
constexpr MtUInt16 kConvSide = 0x0004;
constexpr MtUInt16 kConvHead = 0x0008;
constexpr MtUInt16 kConvShldr = 0x0010;
constexpr MtUInt16 kConvTop = 0x0020;
constexpr MtUInt16 kConvRuk = 0x0040;
constexpr MtUInt16 kConvChar = 0x0080;
constexpr MtUInt16 kConvBoth = 0x0100;

constexpr McIdentifier kHeroID{MrFourCC("cnt1")};
constexpr float kHalfPi = 1.5707964f;
constexpr float kSevenQuarterPi = 5.4977875f;
constexpr float kTopTilt = 0.0872665f;
constexpr float kPi = 3.1415927f;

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

// The side turn of a side shot.
float SideTurn(MtUInt16 flags)
{
    const bool left = flags & kConvLeft;
    if (!left && !(flags & kConvRight))
        return 0.0f;
    float turn = (flags & kConvBoth) ? kHalfPi : (flags & kConvRuk) ? kSevenQuarterPi : -kSevenQuarterPi;
    return left ? -turn : turn;
}

} // namespace

bool GcZorvCamera::ProcessConversation()
{
    GcCharacter* hero = CharacterOf(kHeroID);
    GcCharacter* partner = CharacterOf(mConversationPartner);
    if (!hero || !hero->mMoveInterpreter || !partner || !partner->mMoveInterpreter)
        return false;
    const MtUInt16 flags = mConversationMode;
    McPoint3d heroPoint = hero->mMoveInterpreter->mPosition;
    heroPoint.mY += mConvHeroHeight;
    const McVector facing = hero->mMoveInterpreter->GetForwardVector();
    McPoint3d partnerPoint = partner->mMoveInterpreter->mPosition;
    partnerPoint.mY += mConvPartnerHeight;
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
        SetTargetPosition(atPartner ? partnerEnd : heroEnd);
        SetCameraPosition(atPartner ? heroEnd : partnerEnd);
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
        const float dx = heroPoint.mX - partnerPoint.mX, dz = heroPoint.mZ - partnerPoint.mZ;
        float heading = std::atan(dx / dz);
        if (dz < 0.0f)
            heading += dx < 0.0f ? -kPi : dx > 0.0f ? kPi : 0.0f;
        const float turn = (flags & kConvRight) ? heading + kHalfPi : heading - kHalfPi;
        direction = TurnAboutY(TurnAboutX({0.0f, -1.0f, 0.0f}, kTopTilt), turn);
    }
    McVector unit = direction * -1.0f;
    unit.Normalize(0.00001f);
    SetCameraPosition(Add(look, unit, mConversationDistance));
    return true;
}
