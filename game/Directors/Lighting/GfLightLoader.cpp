/*
 * Turns the rows of an area's light table into registered, shown lights. For each row LoadLights
 * reads the fields, derives style and attenuation, creates a point or directional light through
 * the light director, and appends a record that pairs the identifier with the director. The first
 * directional row also produces one extra shadow light shining the opposite way, and a table with
 * no directional row falls back on the level's default lighting. Rows flagged as local lights get
 * a flame emitter as well.
 */
#include "Directors/Lighting/GfLightLoader.h"

#include "Directors/GfAreaDirector.h"
#include "Directors/Lighting/GfDefaultLighting.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterLoader.h"

#include <cmath>

namespace {

constexpr MtULong kPointLight = 0x40;
constexpr MtULong kDirectionalLight = 0x80;
// Serves twice: as the lowest-ranking style bit and as the request for an emitter.
constexpr MtULong kLocalWithEmitter = 0x20;
constexpr MtULong kFlameClass = 4;
constexpr McIdentifier kShadowLight{MrFourCC("Shad")};

// The first style bit set decides.
GeLightStyle StyleOf(MtULong flags)
{
    // Order is priority: flags 0x24 hold the flicker and the local bit and give flicker, while
    // flags with none of these bits give a constant light.
    constexpr struct {
        MtULong bit;
        GeLightStyle style;
    } kStyles[] = {{0x2, kLS_Projectile},
                   {0x4, kLS_Flicker},
                   {0x8, kLS_Orbit},
                   {0x10, kLS_Lightning},
                   {kLocalWithEmitter, kLS_Local}};
    for (const auto& entry : kStyles)
        if (flags & entry.bit)
            return entry.style;
    return kLS_Constant;
}

bool StyleFromEmitterBit(MtULong flags)
{
    // 0x1E is the sum of the four other style bits, so an emitter is made exactly when StyleOf
    // returns kLS_Local through the 0x20 bit.
    return (flags & 0x1E) == 0 && (flags & kLocalWithEmitter) != 0;
}

} // namespace

void GcLightLoader::LoadLights(std::vector<_GcAreaInfo>& records, MtUInt8 levelNumber) const
{
    const McSLKVector<McSLKRecord> rows = GetLights();
    CheckRows(rows, kRowSize);
    bool directionalSeen = false, shadowMade = false;
    for (MtULong r = 0; r < rows.Count(); ++r) {
        const McSLKRecord row = rows[r];
        // Byte offsets into the row: eleven four-byte fields from 0 to 40 fill the 44 bytes of
        // kRowSize.
        const McIdentifier id(row.U32(0));
        const McPoint3d at{row.Float(4), row.Float(8), row.Float(12)};
        const float intensity = row.Float(16), range = row.Float(20);
        const McRGBAFloats colour{row.Float(24), row.Float(28), row.Float(32), row.Float(36)};
        const MtULong flags = row.U32(40);
        // Not "at most 0.00001", so that a range that is not a number counts as a range.
        const auto attenuation = MeAttenuationAlgorithm(!(std::fabs(range) <= 0.00001f) ? 2 : 0);
        const GeLightStyle style = StyleOf(flags);
        if (StyleFromEmitterBit(flags)) {
            GcEmitter* emitter = GcEmitter::Create(kFlameClass);
            // The flame sits half a unit above the light's own position.
            emitter->Set({at.mX, at.mY + 0.5f, at.mZ}, true, nullptr);
            GcEmitterLoader::Add(GcAreaDirector::sCurAreaID, emitter);
        }
        // The point bit wins if both are set. Style, attenuation and range reach point lights
        // only. A row with neither bit creates no light but is still recorded, and Show ignores
        // its identifier unless a light is already registered under it.
        if (flags & kPointLight) {
            GcLightDirector::AddPointLight(id, colour, intensity, at, style, attenuation, range);
        } else if (flags & kDirectionalLight) {
            directionalSeen = true;
            // For a directional light the three position columns hold the direction. Level 4
            // ignores the table's colour and uses white.
            GcLightDirector::AddDirectionalLight(id, levelNumber == 4 ? kWhiteRGBAFloats : colour, intensity,
                                                 at);
            // One shadow light per table, taken from the first directional row: a direction of (1,
            // -2, 0) gives it (-1, 2, 0). It borrows that row's intensity but takes its colour
            // from the level.
            if (!shadowMade) {
                GcLightDirector::AddDirectionalLight(kShadowLight, GrShadowLightColour(levelNumber),
                                                     intensity, {-at.mX, -at.mY, -at.mZ});
                records.push_back({kShadowLight, GcLightDirector::kLightDirector});
                GcLightDirector::Show(kShadowLight);
                shadowMade = true;
            }
        }
        records.push_back({id, GcLightDirector::kLightDirector});
        GcLightDirector::Show(id);
    }
    if (!directionalSeen)
        GrSetDefaultLighting(records, levelNumber);
}
