#pragma once
// Emitter functions run from a class's list on an emitter's data words: a case gives the list,
// the words before and the words expected after, and runs both decoded as it runs and built.
// Random cases start from a known state of channel 0 (seed s, s below 44488, makes the first
// value 48271 x s).
#include "tests/overlay/Particles/ParticleTestSupport.h"

using Func = GtEmitterClass::Func;

// An expected data word: a float within a small tolerance, or exact bits.
struct MtWord {
    MtULong mWord;
    MtULong mBits;
    bool mFloat;
};
inline MtWord Fw(MtULong word, float value)
{
    return {word, FloatWord(value), true};
}
inline MtWord Bw(MtULong word, MtULong bits)
{
    return {word, bits, false};
}
inline MtWord Cw(MtULong word, MtUInt8 r, MtUInt8 g, MtUInt8 b, MtUInt8 a)
{
    return {word, ColorWord(r, g, b, a), false};
}
inline std::vector<MtWord> Vw(MtULong word, float x, float y, float z)
{
    return {Fw(word, x), Fw(word + 1, y), Fw(word + 2, z)};
}

struct FuncCase {
    const char* mWhat;
    std::vector<Func> mList;
    std::vector<MtWord> mBefore;
    std::vector<MtWord> mAfter;
    double mStep = 0.5;
    bool mResult = true;
    MtLong mSeed = 1;
    double mTime = 0.0;
};

inline std::vector<MtWord> Join(std::initializer_list<std::vector<MtWord>> parts)
{
    std::vector<MtWord> all;
    for (const std::vector<MtWord>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class EmitterFuncTest : public ParticleTest {
protected:
    EmitterFuncTest()
    {
        EXPECT_EQ(LoadClasses({Roomy(1)}).mError, _kNoException);
        mEmitter = Place(1, {0.0f, 10.0f, 0.0f});
    }

    // Runs the case's entries as a process list, decoded as they run and then built as a class
    // table's are, and checks the words they leave.
    void Run(const FuncCase& c)
    {
        SCOPED_TRACE(c.mWhat);
        GtEmitterClass process = Roomy(1);
        process.processList = c.mList;
        EXPECT_TRUE(GcEmitterFunc::CheckClass(process, 40, 24)) << "the table refuses the entries";
        for (bool built : {false, true}) {
            SCOPED_TRACE(built ? "built" : "decoded as it runs");
            if (built)
                GcEmitterFunc::Build(process);
            for (MtULong w = 3; w < 40; ++w)
                mEmitter->Data()[w] = 0;
            for (const MtWord& w : c.mBefore)
                mEmitter->Data()[w.mWord] = w.mBits;
            MrSetRandomSeed(c.mSeed, kDefaultChannel);
            EXPECT_EQ(GcEmitterFunc::RunList(&process, GcEmitterFunc::kProcessList, mEmitter, nullptr,
                                             c.mTime, c.mStep),
                      c.mResult);
            for (const MtWord& w : c.mAfter) {
                const MtULong got = mEmitter->Data()[w.mWord];
                if (w.mFloat)
                    EXPECT_NEAR(std::bit_cast<float>(got), std::bit_cast<float>(w.mBits), 2e-6f)
                        << "word " << w.mWord;
                else
                    EXPECT_EQ(got, w.mBits) << "word " << w.mWord;
            }
        }
    }

    GcEmitter* mEmitter = nullptr;
};
