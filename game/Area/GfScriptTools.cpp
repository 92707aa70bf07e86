/*
 * Implements the script helpers and binds them to the script system. Each helper exists twice: a
 * typed static method of GcScriptTools that does the work, and a wrapper in the second unnamed
 * namespace that converts raw script words to typed arguments and packs the result into a variant.
 * A static object registers the wrappers during static initialisation, before any script can call
 * them by name. The only state kept between calls is the flag that silences the message boxes.
 */
#include "Area/GfScriptTools.h"

#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfVector.h"
#include "platform/window/MfMessageBox.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSINumberText.h"

#include <cmath>

bool GcScriptTools::mKeepShowingMessageBoxes = true;

namespace {

// Computes the whole point; the three public methods each return one axis of it, so a script that
// wants all three runs this three times. From (0, 0, 0) to (10, 0, 0) with 4 divisions and index
// 1, the length is 10, the step 2.5 and the point (2.5, 0, 0). An index equal to divisions gives
// the end point, and a larger one runs on past it. The divisions must not be zero, since the
// length is divided by them.
McVector DivisionAlong3DLine(float x0, float y0, float z0, float x1, float y1, float z1, float divisions,
                             float index)
{
    const McVector d(x1 - x0, y1 - y0, z1 - z0);
    const float length = std::sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ);
    // The fallback avoids dividing by a length of zero. When both ends coincide the step is zero
    // too, so the result is the start point whatever the direction.
    const McVector direction = length > 1e-5f ? d * (1.0f / length) : kZAxis;
    const McVector along = (direction * (length / divisions)) * index;
    return {along.mX + x0, along.mY + y0, along.mZ + z0};
}

} // namespace

void GcScriptTools::ScriptMessageBox(const _McBaseString& text)
{
    if (!mKeepShowingMessageBoxes)
        return;
    // The call blocks until the box is closed. Escape and the close button also return IDCANCEL,
    // so they silence later boxes just as the Cancel button does.
    if (MessageBoxA(nullptr, text.c_str(), "Script Message", MB_OKCANCEL) == IDCANCEL)
        mKeepShowingMessageBoxes = false;
}

float GcScriptTools::GetXDivisionAlong3DLine(float x0, float y0, float z0, float x1, float y1, float z1,
                                             float divisions, float index)
{
    return DivisionAlong3DLine(x0, y0, z0, x1, y1, z1, divisions, index).mX;
}

float GcScriptTools::GetYDivisionAlong3DLine(float x0, float y0, float z0, float x1, float y1, float z1,
                                             float divisions, float index)
{
    return DivisionAlong3DLine(x0, y0, z0, x1, y1, z1, divisions, index).mY;
}

float GcScriptTools::GetZDivisionAlong3DLine(float x0, float y0, float z0, float x1, float y1, float z1,
                                             float divisions, float index)
{
    return DivisionAlong3DLine(x0, y0, z0, x1, y1, z1, divisions, index).mZ;
}

float GcScriptTools::StringToFloat(const _McBaseString& text)
{
    return float(MrOSITextToDouble(text.c_str()));
}

MtLong GcScriptTools::StringToLongInteger(const _McBaseString& text)
{
    return MrOSITextToInteger(text.c_str());
}

double GcScriptTools::ArcTan2(double y, double x)
{
    return std::atan2(y, x);
}

MtLong GcScriptTools::GetMaterialFromRukRay(float x, float y, float z)
{
    // The ray starts at the position held by the hero's move interpreter, so both must exist.
    if (!GcGame::sRuk || !GcGame::sRuk->mMoveInterpreter)
        return -1;
    McAutoRefPtr<GcPolyList> polygons =
        GcOctreeDirector::CastRay(GcGame::sRuk->mMoveInterpreter->mPosition, McPoint3d(x, y, z)).mPolys;
    if (!polygons || !polygons->mFirst)
        return -1;
    // The list carries its own cursor; it is set to the head so that the first polygon is the one
    // read.
    polygons->mCurrent = polygons->mFirst;
    // 0x00031234 becomes 0x00030000. A result with its low 16 bits clear can't equal -1, so the
    // failure value stays distinct from every material.
    return MtLong(polygons->mCurrent->mPoly.mMaterialID & 0xFFFF0000u);
}

namespace {

using MtWord = MtOSIWord;

float F(MtWord word)
{
    return MrOSIArgument<float>(word);
}

_McBaseString Text(MtWord word)
{
    return MrOSIArgument<_McBaseString>(word);
}

// The wrappers share one signature of a machine and ten argument words, however few they use; the
// unnamed words are ignored.
McOSIVariant ScriptMessageBox(McOSIVirtualMachine*, MtWord text, MtWord, MtWord, MtWord, MtWord, MtWord,
                              MtWord, MtWord, MtWord, MtWord)
{
    GcScriptTools::ScriptMessageBox(Text(text));
    return {};
}

// One wrapper serves the three axes: the template argument picks the method, and each instance is
// a separate function that can be registered under its own name.
template <float (*Division)(float, float, float, float, float, float, float, float)>
McOSIVariant DivisionAlong3DLine(McOSIVirtualMachine*, MtWord x0, MtWord y0, MtWord z0, MtWord x1, MtWord y1,
                                 MtWord z1, MtWord divisions, MtWord index, MtWord, MtWord)
{
    return CreateVariant(Division(F(x0), F(y0), F(z0), F(x1), F(y1), F(z1), F(divisions), F(index)));
}

McOSIVariant StringToFloat(McOSIVirtualMachine*, MtWord text, MtWord, MtWord, MtWord, MtWord, MtWord, MtWord,
                           MtWord, MtWord, MtWord)
{
    return CreateVariant(GcScriptTools::StringToFloat(Text(text)));
}

McOSIVariant StringToLongInteger(McOSIVirtualMachine*, MtWord text, MtWord, MtWord, MtWord, MtWord, MtWord,
                                 MtWord, MtWord, MtWord, MtWord)
{
    return CreateVariant(GcScriptTools::StringToLongInteger(Text(text)));
}

McOSIVariant ArcTan2(McOSIVirtualMachine*, MtWord y, MtWord x, MtWord, MtWord, MtWord, MtWord, MtWord, MtWord,
                     MtWord, MtWord)
{
    return CreateVariant(GcScriptTools::ArcTan2(double(F(y)), double(F(x))));
}

McOSIVariant GetMaterialFromRukRay(McOSIVirtualMachine*, MtWord x, MtWord y, MtWord z, MtWord, MtWord, MtWord,
                                   MtWord, MtWord, MtWord, MtWord)
{
    return CreateVariant(GcScriptTools::GetMaterialFromRukRay(F(x), F(y), F(z)));
}

// The eight methods, registered in this order when the program's static objects are built.
struct McScriptToolsRegistration {
    McScriptToolsRegistration()
    {
        // Each table gives the types of all ten argument slots, with kOSINothing filling the
        // unused ones. The number of leading typed slots has to agree with the two counts passed
        // at registration, such as 8 and 8 for line.
        constexpr MtUInt16 n = kOSINothing, s = kOSIString, f = kOSIFloat;
        const MtUInt16 text[kOSIMaxArguments] = {s, n, n, n, n, n, n, n, n, n};
        const MtUInt16 line[kOSIMaxArguments] = {f, f, f, f, f, f, f, f, n, n};
        const MtUInt16 two[kOSIMaxArguments] = {f, f, n, n, n, n, n, n, n, n};
        const MtUInt16 three[kOSIMaxArguments] = {f, f, f, n, n, n, n, n, n, n};
        McOSISystem& system = GetGlobalOSISystem();
        system.RegisterFunction("GcScriptTools", "ScriptMessageBox", ScriptMessageBox, 1, 1, text);
        system.RegisterFunction("GcScriptTools", "GetXDivisionAlong3DLine",
                                DivisionAlong3DLine<GcScriptTools::GetXDivisionAlong3DLine>, 8, 8, line);
        system.RegisterFunction("GcScriptTools", "GetYDivisionAlong3DLine",
                                DivisionAlong3DLine<GcScriptTools::GetYDivisionAlong3DLine>, 8, 8, line);
        system.RegisterFunction("GcScriptTools", "GetZDivisionAlong3DLine",
                                DivisionAlong3DLine<GcScriptTools::GetZDivisionAlong3DLine>, 8, 8, line);
        system.RegisterFunction("GcScriptTools", "StringToFloat", StringToFloat, 1, 1, text);
        system.RegisterFunction("GcScriptTools", "StringToLongInteger", StringToLongInteger, 1, 1, text);
        system.RegisterFunction("GcScriptTools", "ArcTan2", ArcTan2, 2, 2, two);
        system.RegisterFunction("GcScriptTools", "GetMaterialFromRukRay", GetMaterialFromRukRay, 3, 3, three);
    }
} sScriptToolsRegistration;

} // namespace

void GrLinkScriptTools() {}
