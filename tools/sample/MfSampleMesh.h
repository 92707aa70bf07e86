#pragma once
// A model in the game's model frame (z up) built of quads and triangles, every face drawn from
// both sides: the sample areas' floors with the blocks standing on them, and the models placed
// in them.

#include "tools/xfile/MfXModel.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

// A model of the one mesh with the one texture on all its faces, which are lit by their own
// normals.
inline McXModelData MrSingleMeshModel(McXMeshData mesh, const std::string& texture)
{
    mesh.mNormalFaces = mesh.mFaces;
    mesh.mFaceMaterials.assign(mesh.mFaces.size(), 0);
    McXMaterialData material;
    material.mTexture = texture;
    mesh.mMaterials = {material};
    McXModelData model;
    model.mFrames.push_back({"Scene", kXIdentity, {std::move(mesh)}, {}});
    model.mDeclareStandardTemplates = true;
    return model;
}

class McAreaModel {
public:
    void Quad(const std::array<std::array<float, 3>, 4>& corners, float repeat)
    {
        static constexpr std::array<std::array<float, 2>, 4> kUV = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        Face(corners, kUV, repeat);
    }

    void Triangle(const std::array<std::array<float, 3>, 3>& corners, float repeat)
    {
        static constexpr std::array<std::array<float, 2>, 3> kUV = {{{0, 0}, {1, 0}, {1, 1}}};
        Face(corners, kUV, repeat);
    }

    void Block(float x, float y, float half, float height)
    {
        const float x0 = x - half, x1 = x + half, y0 = y - half, y1 = y + half;
        Quad({{{x0, y0, height}, {x1, y0, height}, {x1, y1, height}, {x0, y1, height}}}, 1.0f);
        Quad({{{x0, y0, 0}, {x1, y0, 0}, {x1, y0, height}, {x0, y0, height}}}, 1.0f);
        Quad({{{x1, y0, 0}, {x1, y1, 0}, {x1, y1, height}, {x1, y0, height}}}, 1.0f);
        Quad({{{x1, y1, 0}, {x0, y1, 0}, {x0, y1, height}, {x1, y1, height}}}, 1.0f);
        Quad({{{x0, y1, 0}, {x0, y0, 0}, {x0, y0, height}, {x0, y1, height}}}, 1.0f);
    }

    // A box of the given corners in the model's x and y, from z0 up to z1, its texture repeating
    // once every `tile` units along each face. Its top and its four sides, drawn from both sides.
    void Box(float x0, float y0, float x1, float y1, float z0, float z1, float tile)
    {
        const float w = (x1 - x0) / tile, d = (y1 - y0) / tile, h = (z1 - z0) / tile;
        QuadUV({{{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}},
               {{{0, 0}, {w, 0}, {w, d}, {0, d}}});
        QuadUV({{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}},
               {{{0, h}, {w, h}, {w, 0}, {0, 0}}});
        QuadUV({{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}},
               {{{0, h}, {d, h}, {d, 0}, {0, 0}}});
        QuadUV({{{x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}}},
               {{{0, h}, {w, h}, {w, 0}, {0, 0}}});
        QuadUV({{{x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}}},
               {{{0, h}, {d, h}, {d, 0}, {0, 0}}});
    }

    void QuadUV(const std::array<std::array<float, 3>, 4>& corners,
                const std::array<std::array<float, 2>, 4>& uv)
    {
        Face(corners, uv, 1.0f);
    }

    void TriangleUV(const std::array<std::array<float, 3>, 3>& corners,
                    const std::array<std::array<float, 2>, 3>& uv)
    {
        Face(corners, uv, 1.0f);
    }

    // The faces added from here on take the model's texture of this index.
    void UseTexture(MtULong index) { mTexture = index; }

    McXModelData Model(const std::string& texture)
    {
        mMesh.mName = "Area";
        return MrSingleMeshModel(mMesh, texture);
    }

    // The model with one material for each texture, each face with the texture it was added with.
    McXModelData Model(const std::vector<std::string>& textures)
    {
        mMesh.mName = "Area";
        McXModelData model = MrSingleMeshModel(mMesh, textures.front());
        McXMeshData& mesh = model.mFrames.front().mMeshes.front();
        mesh.mFaceMaterials = mFaceTextures;
        mesh.mMaterials.clear();
        for (const std::string& texture : textures) {
            McXMaterialData material;
            material.mTexture = texture;
            mesh.mMaterials.push_back(material);
        }
        return model;
    }

private:
    // A flat face of three or four corners, its front side counter-clockwise, drawn from both sides.
    template <std::size_t N>
    void Face(const std::array<std::array<float, 3>, N>& corners,
              const std::array<std::array<float, 2>, N>& uv, float repeat)
    {
        const std::array<float, 3> u = Sub(corners[1], corners[0]), v = Sub(corners[N - 1], corners[0]);
        std::array<float, 3> normal = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                       u[0] * v[1] - u[1] * v[0]};
        const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        for (float& n : normal)
            n /= length;
        for (int side = 0; side < 2; ++side) {
            const MtULong first = MtULong(mMesh.mPositions.size());
            for (std::size_t c = 0; c < N; ++c) {
                mMesh.mPositions.push_back(corners[c]);
                mMesh.mTexCoords.push_back({uv[c][0] * repeat, uv[c][1] * repeat});
                const float sign = side ? -1.0f : 1.0f;
                mMesh.mNormals.push_back({normal[0] * sign, normal[1] * sign, normal[2] * sign});
            }
            for (MtULong c = 1; c + 1 < N; ++c) {
                if (side == 0)
                    mMesh.mFaces.push_back({first, first + c, first + c + 1});
                else
                    mMesh.mFaces.push_back({first, first + c + 1, first + c});
                mFaceTextures.push_back(mTexture);
            }
        }
    }

    static std::array<float, 3> Sub(const std::array<float, 3>& a, const std::array<float, 3>& b)
    {
        return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    }

    McXMeshData mMesh;
    std::vector<MtULong> mFaceTextures;
    MtULong mTexture = 0;
};
