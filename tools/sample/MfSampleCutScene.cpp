#include "tools/sample/MfSampleCutScene.h"

#include "foundation/MfIdentifier.h"
#include "tools/formats/MfCinemaTablesWriter.h"
#include "tools/sample/MfSampleCharacter.h"

#include <cmath>

namespace {

// The creature's walk, its eye height and the scene's length (the creature's animation in its
// archive walks the same way).
constexpr std::array<float, 3> kWalkFrom = kSampleCreatureAt;
constexpr float kSceneLength = 4.0f;
// The subtitles' entry in the level's string table; the sample font has capitals only.
constexpr MtULong kTextGroup = 3, kTextItem = 1;

// Keys every tenth of a second on an arc round the creature's walk: from its left to its right,
// slowly rising.
MtCinemaCamera Camera()
{
    MtCinemaCamera camera{100.0f, {0.0f, 0.0f, 0.0f}, {}};
    constexpr int kKeys = 40;
    for (int k = 0; k <= kKeys; ++k) {
        const float along = float(k) / float(kKeys);
        const float angle = (-1.1f + 2.2f * along);
        const float radius = 11.0f - 3.0f * along;
        const std::array<float, 3> target = {kWalkFrom[0], kWalkFrom[1] + 1.5f, kWalkFrom[2] + 6.0f * along};
        camera.mKeys.push_back({kSceneLength * along,
                                {target[0] + radius * std::sin(angle), kWalkFrom[1] + 3.0f + 2.0f * along,
                                 target[2] + radius * std::cos(angle)},
                                target});
    }
    return camera;
}

} // namespace

void MrAddSampleCutScene(McBlockArchiveWriter& level)
{
    level.Add("intr_cam.slb", MrCinemaCameraImage(Camera()));
    level.Add("intr_char.slb",
              MrCinemaCharacterImage(
                  {{kSampleCharacterKind, kSampleCharacterKind, kSampleCutSceneWalk, 0.0f, 0.0f, {}}}));
    level.Add("intr_text.slb", MrCinemaTextImage(kTextGroup, kTextItem, {{0.3f, 0}, {2.0f, 1}, {3.8f, 100}}));
}

McStringTableEntry MrSampleCutSceneStrings()
{
    return {
        kTextGroup, kTextItem, {"A GRUB WANDERS IN THE COURT.", "WALK THROUGH THE GATE TO THE STONE COURT."}};
}
