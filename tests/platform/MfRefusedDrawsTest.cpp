// Draws whose counts reach past what they were given: each is left out, and each kind is named
// once a device, never on every frame.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/MfPlatformLog.h"
#include "tests/platform/MfSmallRecordingDevice.h"

namespace {

// Shared by the sink and the tests. Each new BoundDevice empties it, so it holds the lines of the
// latest device only.
std::vector<std::string> sNamed;

// Copies the text, so a line stays readable after the logger's own buffer is gone.
void Keep(const char* text)
{
    sNamed.emplace_back(text);
}

// The layout has to match kFVF: three floats of position, then the colour, 16 bytes. Its size is
// also the stride given to the device.
struct MtVertex {
    float x, y, z;
    DWORD colour;
};
constexpr DWORD kFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// A device with six vertices and six 16-bit indices bound (the last index 5 unless told), its
// refused draws kept in sNamed.
struct BoundDevice {
    // Members are initialised in this order, so the device is created before Keep becomes the
    // sink.
    McRecordingDevice* device = MrNewSmallRecordingDevice();
    IDirect3DVertexBuffer8* vertices = nullptr;
    IDirect3DIndexBuffer8* indices = nullptr;
    // Installing the sink returns the one before it, which the destructor puts back.
    MtPlatformLogSink previous = MrSetPlatformLogSink(Keep);
    // Gives the vertex buffer its size and is also the source for the draws from memory. Nothing
    // is written into the buffer itself, since the checks concern counts and indices, not
    // positions.
    MtVertex memory[6]{};
    // Mirrors the index buffer, so bound draws and draws from memory see the same indices.
    WORD memoryIndices[6] = {0, 1, 2, 3, 4, 5};

    BoundDevice()
    {
        sNamed.clear();
        device->CreateVertexBuffer(sizeof(memory), 0, kFVF, D3DPOOL_MANAGED, &vertices);
        device->CreateIndexBuffer(sizeof(memoryIndices), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices);
        SetLastIndex(5);
        device->SetVertexShader(kFVF);
        Bind(0);
    }
    ~BoundDevice()
    {
        // Put back first, so that nothing logged while the device is taken down lands in sNamed.
        MrSetPlatformLogSink(previous);
        // Bound, the buffers and the device would hold each other.
        device->SetStreamSource(0, nullptr, 0);
        device->SetIndices(nullptr, 0);
        vertices->Release();
        indices->Release();
        device->Release();
    }
    // Changes the array and then copies all of it into the buffer, which keeps the two alike.
    void SetLastIndex(WORD index)
    {
        BYTE* bytes = nullptr;
        indices->Lock(0, 0, &bytes, 0);
        memoryIndices[5] = index;
        std::memcpy(bytes, memoryIndices, sizeof(memoryIndices));
        indices->Unlock();
    }
    // In Direct3D 8 the base vertex is set along with the index buffer and not by the draw, so
    // changing it means binding again.
    void Bind(UINT baseVertex)
    {
        device->SetStreamSource(0, vertices, sizeof(MtVertex));
        device->SetIndices(indices, baseVertex);
    }
};

} // namespace

TEST(RefusedDrawsTest, ACountPastWhatTheDrawWasGivenIsLeftOutAndNamedOnce)
{
    // Each row is one refused draw and a piece of the line it must log. The piece is searched for
    // within the line, so it may stop short of the end.
    const struct {
        const char* mName;
        std::function<HRESULT(BoundDevice&)> mDraw;
        const char* mNamed;
    } cases[] = {
        {"vertices past the buffer",
         [](BoundDevice& t) { return t.device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 2); },
         "DrawPrimitive: 2 primitives read vertices 1 to 6, past the 6 of its vertex buffer; the draw is "
         "left "
         "out"},
        {"indices past the buffer",
         [](BoundDevice& t) { return t.device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 6, 2, 3); },
         "DrawIndexedPrimitive: 3 primitives read indices 2 to 6, past the 6 of its index buffer"},
        {"an index past the vertices",
         [](BoundDevice& t) {
             // The second triangle becomes 3, 4, 6, while the buffer's last vertex is 5.
             t.SetLastIndex(6);
             return t.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 0, 2);
         },
         "DrawIndexedPrimitive: index 6 from base vertex 0 names a vertex past the 6 of its vertex buffer"},
        {"a base vertex that takes an index past the vertices",
         [](BoundDevice& t) {
             // The indices 0, 1 and 2 become vertices 4, 5 and 6, so only the last is outside.
             // Index 2 would be fine from base vertex 0.
             t.Bind(4);
             return t.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 2, 0, 1);
         },
         "DrawIndexedPrimitive: index 2 from base vertex 4 names a vertex past the 6"},
        // In 32 bits the last vertex, 0xFFFFFFFF + 3, would be vertex 2 of the six.
        {"a start vertex whose sum with the count wraps",
         [](BoundDevice& t) { return t.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0xFFFFFFFFu, 1); },
         "DrawPrimitive: 1 primitives read vertices 4294967295 to 4294967297, past the 6 of its vertex "
         "buffer"},
        // Three vertices each, 0x55555556 triangles are 2 vertices in 32 bits.
        {"a triangle count whose vertices wrap",
         [](BoundDevice& t) { return t.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0x55555556u); },
         "DrawPrimitive: 1431655766 primitives, past the 1048575 one draw takes"},
        {"an indexed triangle count whose indices wrap",
         [](BoundDevice& t) {
             // Three indices each make 0x100000002, which 32 bits would keep as 2, well within the
             // six bound.
             return t.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 0, 0x55555556u);
         },
         "DrawIndexedPrimitive: 1431655766 primitives, past the 1048575"},
        {"a strip from memory whose vertex count wraps",
         [](BoundDevice& t) {
             // A strip of n triangles takes n + 2 vertices: 0xFFFFFFFF + 2 would come out as 1 in
             // 32 bits.
             return t.device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 0xFFFFFFFFu, t.memory, sizeof(MtVertex));
         },
         "DrawPrimitiveUP: 4294967295 primitives, past the 1048575"},
        {"one more than a draw takes, from memory",
         [](BoundDevice& t) {
             // A point takes one index, so nothing wraps here and the limit alone refuses the
             // draw. The array has only six indices, so the count has to be checked before any
             // index is read.
             return t.device->DrawIndexedPrimitiveUP(D3DPT_POINTLIST, 0, 6, 0x100000u, t.memoryIndices,
                                                     D3DFMT_INDEX16, t.memory, sizeof(MtVertex));
         },
         "DrawIndexedPrimitiveUP: 1048576 primitives, past the 1048575"},
        {"an index outside the vertices a draw from memory names",
         [](BoundDevice& t) {
             // The call names vertices 2 to 4, and the very first index, 0, lies below them. The
             // lower bound is checked as well as the upper.
             return t.device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 2, 3, 2, t.memoryIndices,
                                                     D3DFMT_INDEX16, t.memory, sizeof(MtVertex));
         },
         "DrawIndexedPrimitiveUP: index 0 lies outside the 3 vertices from 2 that the call names"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // A refusal is named once for each device, so each row needs a new one; its constructor
        // also clears sNamed.
        BoundDevice t;
        // Three identical draws stand for three frames: each is refused, but only the first adds a
        // line.
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(c.mDraw(t), D3DERR_INVALIDCALL);
        EXPECT_EQ(t.device->DrawnPrimitives(), 0u);
        // Asserted, not just expected, because the next line reads the first entry.
        ASSERT_EQ(sNamed.size(), 1u);
        EXPECT_NE(sNamed[0].find(c.mNamed), std::string::npos) << sNamed[0];
    }
}

// Each kind of refusal of each call has its own line; the draws within the counts still draw.
TEST(RefusedDrawsTest, EachKindOfEachCallIsNamedOnItsOwnAndDrawsWithinTheirCountsGoOn)
{
    // One device serves the whole test, so a kind of refusal already named for a call stays silent
    // when it comes again.
    BoundDevice t;
    IDirect3DDevice8* device = t.device;
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    // This count is exactly the most one draw takes, so the limit lets it through and the buffer
    // check refuses it: 3 times 1048575 vertices end at 3145724.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0xFFFFFu), D3DERR_INVALIDCALL);
    // Reads vertices 4 to 6. It is the same call and kind of refusal as the one before, so it adds
    // no line.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 4, 1), D3DERR_INVALIDCALL);
    // Reads indices 3 to 5, ending exactly at the last one; starting at 4 in the next draw runs
    // one past it.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 3, 1), D3D_OK);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 4, 1), D3DERR_INVALIDCALL);
    // The same call refused for another reason, its count, so it gets a line of its own.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 0, 0x100000u), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_LINESTRIP, 0x100000u, t.memory, sizeof(MtVertex)),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 6, 2, t.memoryIndices, D3DFMT_INDEX16,
                                             t.memory, sizeof(MtVertex)),
              D3D_OK);
    // The indices 3, 4 and 5: the vertices the call names from 1 must run through 5.
    EXPECT_EQ(device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 1, 5, 1, t.memoryIndices + 3, D3DFMT_INDEX16,
                                             t.memory, sizeof(MtVertex)),
              D3D_OK);
    // One vertex fewer than the draw before: the range is now 1 to 4, and index 5 falls outside.
    EXPECT_EQ(device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 1, 4, 1, t.memoryIndices + 3, D3DFMT_INDEX16,
                                             t.memory, sizeof(MtVertex)),
              D3DERR_INVALIDCALL);
    // Five joined lines take six vertices, the whole array.
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_LINESTRIP, 5, t.memory, sizeof(MtVertex)), D3D_OK);
    // As many as one draw takes, each naming a vertex of its array.
    const std::vector<MtVertex> most(0xFFFFF);
    // All the indices are 0, so the largest indexed draw needs just the one vertex its call names.
    const std::vector<WORD> zeros(0xFFFFF);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_POINTLIST, 0xFFFFFu, most.data(), sizeof(MtVertex)), D3D_OK);
    EXPECT_EQ(device->DrawIndexedPrimitiveUP(D3DPT_POINTLIST, 0, 1, 0xFFFFFu, zeros.data(), D3DFMT_INDEX16,
                                             t.memory, sizeof(MtVertex)),
              D3D_OK);
    // One term for each accepted draw in order, the last standing for the two largest. Refused
    // draws add nothing.
    EXPECT_EQ(device->DrawnPrimitives(), 2u + 1u + 2u + 1u + 5u + 2u * 0xFFFFFu);
    // Six draws were refused but five lines are expected, in the order each kind first came up.
    const char* named[] = {"DrawPrimitive: 1048575 primitives read vertices 0 to 3145724",
                           "DrawIndexedPrimitive: 1 primitives read indices 4 to 6",
                           "DrawIndexedPrimitive: 1048576 primitives, past the 1048575",
                           "DrawPrimitiveUP: 1048576 primitives, past the 1048575",
                           "DrawIndexedPrimitiveUP: index 5 lies outside the 4 vertices from 1"};
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(sNamed.size(), std::size(named));
    for (std::size_t i = 0; i < std::size(named); ++i)
        EXPECT_NE(sNamed[i].find(named[i]), std::string::npos) << sNamed[i];
}
