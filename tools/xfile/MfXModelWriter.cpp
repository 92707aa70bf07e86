/*
 * Walks a model depth first and turns it into calls on one McXWriter, whose Finish hands back the
 * file's bytes. Template declarations go out first, then the top-level mesh, then the frames, each
 * object's nested objects written before it is closed. Separators follow the text form's grammar
 * whatever form is asked for, since the writer drops them in binary. The writer only appends, so
 * the order of calls is the order in the file, and a ModelWriter serves for one Write.
 */
#include "tools/xfile/MfXModelWriter.h"

#include "platform/xfile/MfXFileParser.h"
#include "platform/xfile/MfXStandardTemplates.h"

#include <algorithm>
#include <set>
#include <span>

namespace {

// Starts with a file header because it goes through the ordinary parser. Matrix4x4 is used but not
// declared here, so the standard templates have to be known when this is parsed.
const char kSkinTemplates[] = R"(xof 0303txt 0032
template XSkinMeshHeader { <3CF169CE-FF7C-44AB-93C0-F78F62D172E2>
 WORD nMaxSkinWeightsPerVertex; WORD nMaxSkinWeightsPerFace; WORD nBones; }
template SkinWeights { <6F0D123B-BAD2-4167-A0D0-80224F25FABB>
 STRING transformNodeName; DWORD nWeights; array DWORD vertexIndices[nWeights];
 array FLOAT weights[nWeights]; Matrix4x4 matrixOffset; }
)";

// Parses text as a whole X file and keeps just its templates, copied out because the parse result
// dies with the statement. Templates that text refers to without declaring come from known.
McXTemplateSet Templates(const char* text, std::size_t size, const McXTemplateSet& known)
{
    return MrXParseFile(std::span(reinterpret_cast<const MtUInt8*>(text), size), known)->mTemplates;
}

// Searches the frame's own meshes, then recurses into its child frames, stopping at the first mesh
// with skin data. A frame with neither gives false.
bool HasSkin(const McXFrameData& frame)
{
    for (const McXMeshData& mesh : frame.mMeshes) {
        if (!mesh.mSkin.empty())
            return true;
    }
    return std::any_of(frame.mFrames.begin(), frame.mFrames.end(), HasSkin);
}

class ModelWriter {
public:
    ModelWriter(MeXFileForm form, bool doubles) : mOut(form, doubles) {}

    std::vector<MtUInt8> Write(const McXModelData& model)
    {
        const McXTemplateSet standard = Templates(D3DRM_XTEMPLATES, D3DRM_XTEMPLATE_BYTES, {});
        // The - 1 keeps the literal's terminating zero out of the parsed text.
        const McXTemplateSet withSkin = Templates(kSkinTemplates, sizeof kSkinTemplates - 1, standard);
        if (model.mDeclareStandardTemplates) {
            // The whole list is declared whatever the model holds, with types ahead of those built
            // from them: Vector and MeshFace before Mesh, say. A name missing from the set makes
            // at throw.
            for (const char* name : {"Vector", "MeshFace", "Coords2d", "Matrix4x4", "ColorRGBA", "ColorRGB",
                                     "TextureFilename", "Material", "MeshTextureCoords", "MeshMaterialList",
                                     "MeshNormals", "Mesh", "FrameTransformMatrix", "Frame"})
                mOut.DeclareTemplate(*standard.at(name));
        }
        // The whole tree is searched up front, since a declaration cannot be put in once data has
        // been written.
        const bool skin = (model.mMesh && !model.mMesh->mSkin.empty()) ||
                          std::any_of(model.mFrames.begin(), model.mFrames.end(), HasSkin);
        if (skin) {
            mOut.DeclareTemplate(*withSkin.at("XSkinMeshHeader"));
            mOut.DeclareTemplate(*withSkin.at("SkinWeights"));
        }
        if (model.mMesh)
            WriteMesh(*model.mMesh);
        for (const McXFrameData& frame : model.mFrames)
            WriteFrame(frame);
        return mOut.Finish();
    }

private:
    // Ends item i of count: ',' between items, ';' after the last (the text form's array rule).
    void EndItem(std::size_t i, std::size_t count) { mOut.Separator(i + 1 < count ? ',' : ';'); }

    // Ends each value with ';', as members of a structure are: {1, 2, 3} gives 1.0;2.0;3.0; and
    // the caller adds the mark that ends the structure itself.
    void Floats(std::span<const float> values)
    {
        for (float value : values) {
            mOut.Float(value);
            mOut.Separator(';');
        }
    }

    // The 16 values are one array, so commas part them; the last has the array's ';' and then the
    // structure's own: ...0.0,1.0;;
    void Matrix(const MtXMatrix& matrix)
    {
        for (std::size_t i = 0; i < 16; ++i) {
            mOut.Float(matrix[i]);
            EndItem(i, 16);
        }
        mOut.Separator(';');
    }

    // Writes the count, then the vectors as an array of structures. Two of them give
    // 2;1.0;2.0;3.0;,4.0;5.0;6.0;; where the comma parts the vectors and the last ';' ends the
    // array.
    template <std::size_t N> void Vectors(const std::vector<std::array<float, N>>& vectors)
    {
        mOut.Integer(MtULong(vectors.size()));
        mOut.Separator(';');
        for (std::size_t i = 0; i < vectors.size(); ++i) {
            Floats(vectors[i]);
            EndItem(i, vectors.size());
        }
        // With no items the loop never writes the array's closing ';', so it is added here, giving
        // 0;;
        if (vectors.empty())
            mOut.Separator(';');
    }

    // Each face is its corner count and then its indices. A single triangle gives 1;3;0,1,2;;
    // where the first ';' after the 2 ends the indices and the second ends the array of faces.
    void Faces(const std::vector<std::vector<MtULong>>& faces)
    {
        mOut.Integer(MtULong(faces.size()));
        mOut.Separator(';');
        for (std::size_t i = 0; i < faces.size(); ++i) {
            mOut.Integer(MtULong(faces[i].size()));
            mOut.Separator(';');
            for (std::size_t j = 0; j < faces[i].size(); ++j) {
                mOut.Integer(faces[i][j]);
                EndItem(j, faces[i].size());
            }
            EndItem(i, faces.size());
        }
        if (faces.empty())
            mOut.Separator(';');
    }

    // Writes no count, so callers write it first; {4, 5} gives 4,5; and an empty list gives
    // nothing at all.
    void Integers(const std::vector<MtULong>& values)
    {
        for (std::size_t i = 0; i < values.size(); ++i) {
            mOut.Integer(values[i]);
            EndItem(i, values.size());
        }
    }

    // Values go in the order of the Material template's members, as the file does not name them.
    // Each colour needs a ';' beyond those of Floats to end it as a structure: 1.0;1.0;1.0;1.0;;
    void WriteMaterial(const McXMaterialData& material)
    {
        mOut.Open("Material");
        Floats(material.mFaceColor);
        mOut.Separator(';');
        mOut.Float(material.mPower);
        mOut.Separator(';');
        Floats(material.mSpecular);
        mOut.Separator(';');
        Floats(material.mEmissive);
        mOut.Separator(';');
        if (!material.mTexture.empty()) {
            mOut.Open("TextureFilename");
            mOut.String(material.mTexture);
            mOut.Separator(';');
            mOut.Close();
        }
        mOut.Close();
    }

    // Works out the header's two maxima from the bones' vertex lists before writing, as the header
    // comes ahead of the SkinWeights objects. If a triangle's corners are held by bones {0, 1},
    // {1} and {2}, perVertex is 2 and perFace is 3.
    void WriteSkin(const McXMeshData& mesh)
    {
        // Sets of bone indices, so a bone that lists a vertex twice counts once, and one shared by
        // several corners counts once for the face.
        std::vector<std::set<std::size_t>> bonesOfVertex(mesh.mPositions.size());
        for (std::size_t bone = 0; bone < mesh.mSkin.size(); ++bone) {
            for (MtULong vertex : mesh.mSkin[bone].mVertices) {
                // An index past the positions has no set to go into and is left out of the tally.
                if (vertex < bonesOfVertex.size())
                    bonesOfVertex[vertex].insert(bone);
            }
        }
        std::size_t perVertex = 0;
        for (const auto& bones : bonesOfVertex)
            perVertex = std::max(perVertex, bones.size());
        std::size_t perFace = 0;
        for (const auto& face : mesh.mFaces) {
            std::set<std::size_t> bones;
            for (MtULong vertex : face) {
                if (vertex < bonesOfVertex.size())
                    bones.insert(bonesOfVertex[vertex].begin(), bonesOfVertex[vertex].end());
            }
            perFace = std::max(perFace, bones.size());
        }
        mOut.Open("XSkinMeshHeader");
        for (std::size_t value : {perVertex, perFace, mesh.mSkin.size()}) {
            mOut.Integer(MtULong(value));
            mOut.Separator(';');
        }
        mOut.Close();
        for (const McXSkinWeightsData& weights : mesh.mSkin) {
            mOut.Open("SkinWeights");
            mOut.String(weights.mBone);
            mOut.Separator(';');
            // This one count sizes both arrays in the template, so mWeights must be as long as
            // mVertices.
            mOut.Integer(MtULong(weights.mVertices.size()));
            mOut.Separator(';');
            Integers(weights.mVertices);
            for (std::size_t i = 0; i < weights.mWeights.size(); ++i) {
                mOut.Float(weights.mWeights[i]);
                EndItem(i, weights.mWeights.size());
            }
            Matrix(weights.mOffset);
            mOut.Close();
        }
    }

    // Positions and faces are the Mesh template's own members and must come first; the nested
    // objects follow, each left out when its data is empty.
    void WriteMesh(const McXMeshData& mesh)
    {
        mOut.Open("Mesh", mesh.mName);
        Vectors(mesh.mPositions);
        Faces(mesh.mFaces);
        if (!mesh.mNormals.empty()) {
            mOut.Open("MeshNormals");
            Vectors(mesh.mNormals);
            Faces(mesh.mNormalFaces);
            mOut.Close();
        }
        if (!mesh.mTexCoords.empty()) {
            mOut.Open("MeshTextureCoords");
            Vectors(mesh.mTexCoords);
            mOut.Close();
        }
        if (!mesh.mMaterials.empty()) {
            mOut.Open("MeshMaterialList");
            // The number of materials comes before the number of face indices: two materials over
            // three faces give 2;3;0,1,1;;
            mOut.Integer(MtULong(mesh.mMaterials.size()));
            mOut.Separator(';');
            mOut.Integer(MtULong(mesh.mFaceMaterials.size()));
            mOut.Separator(';');
            Integers(mesh.mFaceMaterials);
            // Ends the index array's member; when mFaceMaterials is empty this is the sole mark
            // after the count, giving 0;;
            mOut.Separator(';');
            for (const McXMaterialData& material : mesh.mMaterials)
                WriteMaterial(material);
            mOut.Close();
        }
        if (!mesh.mSkin.empty())
            WriteSkin(mesh);
        mOut.Close();
    }

    // Children are written between the parent's Open and Close, which is what nests them in the
    // file; the recursion goes as deep as the frame tree.
    void WriteFrame(const McXFrameData& frame)
    {
        mOut.Open("Frame", frame.mName);
        if (frame.mMatrix) {
            mOut.Open("FrameTransformMatrix");
            Matrix(*frame.mMatrix);
            mOut.Close();
        }
        for (const McXMeshData& mesh : frame.mMeshes)
            WriteMesh(mesh);
        for (const McXFrameData& child : frame.mFrames)
            WriteFrame(child);
        mOut.Close();
    }

    McXWriter mOut;
};

} // namespace

std::vector<MtUInt8> MrXWriteModel(const McXModelData& model, MeXFileForm form, bool doubles)
{
    return ModelWriter(form, doubles).Write(model);
}
