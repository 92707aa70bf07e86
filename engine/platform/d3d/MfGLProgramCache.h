#pragma once
// Platform-internal: the GLSL programs that give the GL device Direct3D 8's fixed-function
// pipeline. Each distinct combination of vertex layout, lighting, material sources, fog,
// texture-stage operations and alpha test gets its own program, generated once with those
// choices written into it (no per-pixel branching), and kept for the device's life.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

// Everything a program is specialised on. All fields are bytes, so the key has no padding
// and compares and hashes as raw memory.
struct MtGLProgramKey {
    // A stage that takes no part (disabled, or after a disabled one) is all zero.
    struct MtStage {
        std::uint8_t mColourOp, mColourArg1, mColourArg2;
        std::uint8_t mAlphaOp, mAlphaArg1, mAlphaArg2;
        std::uint8_t mCoordinateSet; // 0 or 1, or 0xFF when the vertex has no such set
        std::uint8_t mTransform;     // 1 when the texture transform (count 2) applies
    };

    std::uint8_t mPretransformed; // XYZRHW positions
    std::uint8_t mNormal, mDiffuse, mSpecular, mCoordinateSets;
    std::uint8_t mLighting;
    std::uint8_t mLightCount;
    std::array<std::uint8_t, 8> mLightTypes;
    // Where each material colour comes from: 0 the material, 1 the vertex diffuse colour,
    // 2 the vertex specular colour.
    std::uint8_t mDiffuseSource, mAmbientSource, mSpecularSource, mEmissiveSource;
    std::uint8_t mSpecularEnable, mLocalViewer, mNormalize;
    std::uint8_t mFog;        // 0 none, 1 per vertex, 2 per pixel
    std::uint8_t mFogFormula; // D3DFOGMODE of the fog used
    std::uint8_t mRangeFog;
    std::array<MtStage, 2> mStages;
    std::uint8_t mAlphaFunc; // D3DCMPFUNC, 0 when the alpha test is off
    // A point list drawn as point sprites, the first stage's texture across each: 0 not, 1 sized
    // by the point-size state, 2 sized per vertex.
    std::uint8_t mPointSprite;

    bool operator==(const MtGLProgramKey& other) const;
};

struct MtGLProgramKeyHash {
    std::size_t operator()(const MtGLProgramKey& key) const;
};

// Uniform locations of one program (-1 when the program does not use the uniform).
struct MtGLProgram {
    std::uint32_t mName = 0;
    int mWorldView = -1, mProjection = -1, mNormalMatrix = -1, mScreen = -1;
    int mTextureMatrix[2] = {-1, -1};
    int mSampler[2] = {-1, -1};
    int mMaterialDiffuse = -1, mMaterialAmbient = -1, mMaterialSpecular = -1, mMaterialEmissive = -1;
    int mMaterialPower = -1, mGlobalAmbient = -1;
    int mLightPosition = -1, mLightDirection = -1, mLightDiffuse = -1, mLightSpecular = -1,
        mLightAmbient = -1;
    int mLightAttenuation = -1, mLightSpot = -1;
    int mFogParameters = -1, mFogColour = -1, mTextureFactor = -1, mAlphaReference = -1;
    int mPointScale = -1, mPointSize = -1;
    // The device's uniform generations last sent to this program.
    std::array<std::uint32_t, 8> mSent{};
};

class McGLProgramCache {
public:
    McGLProgramCache() = default;
    McGLProgramCache(const McGLProgramCache&) = delete;
    McGLProgramCache& operator=(const McGLProgramCache&) = delete;
    ~McGLProgramCache();

    // The program for a key, compiled on first use; null if the driver refuses it.
    MtGLProgram* Find(const MtGLProgramKey& key);
    std::size_t Size() const { return mPrograms.size(); }

    static std::string VertexSource(const MtGLProgramKey& key);
    static std::string FragmentSource(const MtGLProgramKey& key);

private:
    std::unordered_map<MtGLProgramKey, std::unique_ptr<MtGLProgram>, MtGLProgramKeyHash> mPrograms;
};
