// The lens flare of the main model of the area "bech": two suns at fixed points of the world,
// each with a chain of four camera-facing sprites on the line from the camera's target to the
// sun. A sun's flare is shown whole while the sun is in the field of view, unoccluded, between
// the frustum's corner heights and near enough, and hidden otherwise or under water.
#include "Area/GfArea.h"

#include "Area/GfGame.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "overlay/Hud/GfSprite.h"

#include <algorithm>
#include <cmath>

bool GcArea::sFlareVisible[2] = {false, false};

namespace {

constexpr McIdentifier kFlareArea{MrFourCC("bech")};
constexpr McIdentifier kMainArea{MrFourCC("main")};

constexpr int kSuns = 2;
constexpr int kElements = 4;

const McPoint3d kSunPositions[kSuns] = {{-3143.426f, 203.105f, 3519.86f}, {-2902.985f, 17.047f, 3912.671f}};
constexpr const char* kFlareTextures[kElements] = {
    "Root/Data/Art/particles/Lensflare12.tga", "Root/Data/Art/particles/Lensflare07.tga",
    "Root/Data/Art/particles/Lensflare03.tga", "Root/Data/Art/particles/Lensflare02.tga"};
constexpr float kFlareDistances[kElements] = {0.0001f, 0.0005f, 0.001f, 0.01f};
constexpr float kFlareSizes[kElements] = {3.0f, 3.0f, 3.0f, 20.0f};
// One table serves registering, finding, showing, hiding and removing; the first sprite of
// sun 0 is registered as "f000".
constexpr McIdentifier kFlareIDs[kSuns][kElements] = {
    {McIdentifier(MrFourCC("f000")), McIdentifier(MrFourCC("l001")), McIdentifier(MrFourCC("l002")),
     McIdentifier(MrFourCC("l003"))},
    {McIdentifier(MrFourCC("l100")), McIdentifier(MrFourCC("l101")), McIdentifier(MrFourCC("l102")),
     McIdentifier(MrFourCC("l103"))}};

constexpr float kFlatLength = 0.00001f;
constexpr double kDegrees = 57.29578;
constexpr float kMaxSunDistance = 3700.0f;

McPoint3d Horizontal(float x, float z)
{
    const float length = std::sqrt(x * x + z * z);
    return length > kFlatLength ? McPoint3d(x / length, 0.0f, z / length) : McPoint3d(0.0f, 0.0f, 1.0f);
}

void HideSun(int sun)
{
    if (!GcArea::sFlareVisible[sun])
        return;
    for (const McIdentifier id : kFlareIDs[sun])
        GcNoLightDirector::Hide(id, kNoIdentifier);
    GcArea::sFlareVisible[sun] = false;
}

} // namespace

bool GcArea::HasFlare() const
{
    return mOwnerAreaID == kFlareArea && mAreaID == kMainArea;
}

void GcArea::CreateFlare()
{
    // The textures come from the art archive or the disk, never from the area's archives.
    const McCurrentBlockFileScope none(nullptr);
    McAutoRefPtr<GcSprite> sprites[kSuns][kElements];
    for (int sun = 0; sun < kSuns; ++sun)
        for (int element = 0; element < kElements; ++element)
            sprites[sun][element] = new GcSprite(1.0f, 1.0f, 0.0f, 0.0f, 0.0f,
                                                 McFixedStringTemplate<255>(kFlareTextures[element]));
    for (auto& sun : sprites) {
        for (auto& sprite : sun)
            sprite->SetMiddle(0.0f, 0.0f, 0.0f);
        for (auto& sprite : sun)
            sprite->EnableAlphaChannel(true);
    }
    for (int sun = 0; sun < kSuns; ++sun)
        for (int element = 0; element < kElements; ++element)
            GcNoLightDirector::AddSprite(*sprites[sun][element], kFlareIDs[sun][element], mOwnerAreaID);
}

void GcArea::RemoveFlare()
{
    for (const auto& sun : kFlareIDs)
        for (const McIdentifier id : sun)
            GcNoLightDirector::Remove(id, kNoIdentifier);
}

void GcArea::SunFlare()
{
    const GcZorvCamera* camera = GcGame::sCamera;
    if (!camera)
        return;
    const McPoint3d eye = camera->mCameraPosition;
    const McPoint3d target = camera->mTargetPosition;
    const McVector look = camera->GetLookAtVector();
    const McPoint3d view = Horizontal(look.mX, look.mZ);
    for (int sun = 0; sun < kSuns; ++sun) {
        const McPoint3d& position = kSunPositions[sun];
        const McPoint3d toSun = position - eye;
        const McPoint3d fromTarget = position - target;
        const McPoint3d direction = Horizontal(toSun.mX, toSun.mZ);
        if (gUseCaustics) {
            HideSun(sun);
            continue;
        }
        // Rounding can take the cosine of two unit vectors a hair past 1.
        const float cosine =
            std::clamp(view.mX * direction.mX + view.mY * direction.mY + view.mZ * direction.mZ, -1.0f, 1.0f);
        const double half = kDegrees * double(camera->mFieldOfView) * 0.5;
        const double angle = kDegrees * std::acos(double(cosine));
        if (!(angle < half)) {
            HideSun(sun);
            continue;
        }
        const McAutoRefPtr<GcPolyList> occluders = GcOctreeDirector::CastRay(eye, position).mPolys;
        const float distance = std::sqrt(toSun.mX * toSun.mX + toSun.mY * toSun.mY + toSun.mZ * toSun.mZ);
        const bool visible = !occluders && position.mY < camera->mFrustum.GetCorner(4).mY &&
                             position.mY > camera->mFrustum.GetCorner(0).mY && distance < kMaxSunDistance;
        if (!visible) {
            HideSun(sun);
            continue;
        }
        for (int element = 0; element < kElements; ++element) {
            const McIdentifier id = kFlareIDs[sun][element];
            McRenderNode* node = GcNoLightDirector::Get(id, kNoIdentifier);
            auto* sprite =
                node ? dynamic_cast<GcSprite*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
            if (!sprite)
                continue;
            const McPoint3d at = target + fromTarget * kFlareDistances[element];
            sprite->SetPosition(kFlareSizes[element], kFlareSizes[element], at.mX, at.mY, at.mZ);
            if (!sFlareVisible[sun])
                GcNoLightDirector::Show(id, kNoIdentifier);
        }
        sFlareVisible[sun] = true;
    }
}
