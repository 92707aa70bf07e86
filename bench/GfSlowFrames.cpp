/*
 * Records what the frames of a running game drew and keeps the slowest of them for printing. The
 * wrapped GL functions at the end note the bound buffers and the position attribute in file-level
 * variables, then pass draw calls to the recorder in gRecorder before the real GL call runs. Draw
 * turns such a call into a record in the frame being built. Frame marks the boundary: it completes
 * that frame with its time, scene, emitters and projectiles, hands it to Keep, and opens the next.
 * Print writes out whatever Keep has left.
 */
#include "bench/GfSlowFrames.h"

#include "Area/GfGame.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/Lighting/GfShadow.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "overlay/Particles/GfEmitter.h"
#include "platform/d3d/MfGLDevice.h"
#include "platform/d3d/MfGLRenderStates.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderNodeGroup.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace {

// GL's values as the ABI passes them: this file sees no GL header.
constexpr unsigned kArrayBuffer = 0x8892, kElementBuffer = 0x8893, kUnsignedInt = 0x1405;
// Line loops (2) have no entry here, so Primitive refuses them and Draw records nothing for them.
constexpr unsigned kPoints = 0, kLines = 1, kLineStrip = 3, kTriangles = 4, kTriangleStrip = 5,
                   kTriangleFan = 6;
// Bounds how far frames over the time threshold can grow the kept list. A larger mSlowest still
// wins over it, see Keep.
constexpr std::size_t kMostSlowFrames = 100;

// The recorder that wrapped draw calls report to. While it is null the wrappers just forward to
// GL.
GcSlowFrames* gRecorder = nullptr;
// What the position attribute was last pointed at: an offset into the buffer bound then, or
// memory when none was.
unsigned gArrayBuffer = 0, gElementBuffer = 0, gPositionBuffer = 0;
const void* gPosition = nullptr;
int gPositionStride = 0;

// An identifier's four characters, first to last.
std::string Name(McIdentifier id)
{
    // The highest byte comes first: 0x626F7373 gives "boss".
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8)
        name += char((id.mIdentifier >> shift) & 0xFF);
    return name;
}

double Now()
{
    // The steady clock never goes back, so a change of the system time cannot give a frame a
    // negative length.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Converts a GL mode and vertex count to the Direct3D type and the number of whole primitives. On
// false both outputs are left as they were.
bool Primitive(unsigned mode, int count, D3DPRIMITIVETYPE& type, std::uint32_t& primitives)
{
    // A negative count becomes 0 here; cast directly to unsigned it would turn into a huge one.
    const auto n = std::uint32_t(std::max(count, 0));
    switch (mode) {
    case kPoints:
        type = D3DPT_POINTLIST, primitives = n;
        return true;
    case kLines:
        // Division drops an incomplete primitive: 7 vertices make 3 lines, and as a triangle list
        // 2 triangles.
        type = D3DPT_LINELIST, primitives = n / 2;
        return true;
    case kLineStrip:
        // The test keeps the unsigned subtraction from wrapping around when there are no vertices.
        type = D3DPT_LINESTRIP, primitives = n > 0 ? n - 1 : 0;
        return true;
    case kTriangles:
        type = D3DPT_TRIANGLELIST, primitives = n / 3;
        return true;
    case kTriangleStrip:
        // Each vertex after the second adds a triangle, so 5 vertices give 3. One vertex must not
        // reach n - 2, which would wrap; two give 0.
        type = D3DPT_TRIANGLESTRIP, primitives = n > 1 ? n - 2 : 0;
        return true;
    case kTriangleFan:
        type = D3DPT_TRIANGLEFAN, primitives = n > 1 ? n - 2 : 0;
        return true;
    default:
        return false;
    }
}

// Builds the text from whichever of the hero and the boss exists. The area is written with the
// hero, so without one it is absent, and with neither the result is empty.
std::string Scene()
{
    char line[256];
    std::string scene;
    const McIdentifier area = GcAreaDirector::sCurAreaID;
    if (GcRuk* hero = GcGame::sRuk; hero && hero->mMoveInterpreter) {
        const McPoint3d& at = hero->mMoveInterpreter->mPosition;
        std::snprintf(line, sizeof line, "area %s, hero at %.2f %.2f %.2f", Name(area).c_str(), double(at.mX),
                      double(at.mY), double(at.mZ));
        scene += line;
    }
    // The cast gives null when the model found under this identifier is of another class, and the
    // boss part is then left out.
    if (auto* boss = dynamic_cast<GcMudBoss*>(GcModelDirector::Get(McIdentifier(MrFourCC("boss"))));
        boss && boss->mMoveInterpreter) {
        const McPoint3d& at = boss->mMoveInterpreter->mPosition;
        std::snprintf(line, sizeof line, "; boss state %u flags 0x%04x life %u meter %u at %.2f %.2f %.2f",
                      unsigned(boss->mMudState), unsigned(boss->mMudFlags), unsigned(boss->mLife),
                      unsigned(boss->mHealthMeter.BossHealth), double(at.mX), double(at.mY), double(at.mZ));
        scene += line;
    }
    return scene;
}

// Copies the figures out of the live emitters, so that a kept frame stays valid after they are
// gone. Without an emitter node the list is empty.
std::vector<MtRecordedEmitter> Emitters()
{
    std::vector<MtRecordedEmitter> emitters;
    if (!GcGame::sMainEmitterNode)
        return emitters;
    // The group can hold render objects of other classes; the cast passes over them.
    for (McAutoRefPtr<McRenderNode>& node : *GcGame::sMainEmitterNode)
        if (auto* emitter = dynamic_cast<GcEmitter*>(static_cast<McRenderObject*>(node->mRenderObject)))
            emitters.push_back({emitter->mID, emitter->GetNumParticles(), emitter->GetMaxParticles(),
                                emitter->GetPosition()});
    return emitters;
}

std::vector<McIdentifier> Shadows()
{
    std::vector<McIdentifier> shadows;
    if (!GcShadow::spPool)
        return shadows;
    // The pool is an array of fixed size with free slots among the used ones, so the whole of it
    // is scanned and mActive decides.
    for (unsigned short k = 0; k < GcShadow::kMaxShadows; ++k)
        if (GcShadow::spPool[k].mActive)
            shadows.push_back(GcShadow::spPool[k].mCharacterID);
    return shadows;
}

McGLDevice* Device()
{
    // Null when there is no device or it is of another class. Frame then still records, but leaves
    // the filled count at 0.
    return dynamic_cast<McGLDevice*>(McGraphicsDriver::mpDevice);
}

} // namespace

GcSlowFrames::GcSlowFrames(std::size_t slowest, double slowSeconds, bool countFills)
    : mSlowest(slowest), mSlowSeconds(slowSeconds), mCountFills(countFills)
{
    // There is one slot for all wrapped calls, so the recorder constructed last is the one that
    // receives them.
    gRecorder = this;
}

GcSlowFrames::~GcSlowFrames()
{
    // Without this the wrappers would call Draw on a destroyed object.
    gRecorder = nullptr;
}

void GcSlowFrames::Frame(unsigned long frames)
{
    const double now = Now();
    McGLDevice* device = Device();
    // mStarted is negative until the first call, which therefore closes nothing and just opens a
    // frame. Calls numbering n thus give n - 1 times.
    if (mStarted >= 0.0) {
        // The argument counts frames already run, so a call with 5 closes frame 4.
        mCurrent.mFrame = frames - 1;
        mCurrent.mSeconds = now - mStarted;
        // Times are stored for each closed frame, including those that Keep drops.
        mTimes.push_back(mCurrent.mSeconds);
        // The device's count is a running total, so the frame's share is a difference: 1000 at the
        // start and 1450 now give 450.
        if (device && mCountFills)
            mCurrent.mFilled = device->FilledPixels() - mFilledBefore;
        mCurrent.mEmitters = Emitters();
        mCurrent.mProjectiles =
            std::size_t(std::count_if(GcCollisionPhysicsGroup::sPointProjectiles.begin(),
                                      GcCollisionPhysicsGroup::sPointProjectiles.end(),
                                      [](const _GtPointProjectile& entry) { return entry.mOn; }));
        mCurrent.mScene = Scene();
        Keep(std::move(mCurrent));
    }
    // The record was moved from just above, so it is replaced by a fresh one. This also discards
    // draws made before the first call of Frame.
    mCurrent = MtRecordedFrame{};
    // The queue the coming frame's shadow node marks was filled as the last frame drew.
    mCurrent.mShadows = Shadows();
    if (device && mCountFills) {
        // Counting is switched on before the baseline is read, so an effect of the switch on the
        // total is already in the baseline.
        device->CountFilledPixels(true);
        mFilledBefore = device->FilledPixels();
    }
    // Uses the time read on entry, so frames follow one another without a gap, and the work done
    // in this function counts towards the next frame.
    mStarted = now;
}

// Adds the frame, sorts, and cuts the list back to the room worked out beforehand.
void GcSlowFrames::Keep(MtRecordedFrame&& frame)
{
    // Puts the slowest first, so that the cut below removes the fastest. The comparison has to be
    // strict for std::sort.
    const auto faster = [](const MtRecordedFrame& a, const MtRecordedFrame& b) {
        return a.mSeconds > b.mSeconds;
    };
    const std::size_t slow =
        std::size_t(std::count_if(mKept.begin(), mKept.end(), [this](const MtRecordedFrame& kept) {
            return kept.mSeconds > mSlowSeconds;
        }));
    // The room is the larger of the two limits, not their sum. With mSlowest 10, 14 slow frames
    // kept and another slow one arriving, it is max(10, min(15, 100)) = 15. If the new frame is
    // not slow, it is 14, and that frame is cut off again.
    const std::size_t room =
        std::max(mSlowest, std::min(slow + (frame.mSeconds > mSlowSeconds), kMostSlowFrames));
    mKept.push_back(std::move(frame));
    std::sort(mKept.begin(), mKept.end(), faster);
    if (mKept.size() > room)
        mKept.resize(room);
}

// Records one draw from the device state and the attribute pointers noted by the wrappers. It must
// run before the real call, while both describe this draw.
void GcSlowFrames::Draw(unsigned mode, int count, bool indexed, unsigned indexType, const void* indices)
{
    // Zeroed, so that the covered rectangle and the point fields have defined values when the
    // steps below skip them.
    MtRecordedDraw draw{};
    if (!Primitive(mode, count, draw.mType, draw.mPrimitives))
        return;
    draw.mVertices = std::uint32_t(std::max(count, 0));
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    if (!device)
        return;
    const MtDeviceState& state = device->State();
    // In Direct3D 8 the vertex shader value holds the vertex format code when the fixed pipeline
    // is used.
    draw.mFVF = state.mVertexShader;
    draw.mBlend = state.mRender[D3DRS_ALPHABLENDENABLE] != FALSE;
    draw.mDepth = state.mRender[D3DRS_ZENABLE] != FALSE;
    draw.mStencil = state.mRender[D3DRS_STENCILENABLE] != FALSE;
    // The draw as the device took it, its vertices and indices found where GL reads them.
    MtDrawCall call{};
    call.mType = draw.mType;
    call.mVertexCount = draw.mVertices;
    call.mFVF = draw.mFVF;
    call.mStride = UINT(gPositionStride);
    // With a buffer bound, GL takes the attribute pointer as a byte offset into that buffer; with
    // none it is a real address.
    const auto offset = reinterpret_cast<std::uintptr_t>(gPosition);
    // An offset beyond the stream leaves mVertices null, and the draw is then recorded without
    // bounds.
    if (gPositionBuffer == 0)
        call.mVertices = static_cast<const BYTE*>(gPosition);
    else if (state.mStream && offset < state.mStream->Size())
        call.mVertices = state.mStream->Data() + offset;
    // Indices follow the same rule as the vertices. When they cannot be located, the vertex
    // pointer is cleared too, because bounds cannot be worked out without knowing which vertices
    // are used.
    if (indexed) {
        call.mIndexSize = indexType == kUnsignedInt ? 4 : 2;
        const auto at = reinterpret_cast<std::uintptr_t>(indices);
        if (gElementBuffer == 0)
            call.mIndices = static_cast<const BYTE*>(indices);
        else if (state.mIndices && at < state.mIndices->Size())
            call.mIndices = state.mIndices->Data() + at;
        else
            call.mVertices = nullptr;
    }
    if (call.mVertices)
        draw.mCovers = MrDrawBounds(call, state);
    if (draw.mType == D3DPT_POINTLIST) {
        draw.mPointScale = state.mRender[D3DRS_POINTSCALEENABLE] != FALSE;
        draw.mPointSizeMost = MrFloatOf(state.mRender[D3DRS_POINTSIZE_MAX]);
        draw.mPointSize = MrFloatOf(state.mRender[D3DRS_POINTSIZE]);
        const bool rhw = (draw.mFVF & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
        // In the vertex the point size follows the position (12 bytes, or 16 with rhw) and the
        // normal (12). A position without rhw plus a normal puts it at byte 24.
        const std::size_t at = (rhw ? 16 : 12) + ((draw.mFVF & D3DFVF_NORMAL) ? 12 : 0);
        // Sizes in the vertices replace the one from the state. Indexed draws keep the state's
        // size, since this loop walks vertices in order and does not follow indices.
        if ((draw.mFVF & D3DFVF_PSIZE) && call.mVertices && !indexed) {
            draw.mPointSize = 0.0f;
            for (UINT k = 0; k < call.mVertexCount; ++k) {
                float size = 0.0f;
                // Copied bytewise because the address in a raw vertex buffer need not be aligned
                // for a float.
                std::memcpy(&size, call.mVertices + std::size_t(k) * call.mStride + at, sizeof size);
                draw.mPointSize = std::max(draw.mPointSize, size);
            }
        }
    }
    mCurrent.mDraws.push_back(draw);
}

// Frames come out slowest first, the order in which Keep leaves them, and draws in the order they
// were made.
void GcSlowFrames::Print(std::FILE* out) const
{
    for (const MtRecordedFrame& frame : mKept) {
        std::fprintf(out, "frame %lu: %.3f s, %zu draws, %llu pixels filled, %zu projectiles; %s\n",
                     frame.mFrame, frame.mSeconds, frame.mDraws.size(),
                     static_cast<unsigned long long>(frame.mFilled), frame.mProjectiles,
                     frame.mScene.c_str());
        for (const MtRecordedEmitter& emitter : frame.mEmitters)
            std::fprintf(out, "  emitter class %u: %u of %u particles at %.2f %.2f %.2f\n", emitter.mClass,
                         emitter.mLive, emitter.mMax, double(emitter.mAt.mX), double(emitter.mAt.mY),
                         double(emitter.mAt.mZ));
        for (const McIdentifier caster : frame.mShadows)
            std::fprintf(out, "  shadow of %s\n", Name(caster).c_str());
        for (const MtRecordedDraw& draw : frame.mDraws) {
            std::fprintf(out, "  draw type %d, %u vertices, %u primitives, fvf 0x%x%s%s%s, ", int(draw.mType),
                         draw.mVertices, draw.mPrimitives, unsigned(draw.mFVF), draw.mBlend ? ", blend" : "",
                         draw.mDepth ? ", depth" : "", draw.mStencil ? ", stencil" : "");
            if (draw.mType == D3DPT_POINTLIST)
                std::fprintf(out, "points of %.2f%s at most %.2f, ", double(draw.mPointSize),
                             draw.mPointScale ? " scaled" : "", double(draw.mPointSizeMost));
            std::fprintf(out, "covers ");
            // The right and bottom edges are exclusive, so the area is a plain product: 10,20 to
            // 30,25 is 20 * 5 = 100 pixels.
            if (draw.mCovers.Empty())
                std::fprintf(out, "nothing read\n");
            else
                std::fprintf(
                    out, "%lld,%lld to %lld,%lld (%lld pixels)\n", static_cast<long long>(draw.mCovers.mX1),
                    static_cast<long long>(draw.mCovers.mY1), static_cast<long long>(draw.mCovers.mX2),
                    static_cast<long long>(draw.mCovers.mY2),
                    static_cast<long long>((draw.mCovers.mX2 - draw.mCovers.mX1) *
                                           (draw.mCovers.mY2 - draw.mCovers.mY1)));
        }
    }
}

// GL's types as the ABI passes them.
using GLenum = unsigned;
using GLboolean = unsigned char;
using GLint = int;
using GLuint = unsigned;
using GLsizei = int;

// With the linker's wrap option, calls to glBindBuffer land in the __wrap_ function, and the
// __real_ name reaches GL's own. C linkage keeps the names unmangled, which the matching needs.
extern "C" void __real_glBindBuffer(GLenum target, GLuint buffer);
extern "C" void __wrap_glBindBuffer(GLenum target, GLuint buffer)
{
    if (target == kArrayBuffer)
        gArrayBuffer = buffer;
    else if (target == kElementBuffer)
        gElementBuffer = buffer;
    __real_glBindBuffer(target, buffer);
}

extern "C" void __real_glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalised,
                                             GLsizei stride, const void* pointer);
extern "C" void __wrap_glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalised,
                                             GLsizei stride, const void* pointer)
{
    // The device's position is attribute 0.
    if (index == 0) {
        // GL ties an attribute to the array buffer bound at this moment, so the buffer is saved
        // along with the pointer. A later glBindBuffer must not change it.
        gPosition = pointer;
        gPositionStride = stride;
        gPositionBuffer = gArrayBuffer;
    }
    __real_glVertexAttribPointer(index, size, type, normalised, stride, pointer);
}

extern "C" void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (gRecorder)
        gRecorder->Draw(mode, count, false, 0, nullptr);
    __real_glDrawArrays(mode, first, count);
}

extern "C" void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
extern "C" void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    // The element buffer, unlike the position's, is taken as bound at the time of the draw, so
    // Draw reads gElementBuffer directly.
    if (gRecorder)
        gRecorder->Draw(mode, count, true, type, indices);
    __real_glDrawElements(mode, count, type, indices);
}
