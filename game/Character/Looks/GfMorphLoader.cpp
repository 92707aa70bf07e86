/*
 * Loads a table of morph targets and hands the checked models, with a vertex and an index buffer
 * for drawing, to a morph model. LoadTable is the entry: it fetches the table, whose
 * AfterConstruction checks its size, and calls LoadTargets. LoadTargets works on local variables
 * and writes to the morph model only at the end, so a failure on the way leaves that model as it
 * was. Failures travel as exceptions up to LoadTable, which turns them into false.
 */
#include "Character/Looks/GfMorphLoader.h"

#include "Character/Looks/GfMorphModel.h"
#include "foundation/MfReleaseLog.h"
#include "render/MfDrawableModel.h"
#include "render/MfGraphicsDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Refuse(const std::string& table, const char* why)
{
    __MrDebugMessageRelease("%s: %s", table.c_str(), why);
    MrThrow(kFileBad, kNoQualifier);
}

} // namespace

void GcMorphLoader::AfterConstruction()
{
    const MtULong count = Count();
    // Also keeps count - 1 below from wrapping round and assures LoadTargets of at least one
    // target.
    if (count == 0)
        Refuse(GetFileName().c_str(), "the morph table lists no target");
    // The last record's bytes must lie inside the image; this checks the offset too.
    Record(count - 1).U32(4);
}

void GcMorphLoader::LoadTargets(const _McBaseString& directory, const _McBaseString&,
                                GcMorphModel& model) const
{
    const std::string table = GetFileName().c_str();
    const MtULong count = Count();
    std::vector<McAutoRefPtr<McDrawableModel>> targets(count);
    std::vector<bool> named(count, false);
    MtULong fvf = 0, vertices = 0, faces = 0;
    for (MtULong i = 0; i < count; ++i) {
        const MtLong slot = TargetIndex(i);
        // With count records, numbers below count and no repeats, each slot gets filled, so
        // targets[0] exists further down. The number, not the record order, decides the place: a
        // first record numbered 2 goes to targets[2].
        if (slot < 0 || MtULong(slot) >= count || named[MtULong(slot)])
            Refuse(table, "a target number lies outside the table or is given twice");
        named[MtULong(slot)] = true;
        char id[5];
        TargetID(i).GetText(id);
        // Cut to 63 characters, as the name's 64-character buffer does.
        char path[64];
        std::snprintf(path, sizeof path, "%s/Xs/%.4s", directory.c_str(), id);
        McAutoRefPtr<McDrawableModel> target = McDrawableModel::Create(path);
        const ID3DXMesh* mesh = target ? target->GetMesh() : nullptr;
        if (!mesh)
            Refuse(table, "a target model has no mesh");
        if (mesh->GetNumBytesPerVertex() != GcMorphModel::VertexSize(mesh->GetFVF()))
            Refuse(table, "a target's vertex format is neither of the two morph vertices");
        // The first record, whichever slot it fills, sets the format and counts the others must
        // match.
        if (i == 0) {
            fvf = mesh->GetFVF();
            vertices = mesh->GetNumVertices();
            faces = mesh->GetNumFaces();
        } else if (mesh->GetFVF() != fvf || mesh->GetNumVertices() != vertices ||
                   mesh->GetNumFaces() != faces) {
            Refuse(table, "the targets' vertex formats, vertex counts or face counts differ");
        }
        targets[MtULong(slot)] = target;
    }
    // 65535 vertices have 65534 as their highest index, which fits 16 bits.
    if (vertices == 0 || vertices > 0xFFFF)
        Refuse(table, "the targets' vertex count does not fit 16-bit indices");
    // Target 0's faces, as 16-bit indices.
    ID3DXMesh* first = targets[0]->GetMesh();
    const auto indices = first->Indices();
    std::vector<MtUInt16> faces16(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= vertices)
            Refuse(table, "a face of target 0 names a vertex it does not have");
        faces16[i] = MtUInt16(indices[i]);
    }
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    IDirect3DVertexBuffer8* draw = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    BYTE* at = nullptr;
    // Three 2-byte indices per face: 100 faces take 600 bytes.
    const UINT ibBytes = UINT(faces * 6);
    // The tests stop at the first failure, and draw and ib start as null, so the branch releases
    // just what was made.
    if (!device ||
        device->CreateVertexBuffer(UINT(vertices * GcMorphModel::VertexSize(fvf)), 0, fvf, D3DPOOL_MANAGED,
                                   &draw) != D3D_OK ||
        device->CreateIndexBuffer(ibBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib) !=
            D3D_OK ||
        ib->Lock(0, 0, &at, 0) != D3D_OK) {
        if (draw)
            draw->Release();
        if (ib)
            ib->Release();
        __MrDebugMessageRelease("%s: the morph buffers could not be made", table.c_str());
        MrThrow(kFileBad, kNoQualifier);
    }
    // The smaller size bounds the copy, should the face count and the index list disagree.
    std::memcpy(at, faces16.data(), std::min<std::size_t>(ibBytes, faces16.size() * 2));
    ib->Unlock();
    // Nothing from here on refuses the table, so the model gets all of its new parts or none.
    model.morphGroup = std::move(targets);
    model.mFVF = fvf;
    model.mNumVertices = vertices;
    model.mNumFaces = faces;
    // Buffers from an earlier load are released before their pointers are overwritten.
    if (model.mDrawBuffer)
        model.mDrawBuffer->Release();
    if (model.morphIB)
        model.morphIB->Release();
    model.mDrawBuffer = draw;
    model.morphIB = ib;
}

bool GcMorphLoader::LoadTable(const char* path, const _McBaseString& directory, const _McBaseString& name,
                              GcMorphModel& model)
{
    try {
        GetSLKFile(path)->LoadTargets(directory, name, model);
        return true;
    } catch (const McCatchMessage& error) {
        // A table that cannot be opened returns false without a message here; other errors are
        // logged.
        if (!(error.mError == kFileOpen))
            __MrDebugMessageRelease("%s: morph targets not loaded", path);
    } catch (...) {
        __MrDebugMessageRelease("%s: morph targets not loaded", path);
    }
    return false;
}
