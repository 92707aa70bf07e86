// The emitter functions that follow a character's bones, run on the sample creature registered
// in the model director, with a known matrix on one of its bones. The creature has none of the
// limb bones that GetRandomBonePosition draws from.
#include "tests/overlay/Particles/EmitterFuncCase.h"

#include "Character/GfCharacter.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfCompressionCallback.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "tools/sample/MfSampleCharacter.h"

namespace {

constexpr McIdentifier kGrub{kSampleCharacterKind};

McIdentifier Bone(const char* name)
{
    return MrHashString(_McBaseString(name));
}

class EmitterBoneFuncTest : public EmitterFuncTest {
protected:
    EmitterBoneFuncTest()
    {
        MrCompressionInit(false);
        const std::vector<MtUInt8> archive = MrSampleCharacterArchive();
        std::filesystem::create_directories(mRoot / "Data/Characters");
        std::ofstream(mRoot / "Data/Characters/grub.blk", std::ios::binary)
            .write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
        McIdentifier id = kGrub;
        EXPECT_TRUE(GcModelDirector::AddCharacter("grub", kGrub, MrFourCC("are1"), kAIInput, id, nullptr));
        mGrub = dynamic_cast<GcCharacter*>(GcModelDirector::Get(kGrub));
        // The middle bone turned a quarter about y, at (1, 2, 3), with a w of 2 on its last row.
        Place("Dummy01", {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2, 3, 2});
    }
    ~EmitterBoneFuncTest() override
    {
        mGrub = nullptr;
        GcModelDirector::Remove(kGrub);
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MrCompressionInit(true);
    }

    void Place(const char* bone, std::initializer_list<float> rows)
    {
        ASSERT_NE(mGrub, nullptr);
        const MtULong index = mGrub->GetBoneIndex(Bone(bone));
        ASSERT_LT(index, mGrub->mMatrixList.size()) << bone;
        std::copy(rows.begin(), rows.end(), &mGrub->mMatrixList[index].m[0][0]);
    }

    GcCharacter* mGrub = nullptr;
};

TEST_F(EmitterBoneFuncTest, PlacementsReadTheBonesMatrix)
{
    // Word 20 names the creature, word 21 its middle bone, word 22 nobody; the emitter's
    // position is words 0 to 2.
    const std::vector<MtWord> names = {Bw(20, kGrub.mIdentifier), Bw(21, Bone("Dummy01").mIdentifier),
                                       Bw(22, 7)};
    const FuncCase cases[] = {
        {"PlaceAtBone adds the offset to the translation",
         {{38, {E(20), E(21), E(4)}}},
         Join({names, Vw(4, 1, 1, 1)}),
         Vw(0, 2, 3, 4)},
        {"PlaceAtBone without", {{38, {E(20), E(21), N(0)}}}, names, Vw(0, 1, 2, 3)},
        {"PlaceAtBoneOffset carries the offset by the matrix and divides by w",
         {{39, {E(20), E(21), E(4)}}},
         Join({names, Vw(4, 1, 0, 0)}),
         Vw(0, 0.5f, 1, 1)},
        {"PlaceAtBoneOffset without", {{39, {E(20), E(21), N(0)}}}, names, Vw(0, 1, 2, 3)},
        {"PlaceAtBone of nobody stays",
         {{38, {E(22), E(21), N(0)}}},
         Join({names, Vw(0, 0, 10, 0)}),
         Vw(0, 0, 10, 0)},
        {"GetRandomBonePosition of a bone the model lacks leaves the place",
         {{155, {E(4), E(20)}}},
         Join({names, Vw(4, 5, 5, 5)}),
         Vw(4, 5, 5, 5)},
        {"GetRandomBonePosition of nobody",
         {{155, {E(4), E(22)}}},
         Join({names, Vw(4, 5, 5, 5)}),
         Vw(4, 5, 5, 5)},
    };
    for (const FuncCase& c : cases)
        Run(c);
}

} // namespace
