#include "Character/GfCharacter.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacterArchiveScope.h"

#include "Area/Controls/GfAnalogControlTrigger.h"
#include "Area/Controls/GfAnalogControllerAction.h"
#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Character/GfCylinderSLK.h"
#include "Character/Looks/GfMask.h"
#include "Character/Looks/GfMorphModel.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveListControllerAction.h"
#include "Character/MoveList/GfMoveListSplitTrigger.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Collision/GfAttackSpheres.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/Octree/GfPolyList.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfRandom.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfTimer.h"
#include "input/GfControllerProcess.h"
#include "input/MfControlTrigger.h"
#include "input/MfJoyDriver.h"
#include "input/MfThresholdElement.h"
#include "input/MfTriggerManager.h"
#include "input/MfTriggerTree.h"
#include "overlay/Hud/GfSprite.h"
#include "platform/d3d/MfD3DMath.h"
#include "render/MfDrawableModel.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfModelHierarchy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <typeinfo>

namespace {

McContextProvider* Provider(McIdentifier controller)
{
    return McContextManager::GetContextProvider(controller, true);
}

} // namespace

MR_DEFINE_TYPE_INFO(GcCharacter, McRenderNodeGroup)

namespace {

constexpr McIdentifier kAfterimageKind{MrFourCC("msqt")};
// The kinds whose models blink, besides the hero and the speakers; only the first two of them,
// and the hero, wear blinking masks.
constexpr McIdentifier kBlinkingKinds[] = {MrFourCC("1sav"), MrFourCC("vlgr"), MrFourCC("when")};
constexpr std::size_t kMaskBlinkingKinds = 2;
constexpr MtULong kCharacterNodeFlags = McRenderNode::kEnabled | McRenderNode::kVisible;
constexpr MtULong kAfterimages = 5;

// Staggers the blinking by up to nine whole seconds either way of now, on the game's clock: the
// draws time the blink by it.
void BlinkFromRandomPhase(McDrawableModel& model)
{
    const MtLong n = MrRandom(McIdentifier(0));
    model.Blink(true, float(MrGetSeconds(false) - double(n % 10)));
}

McIdentifier Hash(const char* name)
{
    return MrHashString(McFixedStringTemplate<32>(name));
}

std::array<McIdentifier, GcCharacter::kNumBoneSlots> BipedBones()
{
    static const char* const kNamed[] = {
        "Bip01",
        "Bip01_Pelvis",
        "Bip01_Spine",
        "Bip01_Spine1",
        "Bip01_Spine2",
        "Bip01_Spine3",
        "Bip01_R_Thigh",
        "Bip01_L_Thigh",
        "Bip01_R_Calf",
        "Bip01_L_Calf",
        "Bip01_R_Foot",
        "Bip01_L_Foot",
        "Bip01_R_Clavicle",
        "Bip01_L_Clavicle",
        "Bip01_R_UpperArm",
        "Bip01_L_UpperArm",
        "Bip01_R_Forearm",
        "Bip01_L_Forearm",
        "Bip01_R_Hand",
        "Bip01_L_Hand",
        "Bip01_Neck",
        "Bip01_Neck1",
        "Bip01_Head",
        "Bip01_R_Finger0",
        "Bip01_L_Finger0",
        "Bip01_R_Finger1",
        "Bip01_L_Finger1",
        "Bip01_R_Finger2",
        "Bip01_L_Finger2",
        "Bip01_R_Finger3",
        "Bip01_L_Finger3",
        "Bip01_R_Finger4",
        "Bip01_L_Finger4",
        "Bip01_R_Finger01",
        "Bip01_L_Finger01",
        "Bip01_R_Finger11",
        "Bip01_L_Finger11",
        "Bip01_R_Finger21",
        "Bip01_L_Finger21",
        "Bip01_R_Finger31",
        "Bip01_L_Finger31",
        "Bip01_R_Finger41",
        "Bip01_L_Finger41",
        "Bip01_R_Finger02",
        "Bip01_L_Finger02",
        "Bip01_R_Finger12",
        "Bip01_L_Finger12",
        "Bip01_R_Finger22",
        "Bip01_L_Finger22",
        "Bip01_R_Finger32",
        "Bip01_L_Finger32",
        "Bip01_R_Finger42",
        "Bip01_L_Finger42",
        "Bip01_R_Toe0",
        "Bip01_L_Toe0",
        "Bip01_R_Toe1",
        "Bip01_L_Toe1",
        "Bip01_R_Toe2",
        "Bip01_L_Toe2",
        "Bip01_R_Toe01",
        "Bip01_L_Toe01",
        "Bip01_R_Toe11",
        "Bip01_L_Toe11",
        "Bip01_R_Toe21",
        "Bip01_L_Toe21",
        "Bip01_R_Toe3",
        "Bip01_L_Toe3",
        "Bip01_R_Toe31",
        "Bip01_L_Toe31",
        "Bip01_R_Toe4",
        "Bip01_L_Toe4",
        "Bip01_R_Toe41",
        "Bip01_L_Toe41",
    };
    static const char* const kTail[] = {"Bip01_Tail4", "Bip01_Tail3", "Bip01_Tail2", "Bip01_Neck4",
                                        "Bip01_Neck3", "Bip01_Neck2", "Bip01_Tail",  "Bip01_Tail1"};
    static_assert(std::size(kNamed) == 73 && std::size(kTail) == 8);
    std::array<McIdentifier, GcCharacter::kNumBoneSlots> bones;
    MtULong slot = 0;
    for (const char* name : kNamed)
        bones[slot++] = Hash(name);
    for (int n = 0; n <= 18; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "MiscBone%d", n);
        bones[slot++] = Hash(name);
    }
    for (const char* name : kTail)
        bones[slot++] = Hash(name);
    return bones;
}

std::array<McIdentifier, GcCharacter::kNumBoneSlots> PlainBones()
{
    std::array<McIdentifier, GcCharacter::kNumBoneSlots> bones;
    bones[0] = Hash("root");
    for (MtULong n = 1; n < 60; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Dummy%02u", unsigned(n));
        bones[n] = Hash(name);
    }
    return bones; // the rest stay '????'
}

} // namespace

const std::array<McIdentifier, GcCharacter::kNumBoneSlots> GcCharacter::mBones = BipedBones();
const std::array<McIdentifier, GcCharacter::kNumBoneSlots> GcCharacter::mNonBipBones = PlainBones();

GcCharacter::GcCharacter() : McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kCharacterNodeFlags) {}

GcCharacter::GcCharacter(const char* name, McIdentifier characterID, McIdentifier areaID,
                         McIdentifier inputState, McIdentifier controllerID, const char* path)
    : McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kCharacterNodeFlags), mName(name),
      mCharacterID(characterID), mControllerID(controllerID)
{
    const CharacterArchiveScope archives(*this);
    mID = GcEventManager::EventKey(mControllerID, areaID);
    MrGuard(
        [&] {
            Provider(mControllerID)->SetCurrent(kNoIdentifier);
            SetInputState(inputState);
            if (inputState == kNormalInput) {
                MapControllerToKeyFlags(mControllerID);
                mHumanPlayer = true;
            } else {
                if (inputState == kAIInput)
                    InitializeAIController(path);
                mHumanPlayer = false;
            }
            InitializeMoveList(path);
            if (inputState == kAIInput && mAIController)
                mAIController->SetMoveInterpreter(mMoveInterpreter);
            InitializeTargeteer();
            if (inputState == kAIInput && mAIController)
                mAIController->mTargeteer = mTargeteer;
        },
        [&](const McCatchMessage&) {
            // Nothing of a character that was never made may stay registered.
            WithdrawInput();
            return true;
        });
    mMotionSystem = nullptr;
    InitMotionSystem();
    mMoveInterpreter->UpdateForwardVector();
    if (mCharacterID == kAfterimageKind) {
        for (auto& ring : mBlurMatrixList) {
            ring.resize(kAfterimages);
            for (MtULong i = 0; i + 1 < kAfterimages; ++i)
                D3DUtil_SetIdentityMatrix(ring[i].mMatrix);
        }
    }
    const bool blinks = mControllerID == kCont1 ||
                        std::find(std::begin(kBlinkingKinds), std::end(kBlinkingKinds), mCharacterID) !=
                            std::end(kBlinkingKinds) ||
                        (mCharacterID != kNoIdentifier &&
                         std::find(std::begin(sBlinkingSpeakers), std::end(sBlinkingSpeakers),
                                   mCharacterID) != std::end(sBlinkingSpeakers));
    if (blinks && mpModel)
        BlinkFromRandomPhase(*mpModel);
}

GcCharacter::~GcCharacter()
{
    WithdrawInput();
    SetShadowType(NO_SHADOW);
    if (mHeldTarget && mHeldTarget->mHolderObj == this) {
        mHeldTarget->mHolderObj = nullptr;
        mHeldTarget->mHolderMatrix = nullptr;
    }
    if (mHolderObj && mHolderObj->mHeldTarget == this)
        mHolderObj->mHeldTarget = nullptr;
}

void GcCharacter::WithdrawInput()
{
    for (McIdentifier context : {kNormalInput, kAIInput, kNoInput, McIdentifier(0)})
        if (McTriggerTree* tree = McTriggerManager::GetTriggerTree(context, mControllerID, false))
            tree->Clear();
    McTriggerManager::RemoveTriggerMap(mControllerID);
    McContextManager::RemoveContextProvider(mControllerID);
}

void GcCharacter::CleanUp()
{
    // Read without making a provider: one made here would outlive a character that never had one.
    const McContextProvider* provider = McContextManager::GetContextProvider(mControllerID, false);
    if (provider && provider->GetCurrent() == kAIInput && mAIController) {
        mAIController->CleanUp();
        mAIController = nullptr;
    }
    if (mMotionSystem)
        mMotionSystem->CleanUp();
}

void GcCharacter::InitMotionSystem()
{
    mMotionSystem = new GcMotionSystem(mControllerID, PHYSICS_CHARACTER);
}

void GcCharacter::LoadCharBlockHeader()
{
    if (!mBlockFile.IsHeaderLoaded()) {
        McFixedStringTemplate<64> path;
        path.Format("Root/Data/Characters/%.4s.blk", MrAsString(mCharacterID).c_str());
        mBlockFile.LoadHeaderOrLog(path.c_str(), "character", "the character is made without it");
    }
    MrSetCurBlockFile(&mBlockFile);
}

void GcCharacter::InitializeAIController(const char* path)
{
    McCurrentBlockFileScope archive(MrGetCurBlockFile());
    LoadCharBlockHeader();
    McFixedStringTemplate<64> directory;
    if (path) {
        directory = path;
        McFixedStringTemplate<32> suffix;
        suffix.Format("/slb/%.4s_", MrAsString(mCharacterID).c_str());
        directory += suffix;
    } else {
        directory.Format("Root/Data/characters/%.4s/", MrAsString(mCharacterID).c_str());
    }
    mAIController = new GcCharacterAIController(directory.c_str(), mControllerID);
    ClearAIInfo();
}

void GcCharacter::InitializeTargeteer()
{
    mTargeteer = new GcTargeteer;
    mTargeteer->SetPositionPtr(&mMoveInterpreter->mPosition, mMoveInterpreter);
    mTargeteer->SetDirectionPtr(&mMoveInterpreter->mForwardVector, mMoveInterpreter);
    mTargeteer->SetObjectID(mControllerID);
}

void GcCharacter::InitializeMoveList(const char* directory)
{
    mMoveInterpreter = new GcCharacterMoveInterpreter(mControllerID, GcAreaDirector::sCurAreaID);
    McFixedStringTemplate<255> folder;
    if (directory) {
        folder = directory;
        McFixedStringTemplate<32> suffix;
        suffix.Format("/%.4s/", MrAsString(mCharacterID).c_str());
        folder += suffix;
    } else {
        folder.Format("Root/Data/characters/%.4s/", MrAsString(mCharacterID).c_str());
    }
    const McCatchMessage status = MrGuard([&] { mMoveInterpreter->GetMoveData(folder); });
    if (status.mError != _kNoException)
        __MrDebugMessageRelease("%s: no move list for %.4s", mName.c_str(), MrAsString(mCharacterID).c_str());
    InitializeModel(directory);
    if (!mMoveInterpreter->mMoveList)
        return;

    AnimationLoader loader(this);
    mMoveInterpreter->MoveListEnumerateEntries(&loader);
    RegisterSplits splits(this);
    mMoveInterpreter->MoveListEnumerateEntries(&splits);
    mMoveInterpreter->SetFirstEntry();
    mMoveInterpreter->ActivateAnimation(mMoveInterpreter->mCurrentEntry.AnimID());
    PoseFirstFrame();
    mMoveInterpreter->SwitchAnimation(mMoveInterpreter->mCurrentEntry.AnimID(), false, true);
}

void GcCharacter::PoseFirstFrame()
{
    if (!mpModel || mMatrixList.empty() || !mMoveInterpreter->mZirivuv)
        return;
    const McAutoRefPtr<McModelHierarchy> hierarchy = mpModel->GetModelHierarchy();
    if (!hierarchy)
        return;
    McFastMatrix* bones = mMatrixList.data();
    mMoveInterpreter->mZirivuv->PlayBackAnimation(bones, mNumMatrices, 0.0f);
    hierarchy->PostConcatinateBoneMatricies(bones);
    const MtULong root = hierarchy->mRootBoneIndex;
    if (root >= mNumMatrices)
        return;
    McFastMatrix turn;
    D3DUtil_SetRotateXMatrix(turn.mMatrix, -1.5707964f);
    D3DMath_MatrixMultiply(bones[root].mMatrix, bones[root].mMatrix, turn.mMatrix);
    D3DUtil_SetRotateYMatrix(turn.mMatrix, mMoveInterpreter->mEulerAngles.mY);
    D3DMath_MatrixMultiply(bones[root].mMatrix, bones[root].mMatrix, turn.mMatrix);
    bones[root]._41 += mMoveInterpreter->mPosition.mX;
    bones[root]._42 += mMoveInterpreter->mPosition.mY;
    bones[root]._43 += mMoveInterpreter->mPosition.mZ;
    hierarchy->RecurseConcatinateParentsToChildren(bones, root);
}

void GcCharacter::InitializeModel(const char* path)
{
    mMatrixList.clear();
    mShadowMatrixList.clear();
    mMatrixMapTable.clear();
    mNumMatrices = 0;
    const McFixedStringTemplate<5> id = MrAsString(mCharacterID);
    McFixedStringTemplate<64> model;
    McFixedStringTemplate<64> shadow;
    McFixedStringTemplate<64> shadowFile;
    if (path) {
        model = std::strlen(path) > 5 ? path + 5 : "";
        McFixedStringTemplate<32> suffix;
        suffix.Format("/shms/%s.SHM", mName.c_str());
        model += suffix;
    } else {
        model.Format("Root/Data/characters/%.4s/Xs/%s", id.c_str(), mName.c_str());
        shadow.Format("Root/Data/characters/%.4s/Xs/shdw", id.c_str());
        shadowFile.Format("%s.x", shadow.c_str());
    }
    mpModel = McDrawableModel::Create(model.c_str());
    mpShadowModel = !shadowFile.empty() && MrBlockFileExists(shadowFile.c_str())
                        ? McDrawableModel::Create(shadow.c_str())
                        : mpModel;
    if (mpModel) {
        mpModel->Optimize(McGraphicsDriver::mpContext);
        if (const McAutoRefPtr<McModelHierarchy> hierarchy = mpModel->GetModelHierarchy()) {
            const MtULong count = hierarchy->GetNumBones();
            if (count > kMaxBones) {
                __MrDebugMessageRelease("%s: %u bones, more than the %u a character holds", model.c_str(),
                                        unsigned(count), unsigned(kMaxBones));
                MrThrow(kFileBad, kNoQualifier);
            }
            mMatrixMapTable.assign(kNumBoneSlots, 0);
            for (MtULong slot = 0; slot < kNumBoneSlots; ++slot) {
                mMatrixMapTable[slot] = -1;
                for (MtULong bone = 0; bone < mpModel->GetNumDXBones(); ++bone) {
                    char boneName[256] = {};
                    if (const char* text = mpModel->GetBoneName(bone))
                        std::strncpy(boneName, text, sizeof boneName - 1);
                    std::replace(std::begin(boneName), std::end(boneName), ' ', '_');
                    const McIdentifier hash = MrHashString(McFixedStringTemplate<256>(boneName));
                    if (hash == mBones[slot] || hash == mNonBipBones[slot]) {
                        mBipModel = mBipModel || hash == mBones[slot];
                        mMatrixMapTable[slot] = MtLong(bone);
                        break;
                    }
                }
            }
            mNumMatrices = count;
        }
    }
    if (mNumMatrices)
        mMatrixList.resize(mNumMatrices);
    if (mCharacterID == kAfterimageKind && mpModel)
        AddPart("msqt/Xs/mwng", MrFourCC("mwng"));
    mLastEulerRotY = 1000.0f;
    mLastRoll = 0.0f;
    InitTargetMorph(_McBaseString(mName.c_str()));
}

void GcCharacter::AddPart(const char* file, McIdentifier id)
{
    McFixedStringTemplate<255> path;
    path.Format("Root/Data/characters/%s", file);
    McAutoRefPtr<McDrawableModel> part = McDrawableModel::Create(path.c_str());
    if (part && mpModel)
        part->SetModelHierarchy(mpModel->GetModelHierarchy());
    mPieces.push_back({id, part});
}

void GcCharacter::RemovePart(McIdentifier id)
{
    const auto found = std::find_if(mPieces.begin(), mPieces.end(),
                                    [&](const _GcPiecePair& piece) { return piece.findID == id; });
    if (found != mPieces.end())
        mPieces.erase(found);
}

void GcCharacter::AddMask(McIdentifier id, const char*)
{
    const McAutoRefPtr<GcMask> mask = new GcMask;
    McFixedStringTemplate<255> path;
    path.Format("Root/Data/characters/%.4s/Xs/%.4s", MrAsString(mCharacterID).c_str(),
                MrAsString(id).c_str());
    {
        const CharacterArchiveScope archives(*this);
        mask->mask = McDrawableModel::Create(path.c_str());
    }
    mask->name = id;
    // A mask that did not load is still listed, so switching to it wears nothing.
    if (mask->mask && mpModel)
        mask->mask->SetModelHierarchy(mpModel->GetModelHierarchy());
    const McIdentifier* maskKindsEnd = std::begin(kBlinkingKinds) + kMaskBlinkingKinds;
    if (mask->mask && (mControllerID == kCont1 ||
                       std::find(std::begin(kBlinkingKinds), maskKindsEnd, mCharacterID) != maskKindsEnd))
        BlinkFromRandomPhase(*mask->mask);
    mMasks.push_back(mask);
}

void GcCharacter::LoadNSetAnimHierarchy(McIdentifier animation)
{
    McFixedStringTemplate<64> path;
    path.Format("Root/Data/characters/%.4s/Anims/%.4s", MrAsString(mCharacterID).c_str(),
                MrAsString(animation).c_str());
    const McAutoRefPtr<McModelHierarchy> hierarchy = McModelHierarchy::Create(path.c_str());
    if (hierarchy && mpModel && hierarchy->GetNumBones() == mNumMatrices)
        mpModel->SetModelHierarchy(hierarchy);
}

McAutoRefPtr<GcCylinderSLK> GcCharacter::LoadCylinderTable(const char* directory)
{
    const McFixedStringTemplate<5> id = MrAsString(mCharacterID);
    McFixedStringTemplate<64> path;
    if (directory) {
        path = directory;
        McFixedStringTemplate<64> suffix;
        suffix.Format("/slb/%.4s_cylinder.slb", id.c_str());
        path += suffix;
    } else {
        path.Format("Root/Data/characters/%.4s/cylinder.slb", id.c_str());
    }
    McAutoRefPtr<GcCylinderSLK> table;
    McCurrentBlockFileScope archive(MrGetCurBlockFile());
    LoadCharBlockHeader();
    const McCatchMessage status = MrGuard([&] { table = GcCylinderSLK::GetSLKFile(path.c_str()); });
    if (status.mError != _kNoException)
        __MrDebugMessageRelease("%s: no body box for %s", path.c_str(), mName.c_str());
    return table;
}

void GcCharacter::CreateCollisionPhysics(const McPoint3d& low, const McPoint3d& high, MtULong systems)
{
    McFixedStringTemplate<64> volumes;
    volumes.Format("Root/Data/characters/%.4s", mName.c_str());
    mCollisionPhysics = new GcCollisionPhysics(mMoveInterpreter);
    const GtAttackSkeleton skeleton{mMatrixList.empty() ? nullptr : mMatrixList.data(), mNumMatrices,
                                    [this](McIdentifier bone) { return GetBoneIndex(bone); }};
    mCollisionPhysics->Init(kCharacter, mControllerID, low, high, systems, volumes.c_str(), &skeleton);
}

void GcCharacter::InitializeCollisionPhysics(McIdentifier, const char* directory)
{
    const McAutoRefPtr<GcCylinderSLK> table = LoadCylinderTable(directory);
    const bool ai = GetInputState() == kAIInput;
    const bool flying = ai && mAIController && mAIController->mSLKInfo->Flying();
    // Without a box the character keeps its attack spheres but has no body.
    const McPoint3d low = table ? table->Min() : McPoint3d(), high = table ? table->Max() : McPoint3d();
    CreateCollisionPhysics(low, high, !table ? 0 : flying ? kCreateSphere : kCreateCylinder);
    if (ai && mAIController)
        mAIController->SetCollisionPhysics(mCollisionPhysics);
    const float dx = high.mX - low.mX, dz = high.mZ - low.mZ;
    const float radius = dx > dz ? dx * 0.5f : dz * 0.5f;
    mShadowSpriteDim = dx * 2.0f;
    if (table && ai)
        SetupMoveable(radius, 0.8f, true, false, false, 30.0f);
}

void GcCharacter::MapControllerToKeyFlags(McIdentifier controller)
{
    McInputDriver* driver = GrChooseDriver(controller);
    if (controller == kCont1 || !driver || typeid(*driver) != typeid(McJoyDriver))
        return;
    struct Binding {
        MtULong keyFlag;
        MtULong action;
        MtUInt8 mask;
        McIdentifier element;
    };
    static const Binding bindings[] = {
        {0x1, MrFourCC("squa"), 2, kButton2},        {0x2, MrFourCC("tria"), 2, kButton1},
        {0x10000, MrFourCC("rht1"), 2, kButton16},   {0x4, MrFourCC("rht2"), 2, kButton18},
        {0x20, MrFourCC("key "), 2, kButton4},       {0x40, MrFourCC("keyQ"), 2, kButton3},
        {0x80, MrFourCC("keyE"), 3, kButton15},      {0x100, MrFourCC("keyW"), 2, kButton17},
        {0x200, MrFourCC("keyZ"), 2, kButtonSelect}, {0x20000, MrFourCC("keyZ"), 2, kButtonStart},
        {0x400, MrFourCC("keyN"), 7, kButton7},      {0x800, MrFourCC("keyQ"), 7, kButton10},
        {0x1000, MrFourCC("keyO"), 7, kButton8},     {0x2000, MrFourCC("keyP"), 7, kButton9},
    };
    for (const Binding& b : bindings) {
        McAutoRefPtr<McAction> action =
            new GcMoveListControllerAction(b.keyFlag, controller, b.action, b.mask);
        McTriggerManager::AddTrigger(new McControlTrigger(b.element, action, driver->GetElement(b.element)),
                                     kNormalInput, controller, false);
    }
    McAutoRefPtr<McAction> stickAction =
        new GcAnalogControllerAction(kKeyAnalog, controller, McIdentifier(MrFourCC("anlg")), 7);
    auto* stick = new McThresholdElement(driver->GetElement(kTwoAxisCntrl1), kTwoAxisCntrl1);
    stick->mThresholds = {{0.1f, 1.0f, 1}, {0.1f, 1.0f, 2}, {-1.0f, -0.1f, 1}, {-1.0f, -0.1f, 2}};
    McTriggerManager::AddTrigger(new GcAnalogControlTrigger(kTwoAxisCntrl1, stickAction, stick), kNormalInput,
                                 controller, false);
}

bool GcCharacter::AnimationLoader::HandleEntry(GcMoveListBasicEntry& entry)
{
    GcCharacterMoveInterpreter& interpreter = *mCharacter->mMoveInterpreter;
    interpreter.LoadAnimation(entry.AnimID());
    entry.SetAnimIndex(mIndex);
    if (!mCharacter->mHumanPlayer) {
        interpreter.LoadAnimHierarchy(mCharacter->mCharacterID, mIndex, entry.AnimID());
        // The pose swaps this hierarchy in over the bone matrices: it must have their count.
        const McModelHierarchy* hierarchy = interpreter.GetAnimHierarchy(mIndex);
        if (hierarchy && hierarchy->GetNumBones() != mCharacter->mNumMatrices) {
            __MrDebugMessageRelease("%s: the hierarchy of %.4s has %u bones, the model %u",
                                    mCharacter->mName.c_str(), MrAsString(entry.AnimID()).c_str(),
                                    unsigned(hierarchy->GetNumBones()), unsigned(mCharacter->mNumMatrices));
            interpreter.mAnimHierarchies[mIndex] = nullptr;
        }
    }
    ++mIndex;
    return true;
}

bool GcCharacter::RegisterSplits::HandleEntry(GcMoveListBasicEntry& entry)
{
    const McIdentifier controller = mCharacter->mControllerID;
    const MtUInt8 stateMask = Provider(controller)->GetCurrent() == kAIInput ? 0 : 7;
    for (MtULong i = 0; i < entry.NumSplits(); ++i) {
        const GcSplitEntry split = entry.Split(i);
        McTriggerManager::AddTrigger(
            new GcMoveListSplitTrigger(entry.AnimID(), controller, entry.AnimID(), split.SplitToAnimationID(),
                                       split.CheckStartTime(), split.CheckEndTime(), split.KeyFlags(),
                                       split.SplitTime(), stateMask),
            GcCharacterMoveInterpreter::GetInputType(split.KeyFlags()), controller, false);
    }
    return true;
}

void GcCharacter::RemoveAnimationTriggers()
{
    if (McTriggerTree* tree = McTriggerManager::GetTriggerTree(kAllContexts, mControllerID, false))
        tree->Clear();
}

void GcCharacter::SetInputState(McIdentifier state)
{
    McContextProvider* provider = Provider(mControllerID);
    const McIdentifier current = provider->GetCurrent();
    if (current == state)
        return;
    if (state == kNoInput) {
        if (current == kAIInput && mAIController) {
            mAIController->CleanUp();
            mAIController = nullptr;
        }
    } else if (state == kAIInput) {
        if (current == kNoInput) {
            provider->SetCurrent(kAIInput);
            InitializeAIController(nullptr);
            if (mAIController) {
                mAIController->SetMoveInterpreter(mMoveInterpreter);
                mAIController->mTargeteer = mTargeteer;
                mAIController->SetCollisionPhysics(mCollisionPhysics);
            }
        }
    } else if (state != kInputToScript && state != kLoopInput) {
        mHumanPlayer = true;
    }
    provider->SetCurrent(state);
}

McIdentifier GcCharacter::GetInputState() const
{
    return Provider(mControllerID)->GetCurrent();
}

bool GcCharacter::HandleKeyFlag(MtULong& flag, MeActionState state, float)
{
    if (mHolderMatrix && mHolderObj && mHolderObj->mMoveInterpreter) {
        if (state == kEnd)
            mHolderObj->mMoveInterpreter->mActiveKeyFlags &= ~flag;
        else
            mHolderObj->mMoveInterpreter->ActivateKeyFlag(flag);
    }
    if (mVineHolderMatrix && state == kStart && flag == kKeyJump) {
        mVineHolderMatrix = nullptr;
        if (mMotionSystem)
            mMotionSystem->mMS_Flags |= GcMotionSystem::kActive;
    }
    const GcRuk* hero = GcGame::sRuk;
    if (!hero || (!hero->IsPlayingAnim(kSwimSlot) && !hero->IsPlayingAnim(kSwimAtSurfaceSlot)))
        return false;
    const bool basicSwim = hero->IsPlayingAnim(kSwimSlot);
    if (state != kContinuous && state != kStart)
        return false;
    const bool held = state == kContinuous;
    if (flag == kKeyForward) {
        if (mMotionSystem)
            mMotionSystem->SwimKeyPressed(held);
        return basicSwim;
    }
    if (flag == kKeyJump) {
        if (mMotionSystem)
            mMotionSystem->SwimSurfaceKey(held);
        return basicSwim;
    }
    return false;
}

void GcCharacter::SetPosition(const McPoint3d& position)
{
    mMoveInterpreter->SetPosition(position, false);
    if (mHeldTarget && mHeldTarget->mMoveInterpreter)
        mHeldTarget->mMoveInterpreter->SetPosition(position, false);
}

void GcCharacter::SetPosition(float x, float y, float z)
{
    mMoveInterpreter->SetPosition(McPoint3d(x, y, z), false);
}

void GcCharacter::SetOrientation(float yawDegrees)
{
    mMoveInterpreter->SetOrientation(yawDegrees);
    if (GetInputState() == kAIInput && mAIController)
        mAIController->SetOrientation(McPoint3d(0.0f, yawDegrees, 0.0f));
    if (mHeldTarget && mHeldTarget->mMoveInterpreter)
        mHeldTarget->mMoveInterpreter->SetOrientation(yawDegrees);
}

void GcCharacter::SetOrientation(const McPoint3d& anglesDegrees)
{
    mMoveInterpreter->SetOrientation(anglesDegrees);
    if (GetInputState() == kAIInput && mAIController)
        mAIController->SetOrientation(anglesDegrees);
    if (mHeldTarget && mHeldTarget->mMoveInterpreter)
        mHeldTarget->mMoveInterpreter->SetOrientation(anglesDegrees);
}

void GcCharacter::ComponentSetOrientation(float x, float y, float z)
{
    McVector direction(-x, y, z);
    direction.Normalize(0.00001f);
    mMoveInterpreter->SetOrientation(direction);
    if (mHeldTarget && mHeldTarget->mMoveInterpreter)
        mHeldTarget->mMoveInterpreter->SetOrientation(direction);
}

void GcCharacter::Interpolate(float x, float y, float z, float duration)
{
    mMoveInterpreter->Interpolate(McPoint3d(x, y, z), double(duration));
}

void GcCharacter::SetScale(float scale)
{
    mMoveInterpreter->mScale = scale;
    if (mMotionSystem) {
        mMotionSystem->mRollRadius = mMotionSystem->mRadius * scale;
        mMotionSystem->mScale = scale;
    }
}

void GcCharacter::SetTweakable()
{
    mMoveInterpreter->SetTweakable(McFixedStringTemplate<255>(mName));
    mTweak = true;
}

namespace {

// The speed that covers distance in time; a fade with nothing to cover stands still, and one
// without a usable time goes at once (the next step clamps).
float FadeSpeed(float distance, float time)
{
    if (distance == 0.0f)
        return 0.0f;
    if (!(time > 0.0f) || !std::isfinite(time))
        return distance > 0.0f ? 1e9f : -1e9f;
    return distance / time;
}

} // namespace

void GcCharacter::FadeOut(float time)
{
    mMdFade = false;
    mFadeSpeed = FadeSpeed(-mTrans, time);
}

void GcCharacter::FadeIn(float time)
{
    mMdFade = false;
    mFadeSpeed = FadeSpeed(1.0f - mTrans, time);
}

void GcCharacter::SetupMoveable(float radius, float friction, bool switch1, bool switch2, bool switch3,
                                float timerLength)
{
    if (!mMotionSystem)
        return;
    GcMotionSystem& motion = *mMotionSystem;
    motion.SetupMoveable(radius, friction, switch1, switch2, switch3, timerLength);
    const std::string_view name = mName.c_str();
    if (name == "vyra") {
        motion.mMS_Flags |= GcMotionSystem::kSwims;
        motion.mRukHeight = 4.25f;
    } else if (name == "uvno") {
        motion.mRukHeight = 4.0f;
    } else if (name == "vask") {
        motion.mMS2_Flags |= GcMotionSystem::kReportsWater;
        motion.mRukHeight = 4.0f;
    } else if (name == "drav") {
        motion.mMS2_Flags |= GcMotionSystem::kReportsWater;
        motion.mRukHeight = 3.4f;
    } else if (name == "ysel") {
        motion.mRukHeight = 3.8f;
    } else if (mCharacterID == McIdentifier(MrFourCC("orva")) ||
               mCharacterID == McIdentifier(MrFourCC("selt"))) {
        motion.mRukHeight = 6.5f;
    }
}

void GcCharacter::SetForwardVelocity(float speed)
{
    if (!mMotionSystem)
        return;
    McVector forward = mMoveInterpreter->GetForwardVector();
    forward.Normalize(0.00001f);
    mMotionSystem->SetVelocity(forward.mX * speed, forward.mY * speed, forward.mZ * speed);
}

void GcCharacter::SetAnimHorizVel(McIdentifier anim, float velocity)
{
    mMoveInterpreter->MoveListLookUp(anim).SetHorzVelocity(velocity);
}

void GcCharacter::SetAnimVertVel(McIdentifier anim, float velocity)
{
    mMoveInterpreter->MoveListLookUp(anim).SetVertVelocity(velocity);
}

void GcCharacter::SetAnimHeight(McIdentifier, float height)
{
    mMoveInterpreter->MoveListLookUp(MrFourCC("u003")).SetVertVelocity(float(double(height) * 1.495 + 0.123));
}

MtInt16 GcCharacter::GetClimbMaterial()
{
    McPoint3d start = mMoveInterpreter->mPosition;
    const float yaw = mMoveInterpreter->mEulerAngles.mY * 57.29578f * 0.017453292f;
    McVector direction(std::sin(yaw), 0.0f, std::cos(yaw));
    direction.Normalize(0.00001f);
    start.mY += 1.5f;
    const McPoint3d end(start.mX + 3.0f * direction.mX, start.mY, start.mZ + 3.0f * direction.mZ);
    McAutoRefPtr<GcPolyList> polygons = GcOctreeDirector::CastRay(start, end).mPolys;
    if (!polygons || !polygons->mFirst) {
        mClimbMaterial = -1;
    } else {
        polygons->mCurrent = polygons->mFirst;
        mClimbMaterial = MtInt16(MtUInt16(polygons->mCurrent->mPoly.mMaterialID));
    }
    return mClimbMaterial;
}

bool GcCharacter::Playing(MtULong first, MtULong count) const
{
    return mMoveInterpreter && mMoveInterpreter->IsPlayingForceable(first, count);
}

bool GcCharacter::IsPlayingAnim(MtLong slot) const
{
    return slot >= 0 && MtULong(slot) < GcCharacterMoveInterpreter::kNumForceableSlots &&
           Playing(MtULong(slot), 1);
}

bool GcCharacter::IsStalling() const
{
    if (Playing(kStallSlot, 1))
        return true;
    const GcRuk* hero = GcGame::sRuk;
    return hero && hero->mMoveInterpreter &&
           (hero->mMoveInterpreter->mCurrentEntry.AnimFlags() & GcMoveListBasicEntry::kStall) != 0;
}

bool GcCharacter::IsHanging() const
{
    return Playing(kGrabSlot, 2) ||
           (mMotionSystem && (mMotionSystem->mMS_Flags & GcMotionSystem::kHangingAtCliff));
}
