// Constants and value ranges stored in data words, copies between data words, and the
// functions that do nothing.
#include "overlay/Particles/GfEmitterFuncArgs.h"
#include "overlay/Particles/GfEmitterRanges.h"

namespace {

// Keeps the low eight bits of a constant, so 255 stays 255 and 256 becomes 0.
MtUInt8 Byte(const GtEmitterArg& arg)
{
    return MtUInt8(arg.mValue & 0xFF);
}

// Stores the constant's raw word without converting it, so its bits arrive unchanged whatever type
// they stand for.
bool SetWord(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    *a[0].mpWord = a[1].mValue;
    return true;
}

bool SetFloat(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    GrSetArgFloat(a[0], a[1].AsFloat());
    return true;
}

bool SetColor(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    GrSetArgColor(a[0], {Byte(a[1]), Byte(a[2]), Byte(a[3]), Byte(a[4])});
    return true;
}

bool SetVector(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    GrSetArgVector(a[0], {a[1].AsFloat(), a[2].AsFloat(), a[3].AsFloat()});
    return true;
}

// Stores the third argument minus the second, the way from a[1] to a[2]: (1, 0, 0) and (4, 0, 0)
// store (3, 0, 0).
bool SetVectorDifference(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    GrSetArgVector(a[0], GrArgVector(a[2]) - GrArgVector(a[1]));
    return true;
}

// Overwrites as many consecutive words from the place as the range type fills, so the data block
// must have that much room there: a float range covers its low word and the high word after it.
template <class Range> void Store(const GtEmitterArg& place, const Range& range)
{
    GrWriteRange(place.mpWord, range);
}

bool SetFloatRange(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    Store(a[0], GcFloatRange(a[1].AsFloat(), a[2].AsFloat()));
    return true;
}

// The constants come as a low and high pair per channel, but the record holds the whole low colour
// before the whole high one. Odd arguments therefore build the low end and even ones the high end.
bool SetColorRange(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    Store(a[0], GcRGBARange({Byte(a[1]), Byte(a[3]), Byte(a[5]), Byte(a[7])},
                            {Byte(a[2]), Byte(a[4]), Byte(a[6]), Byte(a[8])}));
    return true;
}

// Regroups the pairs in the same way per axis: a[1], a[3] and a[5] are the low corner, a[2], a[4]
// and a[6] the high one.
bool SetVectorRange(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    Store(a[0], GcVectorRange({a[1].AsFloat(), a[3].AsFloat(), a[5].AsFloat()},
                              {a[2].AsFloat(), a[4].AsFloat(), a[6].AsFloat()}));
    return true;
}

bool CopyWord(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    *a[0].mpWord = *a[1].mpWord;
    return true;
}

bool CopyVector(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    GrSetArgVector(a[0], GrArgVector(a[1]));
    return true;
}

// Lets the ids registered with it be called without reading or changing any data.
bool NoOperation(GcEmitter*, double, double, MtULong, const GtEmitterArg*)
{
    return true;
}

} // namespace

void GrAddEmitterStoreFuncs(GtEmitterFuncEntry* table)
{
    // The number given to each batch entry must equal the length of its argument string,
    // destination included: "wkkkk" has five letters for one place and four channels.
    GrAddEmitterFunc(table, 50, GrBatchEntry<SetWord, 2>("w*", 1));
    GrAddEmitterFunc(table, 51, GrBatchEntry<SetFloat, 2>("wk", 1));
    GrAddEmitterFunc(table, 52, GrBatchEntry<SetColor, 5>("wkkkk", 1));
    GrAddEmitterFunc(table, 53, GrBatchEntry<SetVector, 4>("vkkk", 1));
    GrAddEmitterFunc(table, 54, GrBatchEntry<SetVectorDifference, 3>("vvv", 1));
    GrAddEmitterFunc(table, 55, GrBatchEntry<SetFloatRange, 3>("fkk", 1));
    GrAddEmitterFunc(table, 56, GrBatchEntry<SetColorRange, 9>("ckkkkkkkk", 1));
    GrAddEmitterFunc(table, 57, GrBatchEntry<SetVectorRange, 7>("rkkkkkk", 1));
    // A float or a colour is one word: copying the word copies either.
    GrAddEmitterFunc(table, 90, GrBatchEntry<CopyWord, 2>("ww", 1));
    GrAddEmitterFunc(table, 91, GrBatchEntry<CopyWord, 2>("ww", 1));
    GrAddEmitterFunc(table, 92, GrBatchEntry<CopyWord, 2>("ww", 1));
    // A vector spans three floats, so it needs its own copy; CopyWord would move x alone.
    GrAddEmitterFunc(table, 93, GrBatchEntry<CopyVector, 2>("vv", 1));
    for (MtULong id = 190; id <= 193; ++id)
        GrAddEmitterFunc(table, id, GrBatchEntry<NoOperation, 0>("", 0));
}
