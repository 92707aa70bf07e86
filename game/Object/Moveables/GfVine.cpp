/*
 * Poses an animated strand, decides whether a hand catches it, and gives the holder a grip matrix
 * and a launch velocity. PreProcess leads each frame: it moves the hand up, notes the grip on the
 * old pose, steers the player and then builds the new pose. GetHoldMatrix and GetSwingMotion are
 * therefore meant to be read after it. CollisionWith begins a hold and Release ends it; the
 * matrices, in the mesh's bone order and world space, are what catching, holding, tethering and
 * drawing share.
 */
#include "Object/Moveables/GfVine.h"

#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Area/GfTweak.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfPoint2d.h"
#include "foundation/MfRandom.h"
#include "platform/d3d/MfD3DMath.h"
#include "render/MfFastColor.h"
#include "render/MfGraphicsDriver.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kBlockArchive = "Root/Data/Characters/Vine.blk";
constexpr const char* kModel = "Root/Data/characters/vine/Xs/vine";
constexpr const char* kAnimations = "Root/Data/characters/vine/Anims/";
// The hand moves one bone up after this long; the single-precision 0.4 widened.
constexpr double kSlideInterval = double(0.4f);
constexpr float kGrabRadius = 1.75f;
constexpr float kGrabHeight = 12.0f;
constexpr float kTetherRadius = 2.0f;
constexpr float kLaunchSpeed = 40.0f;
constexpr float kRootTurn = -1.5707964f;

MtULong BoneHash(const char* name)
{
    return MrHashString(_McBaseString(name));
}

McPoint3d TranslationOf(const McFastMatrix& m)
{
    return {m._41, m._42, m._43};
}

} // namespace

const std::array<MtULong, 8> GcVine::mNonBipBones = {
    BoneHash("root"),    BoneHash("Dummy01"), BoneHash("Dummy02"), BoneHash("Dummy03"),
    BoneHash("Dummy04"), BoneHash("Dummy05"), BoneHash("Dummy06"), BoneHash("Dummy07"),
};

GcVine::GcVine(const char* name, McIdentifier id, bool tethered, bool swinging, float swingRate)
    : McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kEnabled | kVisible), mName(name),
      mTethered(tethered), mSwinging(swinging), mSwingRate(swingRate), mNeedsTether(tethered)
{
    // The current block archive is global state. It is saved here because LoadVineBlockHeader
    // replaces it for the model and animation loads and does not put it back.
    McBlockFile* before = MrGetCurBlockFile();
    LoadVineBlockHeader();
    // Must come before InitializeAnimations, which loads the swing under this identifier.
    mID = id;
    InitializeModel();
    InitializeAnimations();
    SetTweakable();
    MrSetCurBlockFile(before);
}

GcVine::~GcVine()
{
    // The registry was given the addresses of these members, so each one must be withdrawn before
    // the vine's memory goes.
    GcTweak::Unregister(&mPosition.mX);
    GcTweak::Unregister(&mPosition.mY);
    GcTweak::Unregister(&mPosition.mZ);
    GcTweak::Unregister(&mEulerAngles.mY);
}

void GcVine::LoadVineBlockHeader()
{
    if (!mBlockFile.IsHeaderLoaded())
        mBlockFile.LoadHeader(kBlockArchive);
    MrSetCurBlockFile(&mBlockFile);
}

void GcVine::InitializeModel()
{
    mMatrixList.clear();
    mBoneMap.clear();
    mpModel = McDrawableModel::Create(kModel);
    // Leaving here keeps the matrix list empty, which makes CanAnimate false and turns catching
    // and drawing off.
    if (!mpModel)
        return;
    mpModel->Optimize(McGraphicsDriver::mpContext);
    MtULong bones = 0;
    if (const McAutoRefPtr<McModelHierarchy> hierarchy = mpModel->GetModelHierarchy()) {
        mBoneMap.assign(mNonBipBones.size(), kNoBone);
        for (size_t i = 0; i < mNonBipBones.size(); ++i)
            for (MtULong j = 0; j < mpModel->GetNumDXBones(); ++j) {
                const char* boneName = mpModel->GetBoneName(j);
                std::string underscored = boneName ? boneName : "";
                for (char& c : underscored)
                    if (c == ' ')
                        c = '_';
                if (BoneHash(underscored.c_str()) == mNonBipBones[i]) {
                    mBoneMap[i] = j;
                    break;
                }
            }
        bones = hierarchy->GetNumBones();
    }
    mpModel->SetEmissive(McFastColor(MtUInt8(0), MtUInt8(255), MtUInt8(0), MtUInt8(255)));
    // Identity until the first pose, so an early draw shows no garbage.
    mMatrixList.assign(bones, McFastMatrix::Identity());
}

void GcVine::InitializeAnimations()
{
    mZirivuv = new GcZorvZirivuv(kAnimations);
    mZirivuv->LoadAnimation(mID, kVineSwing);
    McFixedStringTemplate<64> path;
    // The precision keeps four characters of the identifier, so the path ends in "Anims/vi04", 36
    // characters in a buffer of 64.
    path.Format("%s%.4s", kAnimations, MrAsString(kVineSwing).c_str());
    mAnimHierarchy = McModelHierarchy::Create(path.c_str());
    mZirivuv->SwitchAnimation(kVineSwing, false, true);
    if (mTethered) {
        mZirivuv->StartAtTime(kVineTetheredTime1);
        mZirivuv->Pause();
    } else if (mSwinging) {
        const MtLong r = MrRandom(McIdentifier(0));
        // Maps a signed 32-bit number to a start between 0 and 4 seconds, so swinging vines need
        // not move in step: -536870912 gives 1.0. Taking the absolute value as a double also
        // handles the lowest integer, which has no positive counterpart.
        mZirivuv->StartAtTime(std::fabs(double(r) * 4.0 / 2147483648.0));
    } else {
        mZirivuv->StartAtTime(kVineHangTime1);
        mZirivuv->Pause();
    }
    mCurrentAnimation = kVineSwing;
    mSwapHierarchy = true;
}

void GcVine::SetTweakable()
{
    const char* const labels[] = {"%s X", "%s Y", "%s Z", "%s Rotation"};
    float* const values[] = {&mPosition.mX, &mPosition.mY, &mPosition.mZ, &mEulerAngles.mY};
    for (int i = 0; i < 4; ++i) {
        McFixedStringTemplate<32> label;
        label.Format(labels[i], mName.c_str());
        GcTweak::RegisterFloat(label, values[i], false);
    }
}

bool GcVine::CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit)
{
    return mTethered && mCollisionSystem && mCollisionSystem->CastRay(from, to, hit);
}

void GcVine::InitTethered()
{
    if (!mTethered || !CanAnimate())
        return;
    // The matrices are identity until the first pose, so this must follow Animate or the sphere
    // would sit at the origin. The sphere is not moved afterwards; the vine needs its final
    // position before its first PreProcess.
    mTetherPosition = TranslationOf(mMatrixList[kHoldBoneIndex]);
    mCollisionSystem = new GcCollisionSphereSystem(mID, kVine);
    mCollisionSystem->Init(kTetherRadius, mTetherPosition);
    mNeedsTether = false;
    mpModel->SetEmissive(McFastColor(MtUInt8(0), MtUInt8(0), MtUInt8(255), MtUInt8(255)));
}

bool GcVine::PreProcess(double time, double step)
{
    // An uncaught vine's kNoBone is above the hold bone and skips this. A catch at bone 3 reaches
    // bone 5 after two intervals, about 0.8 s; time beyond an interval is dropped, so the hand
    // climbs at most one bone per frame.
    if (mHoldBone < kHoldBoneIndex) {
        mClimbTime += step;
        if (mClimbTime >= kSlideInterval) {
            ++mHoldBone;
            mClimbTime = 0.0;
        }
    }
    // The pointer needs no test: a hold begins only after CanAnimate has passed and a bone is
    // chosen. The slide has already advanced and the pose has not, so GetSwingMotion later
    // measures the strand's movement without the hand's climb.
    if (mHeld)
        mHoldPosition = TranslationOf(*GetHoldMatrix());
    if (mZirivuv->mDone) {
        mZirivuv->SwitchAnimation(mCurrentAnimation, false, false);
    } else if (!mHeld && !mSwinging && mZirivuv->IsPlaying()) {
        const double t = mZirivuv->GetTime();
        // A released vine plays on until it crosses a rest time, then is set exactly on it. A last
        // time of 0.97 and a current one of 1.02 stop it at 1.0; comparing both frames catches the
        // crossing at any step size.
        if (mLastAnimTime < kVineHangTime1 && t >= kVineHangTime1) {
            mZirivuv->StartAtTime(kVineHangTime1);
            mZirivuv->Pause();
        } else if (mLastAnimTime < kVineHangTime2 && t >= kVineHangTime2) {
            mZirivuv->StartAtTime(kVineHangTime2);
            mZirivuv->Pause();
        }
    }
    if (mZirivuv->IsPlaying())
        mLastAnimTime = mZirivuv->GetTime();
    Animate(time, step);
    if (mNeedsTether)
        InitTethered();
    return true;
}

void GcVine::Animate(double time, double step)
{
    mCurrentTime = time;
    if (!mpModel)
        return;
    if (mSwapHierarchy) {
        mSwapHierarchy = false;
        if (mAnimHierarchy)
            mpModel->SetModelHierarchy(mAnimHierarchy);
    }
    const McAutoRefPtr<McModelHierarchy> hierarchy = mpModel->GetModelHierarchy();
    const MtULong n = hierarchy ? hierarchy->GetNumBones() : 0;
    const MtULong root = hierarchy ? hierarchy->mRootBoneIndex : 0;
    // The pose needs as many matrices as the hierarchy has bones, and a root among them.
    if (n == 0 || n > mMatrixList.size() || root >= n)
        return;
    const float advance = mZirivuv->IsPlaying() ? float(double(mSwingRate) * step) : 0.0f;
    mZirivuv->PlayBackAnimation(mMatrixList.data(), n, advance);
    hierarchy->PostConcatinateBoneMatricies(mMatrixList.data());

    // Only the root is turned and placed; the recursion below hands that on to its children, so it
    // has to come last.
    McFastMatrix& rootMatrix = mMatrixList[root];
    rootMatrix.RotateX(kRootTurn);
    rootMatrix.RotateY(mEulerAngles.mY);
    rootMatrix.RotateX(mEulerAngles.mX);
    rootMatrix.RotateZ(mEulerAngles.mZ);
    rootMatrix._41 += mPosition.mX;
    rootMatrix._42 += mPosition.mY;
    rootMatrix._43 += mPosition.mZ;
    hierarchy->RecurseConcatinateParentsToChildren(mMatrixList.data(), root);

    // Into the mesh's bone order; a mesh bone no vine bone names stays identity.
    std::array<McFastMatrix, 8> ordered;
    // A separate array is needed, since reordering in place would overwrite matrices still to be
    // read. If entry 2 of the map is 4, pose matrix 2 lands in slot 4; kNoBone fails the range
    // test and is skipped.
    ordered.fill(McFastMatrix::Identity());
    const MtULong count = std::min<MtULong>(n, MtULong(ordered.size()));
    for (MtULong i = 0; i < count && i < mBoneMap.size(); ++i)
        if (mBoneMap[i] < count)
            ordered[mBoneMap[i]] = mMatrixList[i];
    std::copy(ordered.begin(), ordered.begin() + count, mMatrixList.begin());
}

int GcVine::Render()
{
    if (CanAnimate()) {
        const McAutoRefPtr<McModelHierarchy> hierarchy = mpModel->GetModelHierarchy();
        const MtULong bones = std::min<MtULong>(hierarchy->GetNumBones(), MtULong(mMatrixList.size()));
        mpModel->Draw(McGraphicsDriver::mpContext, mMatrixList.data(), bones, float(mCurrentTime), 0);
    }
    return -1;
}

float GcVine::CollisionWith(const McPoint3d& point, const McVector&)
{
    if (mTethered || mHeld || !CanAnimate())
        return 0.0f;
    // A resting vine that was let go cannot be caught again until it has come to rest.
    if (!mSwinging && mZirivuv->IsPlaying())
        return 0.0f;
    // The test volume is an upright cylinder at the vine's position, 12 high and 1.75 in radius,
    // whatever the pose of the strand.
    if (!(mGrabMin.mY <= point.mY && point.mY <= mGrabMax.mY))
        return 0.0f;
    if (MrDistanceBetweenPoints(McPoint2d(point.mX, point.mZ), McPoint2d(mPosition.mX, mPosition.mZ)) >
        kGrabRadius)
        return 0.0f;

    const float heroYaw = GcGame::sRuk && GcGame::sRuk->mMoveInterpreter
                              ? GcGame::sRuk->mMoveInterpreter->mEulerAngles.mY
                              : 0.0f;
    // The vine faces a quarter turn behind the hero, matching the offset returned: a hero yaw of 0
    // turns it to -90 degrees.
    SetOrientation(heroYaw * 57.2958f - 90.0f);
    mZirivuv->StartAtTime(kVineHangTime1);
    float best = 500.0f;
    MtULong bone = 0;
    // Bones above the hold bone are not considered, so the hand starts at or below it. The
    // positions are those of the last pose, before the turn just set.
    for (MtULong i = 0; i <= kHoldBoneIndex; ++i) {
        const float distance = MrDistanceBetweenPoints(TranslationOf(mMatrixList[i]), point, false);
        if (distance < best) {
            best = distance;
            bone = i;
        }
    }
    mHoldBone = bone;
    if (mHoldBone < kHoldBoneIndex)
        mClimbTime = 0.0;
    if (!mSwinging)
        mZirivuv->Play();
    mHeld = true;
    return kCaught;
}

McFastMatrix* GcVine::GetHoldMatrix()
{
    if (mHoldBone == kNoBone || !CanAnimate())
        return nullptr;
    if (mHoldBone < kHoldBoneIndex) {
        // The weight of the lower bone falls from 1 to 0 over the interval: after 0.1 s the matrix
        // is 0.75 of this bone and 0.25 of the next. The result lives in a member that the next
        // call overwrites.
        mHoldBlend = float(1.0 - mClimbTime / kSlideInterval);
        const McFastMatrix& a = mMatrixList[mHoldBone];
        const McFastMatrix& b = mMatrixList[mHoldBone + 1];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                mHoldMatrix.m[r][c] = mHoldBlend * a.m[r][c] + (1.0f - mHoldBlend) * b.m[r][c];
        return &mHoldMatrix;
    }
    return &mMatrixList[mHoldBone];
}

void GcVine::GetSwingMotion(McVector& motion)
{
    const McFastMatrix* hold = GetHoldMatrix();
    const McPoint3d now = hold ? TranslationOf(*hold) : mHoldPosition;
    motion = {now.mX - mHoldPosition.mX, now.mY - mHoldPosition.mY, now.mZ - mHoldPosition.mZ};
    // Only the direction of the movement counts: (0.3, 0, 0.4) becomes (0.6, 0, 0.8) and leaves as
    // (24, 0, 32).
    motion.Normalize(0.00001f);
    motion = motion * kLaunchSpeed;
}

void GcVine::SetOrientation(float degrees)
{
    GrLimitAngle(&degrees);
    mEulerAngles.mY = degrees * 0.0174533f;
}

void GcVine::SetPosition(const McPoint3d& position)
{
    // The grab limits are copies and have to change with the position; a height of 20 gives a
    // reach from 20 to 32.
    mPosition = mGrabMin = mGrabMax = position;
    mGrabMax.mY += kGrabHeight;
}
