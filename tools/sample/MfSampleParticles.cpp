#include "tools/sample/MfSampleParticles.h"

#include "tools/formats/MfEmitterTableWriter.h"
#include "tools/formats/MfMaterialListWriter.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleMesh.h"
#include "tools/xfile/MfXModelWriter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr MtULong kPortalClass = 6;
constexpr MtULong kSparksClass = 40;
// The classes the game starts by number that the sample level reaches: the hero's dust and
// splash at its steps, the bubbles that follow it under water, a shot's trails and its explosion,
// a creature's hit, a picked-up token and the hero's death. The hero's smoke (class 14) is left
// out: the game gives it off at 40 life points and below, and the sample hero has ten.
constexpr MtULong kDustClass = 10;
constexpr MtULong kSplashClass = 11;
constexpr MtULong kBubblesClass = 13;
constexpr MtULong kShotRingClass = 16;
constexpr MtULong kDeathBurstClass = 23;
constexpr MtULong kTokenClass = 27;
constexpr MtULong kExplosionClass = 32;
constexpr MtULong kHitClass = 33;
constexpr MtULong kShotSparkClass = 36;
// The area's own record only has to differ from its parent.
constexpr MtULong kAreaSparks = 100;
constexpr MtULong kStarGroup = 0;
constexpr MtULong kDustGroup = 1;

// Where the marker stands above the floor: the portal hangs 2 below it, 15 high, so that its
// foot touches the floor.
constexpr float kMarkerHeight = 9.5f;
constexpr float kSlabHalf = 3.0f, kSlabThickness = 0.5f;
// Beside the gate: left of the hero's way through it, the fountain right of it, short of the
// crate.
constexpr std::array<float, 3> kPortalFromOrigin = {-14.0f, 0.0f, -1199.0f};
// World coordinates: the fountain's foot on the floor.
constexpr std::array<float, 3> kSparksAt = {24.0f, -400.0f, 1803.0f};

// The portal's sparkles and the fountain's sparks show the share of their particles that the
// setting "ParticleDetail" asks for, everywhere in the court, and thin out beyond it.
constexpr MtULong kDistanceDetail = 23;
constexpr float kDetailNear = 1000.0f, kDetailFar = 2000.0f;

// Sparkles born on a ring round the portal's foot, the ring's point going round once in 1.2 s,
// rising in a helix, pale blue fading to clear violet over 1.6 s.
// Emitter words: 4 interval, 5 its accumulator, 6 the ring's angle, 7 its period, 8 its radius,
// 9 to 11 the rise, 12 and 13 the colours at birth and death.
// Particle words: 5 time left, 6 to 8 velocity, 9 to 11 the point on the ring.
GtEmitterClass PortalSparkles()
{
    GtEmitterClass c;
    c.classId = c.superClassId = kPortalClass;
    c.emitterSize = 16;
    c.particleSize = 12;
    c.maxParticles = 64;
    c.initList = {{0, {N(kStarGroup)}},
                  {51, {E(4), K(0.03f)}},
                  {51, {E(5), K(0)}},
                  {51, {E(6), K(0)}},
                  {51, {E(7), K(1.2f)}},
                  {51, {E(8), K(7)}},
                  {53, {E(9), K(0), K(5), K(0)}},
                  {52, {E(12), N(170), N(210), N(255), N(255)}},
                  {52, {E(13), N(110), N(60), N(255), N(0)}}};
    c.processList = {
        {150, {E(6), E(7)}}, {kDistanceDetail, {K(kDetailNear), K(kDetailFar)}}, {20, {E(4), E(5), N(0)}}};
    c.particleInitList = {{53, {P(9), K(0), K(0), K(0)}},
                          {151, {P(9), E(6), E(8)}},
                          {110, {P(0), E(0), P(9)}},
                          {93, {P(6), E(9)}},
                          {51, {P(3), K(1.6f)}},
                          {51, {P(5), K(1.6f)}},
                          {92, {P(4), E(12)}}};
    c.particleProcessList = {
        {30, {P(0), P(6), N(0)}}, {135, {P(5), P(4), E(12), E(13), K(1.6f), K(0)}}, {33, {P(5)}}};
    return c;
}

// Sparks thrown up from the emitter at a slant, falling back, yellow fading through orange to
// clear over 1.3 s.
// Emitter words: 4 interval, 5 its accumulator, 6 to 11 the range of velocities, 12 to 14
// gravity, 15 and 16 the colours at birth and death.
// Particle words: 5 time left, 6 to 8 velocity.
GtEmitterClass Sparks()
{
    GtEmitterClass c;
    c.classId = c.superClassId = kSparksClass;
    c.emitterSize = 20;
    c.particleSize = 12;
    c.maxParticles = 64;
    c.initList = {{0, {N(kDustGroup)}},
                  {51, {E(4), K(0.03f)}},
                  {51, {E(5), K(0)}},
                  {57, {E(6), K(-3), K(3), K(10), K(15), K(-3), K(3)}},
                  {53, {E(12), K(0), K(-14), K(0)}},
                  {52, {E(15), N(255), N(230), N(120), N(255)}},
                  {52, {E(16), N(255), N(70), N(10), N(0)}}};
    c.processList = {{kDistanceDetail, {K(kDetailNear), K(kDetailFar)}}, {20, {E(4), E(5), N(0)}}};
    c.particleInitList = {{93, {P(0), E(0)}},
                          {72, {P(6), E(6)}},
                          {51, {P(3), K(1.0f)}},
                          {51, {P(5), K(1.3f)}},
                          {92, {P(4), E(15)}}};
    c.particleProcessList = {
        {30, {P(0), P(6), E(12)}}, {135, {P(5), P(4), E(15), E(16), K(1.3f), K(0)}}, {33, {P(5)}}};
    return c;
}

struct MtBurstLook {
    MtULong mGroup;
    MtULong mCount;
    float mSpeed, mLife, mSize;
    std::array<MtULong, 4> mBirth, mDeath;
};

// Count particles thrown out at once on a widening ring, rising, fading from the birth colour
// to the death colour over their life; the emitter ends with its last particle. Each particle
// turns the ring's angle on by about the golden angle at 150 updates a second: no random draw,
// so a burst leaves the game's random numbers as they were.
// Emitter words: 4 the count, 5 the runs left, 6 the speed, 7 the angle, 8 its period, 12 and 13
// the colours. Particle words: 5 time left, 6 to 8 velocity.
GtEmitterClass Burst(MtULong classId, const MtBurstLook& look)
{
    GtEmitterClass c;
    c.classId = c.superClassId = classId;
    c.emitterSize = 16;
    c.particleSize = 10;
    c.maxParticles = look.mCount;
    const auto colour = [](MtULong word, const std::array<MtULong, 4>& rgba) {
        return GtEmitterClass::Func{
            52, {E(float(word)), N(float(rgba[0])), N(float(rgba[1])), N(float(rgba[2])), N(float(rgba[3]))}};
    };
    c.initList = {{0, {N(float(look.mGroup))}}, {50, {E(4), N(float(look.mCount))}},
                  {50, {E(5), N(1)}},           {51, {E(6), K(look.mSpeed)}},
                  {51, {E(7), K(0)}},           {51, {E(8), K(0.0175f)}},
                  colour(12, look.mBirth),      colour(13, look.mDeath)};
    c.processList = {{21, {E(4), N(0)}}, {34, {E(5)}}};
    c.particleInitList = {{93, {P(0), E(0)}},
                          {150, {E(7), E(8)}},
                          {53, {P(6), K(0), K(look.mSpeed * 0.5f), K(0)}},
                          {151, {P(6), E(7), E(6)}},
                          {51, {P(3), K(look.mSize)}},
                          {51, {P(5), K(look.mLife)}},
                          {92, {P(4), E(12)}}};
    c.particleProcessList = {
        {30, {P(0), P(6), N(0)}}, {135, {P(5), P(4), E(12), E(13), K(look.mLife), K(0)}}, {33, {P(5)}}};
    return c;
}

// A trail left where the emitter passes: particles born at its position every interval stay
// there, fading out over their life. Emitter words: 4 interval, 5 its accumulator, 12 and 13
// the colours. Particle words: 5 time left.
GtEmitterClass Trail(MtULong classId, MtULong group, float interval, float life, float size,
                     const std::array<MtULong, 4>& birth)
{
    GtEmitterClass c;
    c.classId = c.superClassId = classId;
    c.emitterSize = 16;
    c.particleSize = 10;
    c.maxParticles = MtULong(life / interval) + 2;
    c.initList = {
        {0, {N(float(group))}},
        {51, {E(4), K(interval)}},
        {51, {E(5), K(0)}},
        {52, {E(12), N(float(birth[0])), N(float(birth[1])), N(float(birth[2])), N(float(birth[3]))}},
        {52, {E(13), N(float(birth[0])), N(float(birth[1])), N(float(birth[2])), N(0)}}};
    c.processList = {{20, {E(4), E(5), N(0)}}};
    c.particleInitList = {
        {93, {P(0), E(0)}}, {51, {P(3), K(size)}}, {51, {P(5), K(life)}}, {92, {P(4), E(12)}}};
    c.particleProcessList = {{135, {P(5), P(4), E(12), E(13), K(life), K(0)}}, {33, {P(5)}}};
    return c;
}

struct MtFollowLook {
    MtULong mGroup;
    float mAbove, mRise, mLife, mSize;
    std::array<MtULong, 4> mBirth, mDeath;
};

// Particles that rise from a point above a character and fade out over their life; the game
// writes the character's identifier into word 26 and each frame into word 25 how many to give off
// (none at 0), as many as the class's limit leaves room for: no random draw.
// Emitter words: 12 and 13 the colours, 25 the count, 26 the character, 27 to 29 the point above
// it. Particle words: 5 time left, 6 to 8 velocity.
GtEmitterClass Follower(MtULong classId, MtULong maxParticles, const MtFollowLook& look)
{
    GtEmitterClass c;
    c.classId = c.superClassId = classId;
    c.emitterSize = 30;
    c.particleSize = 10;
    c.maxParticles = maxParticles;
    const auto colour = [](MtULong word, const std::array<MtULong, 4>& rgba) {
        return GtEmitterClass::Func{
            52, {E(float(word)), N(float(rgba[0])), N(float(rgba[1])), N(float(rgba[2])), N(float(rgba[3]))}};
    };
    c.initList = {{0, {N(float(look.mGroup))}},
                  colour(12, look.mBirth),
                  colour(13, look.mDeath),
                  {53, {E(27), K(0), K(look.mAbove), K(0)}}};
    c.processList = {{37, {E(26), E(27)}}, {21, {E(25), N(0)}}};
    c.particleInitList = {{93, {P(0), E(0)}},
                          {53, {P(6), K(0), K(look.mRise), K(0)}},
                          {51, {P(3), K(look.mSize)}},
                          {51, {P(5), K(look.mLife)}},
                          {92, {P(4), E(12)}}};
    c.particleProcessList = {
        {30, {P(0), P(6), N(0)}}, {135, {P(5), P(4), E(12), E(13), K(look.mLife), K(0)}}, {33, {P(5)}}};
    return c;
}

// The first area's fountain: the sparks' class placed by the gate.
GtEmitterClass AreaSparks()
{
    GtEmitterClass c;
    c.classId = kAreaSparks;
    c.superClassId = kSparksClass;
    c.initList = {{53, {E(0), K(kSparksAt[0]), K(kSparksAt[1]), K(kSparksAt[2])}}};
    return c;
}

// White, with the alpha a function of the distance from the middle in texels.
template <class Alpha> std::vector<MtUInt8> Glow(Alpha&& alpha)
{
    constexpr MtUInt16 kSize = 32;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
            const float a = std::clamp(alpha(dx, dy), 0.0f, 1.0f);
            pixels.push_back(MtULong(a * 255.0f + 0.5f) << 24 | 0xFFFFFFu);
        }
    return MrBuildTGA(kSize, kSize, pixels);
}

// What is left of a glow dx, dy texels from the middle: 1 there, none from 16 out, so that the
// corners stay clear.
float Fade(float dx, float dy)
{
    return std::max(1.0f - std::sqrt(dx * dx + dy * dy) / 16.0f, 0.0f);
}

// Four diagonal rays round a clear middle. The boss meter lays this picture over its middle
// light, and on a 640-pixel-wide screen its row of lights across the picture's middle two fifths:
// a lit core or a level ray there would make a light that is out read as lit.
std::vector<MtUInt8> StarTexture()
{
    return Glow([](float dx, float dy) {
        const float r = std::sqrt(dx * dx + dy * dy);
        const float offRay = std::min(std::fabs(dx - dy), std::fabs(dx + dy)) / std::sqrt(2.0f);
        const float ray = std::clamp(1.5f - offRay / 2.0f, 0.0f, 1.0f);
        const float from = std::clamp((r - 8.0f) / 1.5f, 0.0f, 1.0f),
                    to = std::clamp((18.0f - r) / 5.0f, 0.0f, 1.0f);
        return ray * from * to;
    });
}

// A soft round puff.
std::vector<MtUInt8> DustTexture()
{
    return Glow([](float dx, float dy) { return Fade(dx, dy) * Fade(dx, dy); });
}

} // namespace

std::vector<MtUInt8> MrSampleEmitterClasses()
{
    return MrEmitterTable({
        PortalSparkles(),
        Sparks(),
        Burst(kDustClass, {kDustGroup, 8, 1.6f, 1.2f, 1.4f, {170, 140, 95, 210}, {170, 140, 95, 0}}),
        Burst(kSplashClass, {kDustGroup, 16, 5.0f, 0.5f, 0.6f, {220, 240, 255, 220}, {150, 200, 255, 0}}),
        Follower(kBubblesClass, 12,
                 {kDustGroup, 2.6f, 2.0f, 1.0f, 0.3f, {200, 230, 255, 200}, {200, 230, 255, 0}}),
        Trail(kShotRingClass, kStarGroup, 0.02f, 0.3f, 0.8f, {200, 240, 255, 200}),
        Trail(kShotSparkClass, kDustGroup, 0.03f, 0.2f, 0.5f, {255, 240, 160, 160}),
        Burst(kDeathBurstClass, {kStarGroup, 40, 9.0f, 1.0f, 1.4f, {255, 250, 200, 255}, {255, 60, 20, 0}}),
        Burst(kTokenClass, {kStarGroup, 16, 4.0f, 0.6f, 0.8f, {255, 240, 120, 255}, {255, 255, 255, 0}}),
        Burst(kExplosionClass, {kDustGroup, 24, 6.0f, 0.5f, 1.2f, {255, 220, 120, 255}, {200, 40, 0, 0}}),
        Burst(kHitClass, {kDustGroup, 12, 3.0f, 0.4f, 0.7f, {255, 255, 255, 220}, {255, 80, 80, 0}}),
    });
}

void MrAddSampleParticleArt(McBlockArchiveWriter& art)
{
    art.Add("star.tga", StarTexture());
    art.Add("dust.tga", DustTexture());
    art.Add("are1_emit.slb", MrEmitterTable({AreaSparks()}));
}

std::vector<MtSampleObject> MrSamplePortalMarker(const std::string& area, const std::array<float, 3>& origin)
{
    if (area != "are1")
        return {};
    MtSampleObject marker{"prtl",
                          {origin[0] + kPortalFromOrigin[0], origin[1] + kMarkerHeight + kPortalFromOrigin[1],
                           origin[2] + kPortalFromOrigin[2]},
                          0x010 | 0x020};
    marker.mBox = {-kSlabHalf, -kMarkerHeight, -kSlabHalf, kSlabHalf, kSlabThickness - kMarkerHeight,
                   kSlabHalf};
    return {marker};
}

void MrAddSamplePortalMarker(McBlockArchiveWriter& archive, const std::string& area)
{
    if (area != "are1")
        return;
    // The model stands z up; the game turns it y up.
    constexpr float h = kSlabHalf, z0 = -kMarkerHeight, z1 = kSlabThickness - kMarkerHeight;
    McAreaModel slab;
    slab.Quad({{{-h, -h, z1}, {h, -h, z1}, {h, h, z1}, {-h, h, z1}}}, 1.0f);
    slab.Quad({{{-h, -h, z0}, {h, -h, z0}, {h, -h, z1}, {-h, -h, z1}}}, 1.0f);
    slab.Quad({{{h, -h, z0}, {h, h, z0}, {h, h, z1}, {h, -h, z1}}}, 1.0f);
    slab.Quad({{{h, h, z0}, {-h, h, z0}, {-h, h, z1}, {h, h, z1}}}, 1.0f);
    slab.Quad({{{-h, h, z0}, {-h, -h, z0}, {-h, -h, z1}, {-h, h, z1}}}, 1.0f);
    archive.Add("prtl.x", MrXWriteModel(slab.Model("Slab.tga"), MeXFileForm::kBinary));
    archive.Add("prtl.TNG", MrWriteMaterialList({{"Slab"}}));
    archive.Add("Slab.tga", MrBuildTGA(8, 8, std::vector<MtULong>(64, 0xFF48406Cu)), true);
}
