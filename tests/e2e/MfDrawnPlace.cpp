/*
 * Works out where things of the running game appear on the screen, as fractions of its width and
 * height from the top left corner. The reticle and the boss's heart are each reduced to a world
 * point, which then goes through the current camera's matrices. An empty result means there is no
 * place to give.
 */
#include "tests/e2e/MfDrawnPlace.h"

#include "Area/GfGame.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfNoLightDirector.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfSprite.h"

namespace {

// The heart glows this far before the boss's chest bone (tools/sample/MfSampleBoss.cpp).
constexpr float kHeartBeforeChest = 1.05f;

} // namespace

std::optional<MtDrawnPlace> MrDrawnPlace(const McPoint3d& point)
{
    const GcZorvCamera* camera = GcGame::sCamera;
    if (!camera)
        return std::nullopt;
    // Row vectors, as the device takes them: the point times the view, then the projection.
    const McMatrix& view = *camera->GetViewMatrix();
    const McMatrix& projection = camera->mProjection;
    // The fourth coordinate of 1 lets the matrix's translation row take effect.
    const float world[4] = {point.mX, point.mY, point.mZ, 1.0f};
    float seen[4] = {}, clip[4] = {};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            seen[j] += world[i] * view[i][j];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            clip[j] += seen[i] * projection[i][j];
    // Such a point is not in front of the camera, and dividing by zero or less would give no true
    // place.
    if (clip[3] <= 0.0f)
        return std::nullopt;
    // From -1..1 to 0..1 with y turned downwards: 0.5 and 0.5 after the divide give 0.75 and 0.25.
    // Points outside the view fall outside 0..1.
    return MtDrawnPlace{(clip[0] / clip[3] + 1.0f) * 0.5f, (1.0f - clip[1] / clip[3]) * 0.5f};
}

std::optional<MtDrawnPlace> MrDrawnReticle()
{
    McRenderNode* node = GcNoLightDirector::Get(kElementReticleID, kNoIdentifier);
    const auto* half =
        node ? dynamic_cast<GcSprite*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
    return half ? MrDrawnPlace(half->GetPosition()) : std::nullopt;
}

std::optional<MtDrawnPlace> MrDrawnHeart(const GcMudBoss& boss)
{
    McPoint3d chest;
    if (!boss.GetBonePosition(McIdentifier(MrHashString(McFixedStringTemplate<15>("Dummy13"))), &chest))
        return std::nullopt;
    const McVector ahead = boss.mMoveInterpreter->GetForwardVector();
    return MrDrawnPlace(chest + McPoint3d(ahead.mX, ahead.mY, ahead.mZ) * kHeartBeforeChest);
}
