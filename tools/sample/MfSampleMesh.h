#pragma once
// A model in the game's model frame (z up) built of quads, every face drawn from both sides:
// the sample areas' floors with the blocks standing on them, and the models placed in them.

#include "tools/xfile/MfXModel.h"

#include <array>
#include <cmath>
#include <string>

class McAreaModel {
public:
    void Quad(const std::array<std::array<float, 3>, 4>& corners, float repeat)
    {
        const std::array<float, 3> u = Sub(corners[1], corners[0]), v = Sub(corners[3], corners[0]);
        std::array<float, 3> normal = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                       u[0] * v[1] - u[1] * v[0]};
        const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        for (float& n : normal)
            n /= length;
        static constexpr float kUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int side = 0; side < 2; ++side) {
            const MtULong first = MtULong(mMesh.mPositions.size());
            for (int c = 0; c < 4; ++c) {
                mMesh.mPositions.push_back(corners[std::size_t(c)]);
                mMesh.mTexCoords.push_back({kUV[c][0] * repeat, kUV[c][1] * repeat});
                const float sign = side ? -1.0f : 1.0f;
                mMesh.mNormals.push_back({normal[0] * sign, normal[1] * sign, normal[2] * sign});
            }
            if (side == 0) {
                mMesh.mFaces.push_back({first, first + 1, first + 2});
                mMesh.mFaces.push_back({first, first + 2, first + 3});
            } else {
                mMesh.mFaces.push_back({first, first + 2, first + 1});
                mMesh.mFaces.push_back({first, first + 3, first + 2});
            }
        }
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

    McXModelData Model(const std::string& texture)
    {
        mMesh.mName = "Area";
        mMesh.mNormalFaces = mMesh.mFaces;
        mMesh.mFaceMaterials.assign(mMesh.mFaces.size(), 0);
        McXMaterialData material;
        material.mTexture = texture;
        mMesh.mMaterials = {material};
        McXModelData model;
        model.mFrames.push_back({"Scene", kXIdentity, {mMesh}, {}});
        model.mDeclareStandardTemplates = true;
        return model;
    }

private:
    static std::array<float, 3> Sub(const std::array<float, 3>& a, const std::array<float, 3>& b)
    {
        return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    }

    McXMeshData mMesh;
};
