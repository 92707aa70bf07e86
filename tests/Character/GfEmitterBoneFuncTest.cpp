// The emitter functions that follow a character's bones, run on a character of the sample hero's
// body registered in the model director, with known matrices on two of its limb bones.
#include "tests/overlay/Particles/EmitterFuncCase.h"

#include "Character/GfCharacter.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfCompressionCallback.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"

namespace {

constexpr McIdentifier kDouble{MrFourCC("dbl1")};

McIdentifier Bone(const char* name)
{
    return MrHashString(_McBaseString(name));
}

class EmitterBoneFuncTest : public EmitterFuncTest {
protected:
    EmitterBoneFuncTest()
    {
        MrCompressionInit(false);
        std::filesystem::create_directory_symlink(QUARVINE_SAMPLE_DATA, mRoot / "Data");
        McIdentifier id = kDouble;
        EXPECT_TRUE(
            GcModelDirector::AddCharacter("fenu", MrFourCC("fenu"), MrFourCC("are1"), kNoInput, id, nullptr));
        mDouble = dynamic_cast<GcCharacter*>(GcModelDirector::Get(kDouble));
        // The right foot turned a quarter about y, at (1, 2, 3), with a w of 2 on its last row;
        // the right forearm at (7, 8, 9).
        Place("Bip01_R_Foot", {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2, 3, 2});
        Place("Bip01_R_Forearm", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1});
    }
    ~EmitterBoneFuncTest() override
    {
        mDouble = nullptr;
        GcModelDirector::Remove(kDouble);
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MrCompressionInit(true);
    }

    void Place(const char* bone, std::initializer_list<float> rows)
    {
        ASSERT_NE(mDouble, nullptr);
        const MtULong index = mDouble->GetBoneIndex(Bone(bone));
        ASSERT_LT(index, mDouble->mMatrixList.size()) << bone;
        std::copy(rows.begin(), rows.end(), &mDouble->mMatrixList[index].m[0][0]);
    }

    GcCharacter* mDouble = nullptr;
};

TEST_F(EmitterBoneFuncTest, PlacementsAndRandomBonesReadTheBonesMatrices)
{
    // Word 20 names the character, word 21 its right foot, word 22 nobody, word 23 a bone it
    // lacks; the emitter's position is words 0 to 2.
    const std::vector<MtWord> names = {Bw(20, kDouble.mIdentifier), Bw(21, Bone("Bip01_R_Foot").mIdentifier),
                                       Bw(22, 7), Bw(23, Bone("Bip01_Tail").mIdentifier)};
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
        {"PlaceAtBone of a bone the model lacks stays",
         {{38, {E(20), E(23), N(0)}}, {39, {E(20), E(23), E(4)}}},
         Join({names, Vw(0, 0, 10, 0), Vw(4, 1, 1, 1)}),
         Vw(0, 0, 10, 0)},
        {"GetRandomBonePosition: 96542 mod 13 is 4, the right foot",
         {{155, {E(4), E(20)}}},
         names,
         Vw(4, 1, 2, 3),
         0.5,
         true,
         2},
        {"GetRandomBonePosition: 193084 mod 13 is 8, the right forearm",
         {{155, {E(4), E(20)}}},
         names,
         Vw(4, 7, 8, 9),
         0.5,
         true,
         4},
        {"GetRandomBonePosition of nobody",
         {{155, {E(4), E(22)}}},
         Join({names, Vw(4, 5, 5, 5)}),
         Vw(4, 5, 5, 5)},
    };
    for (const FuncCase& c : cases)
        Run(c);
}

} // namespace
