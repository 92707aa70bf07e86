/*
 * Turns a parsed mesh object into flat vertex, index, adjacency and weight arrays in two phases.
 * MeshReader::Read takes the object's own positions and polygons, then its children, which are
 * checked against those two, and builds the output only after that. BuildVertices has to run
 * before the other build steps: it fills mSourceOf, which BuildWeights walks, and
 * mPositionCorners, from which BuildAdjacency finds neighbours. Colours, texture coordinates and
 * influences are kept by position, while vertices can outnumber positions where normals differ.
 */
#include "platform/xfile/MfXMeshReader.h"

#include "platform/xfile/MfDirectXFile.h"
#include "platform/xfile/MfXValueReader.h"

#include "base/MfError.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace {

[[noreturn]] void Bad()
{
    throw McCatchMessage{kFileBad, kNoQualifier};
}

using Vector3 = std::array<float, 3>;

// ReadPolygons fills this so that a polygon's corners run from its entry in mFirst up to the next
// one: a triangle followed by a quad gives {0, 3, 7}. Without polygons mFirst still holds its end
// entry, 0.
struct Polygons {
    std::vector<DWORD> mCorners; // corner indices of every polygon, one after another
    std::vector<DWORD> mFirst;   // first corner of each polygon, plus the end
};

std::vector<Vector3> ReadVectors(McXValueReader& values)
{
    const DWORD count = values.Integer();
    // The count comes from the file, so Expect gets it, with the three floats each entry takes,
    // before it sizes the vector.
    values.Expect(count, 3);
    std::vector<Vector3> vectors(count);
    for (Vector3& v : vectors)
        v = {values.Float(), values.Float(), values.Float()};
    return vectors;
}

// Polygons whose corners index a table of limit entries.
Polygons ReadPolygons(McXValueReader& values, DWORD limit)
{
    const DWORD count = values.Integer();
    values.Expect(count, 1);
    Polygons polygons;
    polygons.mFirst.reserve(std::size_t(count) + 1);
    for (DWORD f = 0; f < count; ++f) {
        polygons.mFirst.push_back(DWORD(polygons.mCorners.size()));
        const DWORD corners = values.Integer();
        values.Expect(corners, 1);
        if (corners < 3)
            Bad();
        for (DWORD c = 0; c < corners; ++c) {
            const DWORD index = values.Integer();
            // Tested once here, so BuildVertices can index mPositions and mNormals by corner
            // without testing again.
            if (index >= limit)
                Bad();
            polygons.mCorners.push_back(index);
        }
    }
    polygons.mFirst.push_back(DWORD(polygons.mCorners.size()));
    return polygons;
}

// The child as a data object: inline, or the object a reference names.
const McXDataObject& Resolve(const McXChild& child, const McXDocument& document)
{
    // An inline object wins, then a name; the GUID is used only when the name is empty. A name
    // that finds nothing raises the error and does not fall back to the GUID.
    if (child.mObject)
        return *child.mObject;
    const McXDataObject* found = !child.mReferenceName.empty() ? document.FindByName(child.mReferenceName)
                                                               : document.FindByGuid(child.mReferenceGuid);
    if (found == nullptr)
        Bad();
    return *found;
}

bool Is(const McXDataObject& object, const GUID& type)
{
    return object.mTemplate->mGuid == type;
}

D3DCOLORVALUE Color(McXValueReader& values, bool withAlpha)
{
    D3DCOLORVALUE color;
    color.r = values.Float();
    color.g = values.Float();
    color.b = values.Float();
    // Without alpha nothing is consumed for it, so the next read starts right after blue, and the
    // colour is opaque.
    color.a = withAlpha ? values.Float() : 1.0f;
    return color;
}

DWORD PackColor(const D3DCOLORVALUE& c)
{
    const auto channel = [](float value) {
        // Values are clamped and then rounded to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.5 is
        // cut to 1 and gives 255.
        const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        return DWORD(clamped * 255.0f + 0.5f);
    };
    return (channel(c.a) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// Keeps references to the mesh and the document, so both must outlive it. Read works once per
// reader, since it appends to the members and moves mContent out.
class MeshReader {
public:
    MeshReader(const McXDataObject& mesh, const McXDocument& document) : mMesh(mesh), mDocument(document) {}

    McXMeshContent Read()
    {
        McXValueReader values(mMesh);
        mPositions = ReadVectors(values);
        // The order is fixed: polygons need the position count as their limit, ReadNormals
        // compares with mFaces and ReadMaterials counts its faces.
        mFaces = ReadPolygons(values, DWORD(mPositions.size()));
        for (const McXChild& child : mMesh.mChildren) {
            const McXDataObject& object = Resolve(child, mDocument);
            // The flags let the first list of a kind count and skip later ones. Skin weights have
            // no flag because each such object adds another bone.
            if (Is(object, TID_D3DRMMeshNormals) && !mHasNormals)
                ReadNormals(object);
            else if (Is(object, TID_D3DRMMeshTextureCoords) && !mHasTexCoords)
                ReadTexCoords(object);
            else if (Is(object, TID_D3DRMMeshVertexColors) && !mHasColors)
                ReadColors(object);
            else if (Is(object, TID_D3DRMMeshMaterialList) && !mHasMaterials)
                ReadMaterials(object);
            else if (Is(object, DXFILEOBJ_SkinWeights))
                ReadSkinWeights(object);
        }
        if (!mHasMaterials) {
            // A mesh without a material list draws with one plain white material.
            D3DMATERIAL8 plain{};
            plain.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
            mContent.mMaterials.push_back(plain);
            mContent.mHasTexture.push_back(false);
            mContent.mTextures.emplace_back();
        }
        BuildVertices();
        BuildAdjacency();
        BuildWeights();
        return std::move(mContent);
    }

private:
    void ReadNormals(const McXDataObject& object)
    {
        McXValueReader values(object);
        mNormals = ReadVectors(values);
        mNormalFaces = ReadPolygons(values, DWORD(mNormals.size()));
        // Equal mFirst tables mean equal corner counts polygon by polygon, so entry c of
        // mNormalFaces.mCorners belongs to entry c of mFaces.mCorners. BuildVertices relies on
        // that pairing.
        if (mNormalFaces.mFirst != mFaces.mFirst)
            Bad();
        mHasNormals = true;
    }

    void ReadTexCoords(const McXDataObject& object)
    {
        McXValueReader values(object);
        const DWORD count = values.Integer();
        // Coordinates carry no index and belong to positions by order alone, so the list must
        // match the positions exactly.
        if (count != mPositions.size())
            Bad();
        values.Expect(count, 2);
        mTexCoords.resize(count);
        for (auto& uv : mTexCoords)
            uv = {values.Float(), values.Float()};
        mHasTexCoords = true;
    }

    void ReadColors(const McXDataObject& object)
    {
        McXValueReader values(object);
        const DWORD count = values.Integer();
        // Five values an entry: the position index and four channels. Positions the list leaves
        // out stay opaque white, and a repeated index keeps its last colour.
        values.Expect(count, 5);
        mColors.assign(mPositions.size(), 0xFFFFFFFFu);
        for (DWORD i = 0; i < count; ++i) {
            const DWORD index = values.Integer();
            if (index >= mPositions.size())
                Bad();
            mColors[index] = PackColor(Color(values, true));
        }
        mHasColors = true;
    }

    void ReadMaterials(const McXDataObject& object)
    {
        McXValueReader values(object);
        const DWORD materials = values.Integer();
        const DWORD given = values.Integer();
        values.Expect(given, 1);
        const DWORD faces = DWORD(mFaces.mFirst.size() - 1);
        // An empty list is refused when there are faces, because the loop below copies from face f
        // - 1 and the first face has none. Two given values 0, 1 over four faces become 0, 1, 1,
        // 1.
        if (given > faces || (given == 0 && faces > 0))
            Bad();
        mFaceMaterials.resize(faces);
        for (DWORD f = 0; f < faces; ++f) {
            // A shorter list gives its last material to the remaining faces.
            mFaceMaterials[f] = f < given ? values.Integer() : mFaceMaterials[f - 1];
            if (mFaceMaterials[f] >= materials)
                Bad();
        }
        for (const McXChild& child : object.mChildren) {
            const McXDataObject& material = Resolve(child, mDocument);
            if (Is(material, TID_D3DRMMaterial))
                ReadMaterial(material);
        }
        // Every face's number was held below materials, so this equality makes those numbers valid
        // indices into mMaterials.
        if (mContent.mMaterials.size() != materials)
            Bad();
        mHasMaterials = true;
    }

    void ReadMaterial(const McXDataObject& object)
    {
        McXValueReader values(object);
        D3DMATERIAL8 material{};
        // Read in the order in which the Material template declares its members.
        material.Diffuse = Color(values, true);
        material.Power = values.Float();
        material.Specular = Color(values, false);
        material.Emissive = Color(values, false);
        bool hasTexture = false;
        std::string texture;
        for (const McXChild& child : object.mChildren) {
            const McXDataObject& name = Resolve(child, mDocument);
            if (Is(name, TID_D3DRMTextureFilename)) {
                McXValueReader filename(name);
                texture = filename.String();
                hasTexture = true;
                break;
            }
        }
        // The three vectors grow together, so one material number indexes them all. The flag tells
        // a material without a texture from one whose file name is empty.
        mContent.mMaterials.push_back(material);
        mContent.mHasTexture.push_back(hasTexture);
        mContent.mTextures.push_back(std::move(texture));
    }

    void ReadSkinWeights(const McXDataObject& object)
    {
        McXValueReader values(object);
        mContent.mBoneNames.push_back(values.String());
        const DWORD count = values.Integer();
        values.Expect(count, 2);
        // A bone's number is its place in mBoneNames. mBoneOffsets gets its entry in this same
        // call, which keeps both lists in step even for a bone without vertices.
        const DWORD bone = DWORD(mContent.mBoneNames.size() - 1);
        // All indices come before all weights in the file, so the indices are held until their
        // weights are read.
        std::vector<DWORD> vertices(count);
        for (DWORD& vertex : vertices) {
            vertex = values.Integer();
            if (vertex >= mPositions.size())
                Bad();
        }
        for (DWORD vertex : vertices)
            mBoneInfluences.push_back({vertex, {bone, values.Float()}});
        D3DMATRIX offset;
        for (auto& row : offset.m) {
            for (float& element : row)
                element = values.Float();
        }
        mContent.mBoneOffsets.push_back(offset);
    }

    // Splits positions whose corners carry different normals, then lays the vertices out in
    // the flexible vertex format: position, normal, diffuse colour, texture coordinates.
    void BuildVertices()
    {
        const DWORD positions = DWORD(mPositions.size());
        mSourceOf.resize(positions);
        for (DWORD p = 0; p < positions; ++p)
            mSourceOf[p] = p;
        std::vector<DWORD> normalOf(positions, kUnset);
        std::vector<DWORD> corners = mFaces.mCorners;
        if (mHasNormals) {
            // The first corner at a position claims the original vertex for its normal. With four
            // positions and corners at position 2 carrying normals 5, 7, 7, the first keeps vertex
            // 2, the second appends vertex 4 and the third finds vertex 4 here.
            std::unordered_map<MtUInt64, DWORD> split;
            for (std::size_t c = 0; c < corners.size(); ++c) {
                const DWORD p = mFaces.mCorners[c];
                const DWORD n = mNormalFaces.mCorners[c];
                if (normalOf[p] == kUnset || normalOf[p] == n) {
                    normalOf[p] = n;
                    continue;
                }
                const MtUInt64 key = (MtUInt64(p) << 32) | n;
                auto [found, added] = split.try_emplace(key, DWORD(mSourceOf.size()));
                if (added) {
                    mSourceOf.push_back(p);
                    normalOf.push_back(n);
                }
                corners[c] = found->second;
            }
        }
        // The copying loop below must write the same parts in the same order; with all four the
        // stride is 12 + 12 + 4 + 8 = 36.
        DWORD fvf = D3DFVF_XYZ;
        DWORD stride = 12;
        if (mHasNormals) {
            fvf |= D3DFVF_NORMAL;
            stride += 12;
        }
        if (mHasColors) {
            fvf |= D3DFVF_DIFFUSE;
            stride += 4;
        }
        if (mHasTexCoords) {
            fvf |= D3DFVF_TEX1;
            stride += 8;
        }
        mContent.mFVF = fvf;
        mContent.mStride = stride;
        mContent.mVertices.assign(mSourceOf.size() * stride, 0);
        for (std::size_t v = 0; v < mSourceOf.size(); ++v) {
            BYTE* out = mContent.mVertices.data() + v * stride;
            const DWORD p = mSourceOf[v];
            std::memcpy(out, mPositions[p].data(), 12);
            out += 12;
            if (mHasNormals) {
                // A position that no corner uses has no normal; its bytes stay zero from the
                // assign above.
                if (normalOf[v] != kUnset)
                    std::memcpy(out, mNormals[normalOf[v]].data(), 12);
                out += 12;
            }
            if (mHasColors) {
                std::memcpy(out, &mColors[p], 4);
                out += 4;
            }
            if (mHasTexCoords)
                std::memcpy(out, mTexCoords[p].data(), 8);
        }
        // Polygons become fans of triangles, each keeping its polygon's material.
        for (std::size_t f = 0; f + 1 < mFaces.mFirst.size(); ++f) {
            const DWORD first = mFaces.mFirst[f];
            // For a quad with corners 4 to 7, c runs over 5 and 6 and gives the triangles (4, 5,
            // 6) and (4, 6, 7).
            for (DWORD c = first + 1; c + 1 < mFaces.mFirst[f + 1]; ++c) {
                mContent.mIndices.insert(mContent.mIndices.end(),
                                         {corners[first], corners[c], corners[c + 1]});
                mPositionCorners.insert(mPositionCorners.end(),
                                        {mFaces.mCorners[first], mFaces.mCorners[c], mFaces.mCorners[c + 1]});
                mContent.mAttributes.push_back(mHasMaterials ? mFaceMaterials[f] : 0);
            }
        }
    }

    // Triangles meet across an edge when they share its two positions in opposite order;
    // positions, not split vertices, so a seam of normals still joins.
    void BuildAdjacency()
    {
        const std::size_t triangles = mPositionCorners.size() / 3;
        std::unordered_map<MtUInt64, DWORD> edges;
        edges.reserve(mPositionCorners.size());
        const auto edge = [&](std::size_t t, int k) {
            const DWORD a = mPositionCorners[t * 3 + std::size_t(k)];
            const DWORD b = mPositionCorners[t * 3 + std::size_t((k + 1) % 3)];
            return std::pair{a, b};
        };
        for (std::size_t t = 0; t < triangles; ++t) {
            for (int k = 0; k < 3; ++k) {
                const auto [a, b] = edge(t, k);
                // The key keeps the edge's direction. If several triangles have the same directed
                // edge, the first one stays and is the neighbour found across it.
                edges.try_emplace((MtUInt64(a) << 32) | b, DWORD(t));
            }
        }
        mContent.mAdjacency.assign(triangles * 3, kD3DXNoNeighbour);
        for (std::size_t t = 0; t < triangles; ++t) {
            for (int k = 0; k < 3; ++k) {
                const auto [a, b] = edge(t, k);
                // Triangles (0, 1, 2) and (2, 1, 3) hold edges 1 to 2 and 2 to 1, so each finds
                // the other by the swapped key. Comparing with t keeps a triangle with a repeated
                // corner from neighbouring itself.
                const auto found = edges.find((MtUInt64(b) << 32) | a);
                if (found != edges.end() && found->second != t)
                    mContent.mAdjacency[t * 3 + std::size_t(k)] = found->second;
            }
        }
    }

    // The influences of every vertex, a split copy sharing those of its position.
    void BuildWeights()
    {
        const std::size_t positions = mPositions.size();
        // A counting sort by position. Influences on positions 2, 0, 2 of three count to {0, 1, 0,
        // 2}, which sums to the starts {0, 1, 1, 3}, so position 2 owns entries 1 and 2.
        std::vector<DWORD> count(positions + 1, 0);
        for (const auto& [vertex, influence] : mBoneInfluences)
            ++count[vertex + 1];
        for (std::size_t p = 0; p < positions; ++p)
            count[p + 1] += count[p];
        std::vector<McXInfluence> byPosition(mBoneInfluences.size());
        // A copy, because filling advances these starts while count is needed unchanged below.
        std::vector<DWORD> next(count.begin(), count.end() - 1);
        for (const auto& [vertex, influence] : mBoneInfluences)
            byPosition[next[vertex]++] = influence;
        McXSkinWeights& weights = mContent.mWeights;
        weights.mFirst.reserve(mSourceOf.size() + 1);
        for (DWORD p : mSourceOf) {
            weights.mFirst.push_back(DWORD(weights.mInfluences.size()));
            weights.mInfluences.insert(weights.mInfluences.end(), byPosition.begin() + count[p],
                                       byPosition.begin() + count[p + 1]);
        }
        // The end entry lets MrXSkinVertices read mFirst[v + 1] for the last vertex too.
        weights.mFirst.push_back(DWORD(weights.mInfluences.size()));
    }

    static constexpr DWORD kUnset = 0xFFFFFFFF;

    const McXDataObject& mMesh;
    const McXDocument& mDocument;
    McXMeshContent mContent;
    std::vector<Vector3> mPositions;
    Polygons mFaces;
    bool mHasNormals = false;
    std::vector<Vector3> mNormals;
    Polygons mNormalFaces;
    bool mHasTexCoords = false;
    std::vector<std::array<float, 2>> mTexCoords;
    bool mHasColors = false;
    std::vector<DWORD> mColors;
    bool mHasMaterials = false;
    std::vector<DWORD> mFaceMaterials;
    std::vector<std::pair<DWORD, McXInfluence>> mBoneInfluences;
    std::vector<DWORD> mSourceOf;        // the position each vertex was made from
    std::vector<DWORD> mPositionCorners; // the triangles' corners as positions
};

} // namespace

// Raises kFileBad for an object of another template. The result owns its data and keeps no
// reference to mesh or document.
McXMeshContent MrXReadMesh(const McXDataObject& mesh, const McXDocument& document)
{
    if (!Is(mesh, TID_D3DRMMesh))
        Bad();
    return MeshReader(mesh, document).Read();
}
