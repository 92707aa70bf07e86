#include "tools/sample/MfSampleEditorArt.h"

#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleGlyphs.h"
#include "tools/sample/MfSampleMesh.h"
#include "tools/xfile/MfXModelWriter.h"

#include <string_view>

namespace {

// Every button's art below "Root/Data/Art/Editor/", each drawn in its three states.
constexpr const char* kButtons[] = {
    "Play",
    "Pause",
    "Stop",
    "Rew",
    "FF",
    "RFrame",
    "FFrame",
    "Save",
    "TextE",
    "TextA",
    "TextD",
    "TextC",
    "Conversation/Cam",
    "Conversation/Left",
    "Conversation/Right",
    "Conversation/Ruk",
    "Conversation/Char",
    "Conversation/Side",
    "Conversation/Shldr",
    "Conversation/Head",
    "Conversation/Top",
    "Conversation/XCU",
    "Conversation/CU",
    "Conversation/MID",
    "Conversation/WIDE",
    "Conversation/Anim",
    "Conversation/Idle",
    "Conversation/Talk1",
    "Conversation/Talk2",
    "Conversation/Talk3",
    "Conversation/Talk4",
    "Conversation/Talk5",
    "Conversation/A",
    "Soundscape/Change",
    "Soundscape/VolUp",
    "Soundscape/VolDown",
};

// The state's suffix, its face and its border: normal, pressed, latched.
struct MtButtonState {
    const char* suffix;
    MtULong face;
    MtULong border;
};
constexpr MtButtonState kStates[] = {
    {"_Button", 0xFF303848u, 0xFFA0A8B8u},
    {"_Selected", 0xFF707888u, 0xFFFFFFFFu},
    {"_Active", 0xFF306030u, 0xFFA0FFA0u},
};

constexpr int kPicture = 64;

// The label in capitals, centred, twice the glyph size where it fits.
void DrawLabel(std::vector<MtULong>& pixels, std::string_view label)
{
    const int scale = MrSampleTextWidth(label, 2) <= kPicture - 4 ? 2 : 1;
    MrDrawSampleText(pixels, kPicture, (kPicture - MrSampleTextWidth(label, scale)) / 2,
                     (kPicture - 7 * scale) / 2, label, 0xFFFFFFFFu, scale);
}

std::vector<MtUInt8> ButtonPicture(std::string_view label, const MtButtonState& state)
{
    std::vector<MtULong> pixels(kPicture * kPicture);
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            const bool edge = x < 3 || y < 3 || x >= kPicture - 3 || y >= kPicture - 3;
            pixels[y * kPicture + x] = edge ? state.border : state.face;
        }
    DrawLabel(pixels, label);
    return MrBuildTGA(kPicture, kPicture, pixels);
}

// A speaker cabinet with its cone in front, in model units the editor scales by 0.005: about
// 30 units of the world wide.
std::vector<MtUInt8> SpeakerModel()
{
    McAreaModel speaker;
    speaker.Box(-3000.0f, -2000.0f, 3000.0f, 2000.0f, 0.0f, 8000.0f, 8000.0f);
    speaker.UseTexture(1);
    speaker.Box(-1800.0f, -2600.0f, 1800.0f, -2000.0f, 2200.0f, 5800.0f, 3600.0f);
    return MrXWriteModel(speaker.Model(std::vector<std::string>{"SpeakerCabinet.tga", "SpeakerCone.tga"}),
                         MeXFileForm::kBinary);
}

std::vector<MtUInt8> Flat(MtULong colour)
{
    return MrBuildTGA(8, 8, std::vector<MtULong>(64, colour));
}

} // namespace

void MrAddSampleEditorArt(McBlockArchiveWriter& art)
{
    for (const std::string_view name : kButtons) {
        // The name without its folder; npos + 1 is 0 for a name without one.
        const std::string_view label = name.substr(name.rfind('/') + 1);
        for (const MtButtonState& state : kStates)
            art.Add(std::string(label) + state.suffix + ".tga", ButtonPicture(label, state), true);
    }
    art.Add("spkr.x", SpeakerModel());
    art.Add("SpeakerCabinet.tga", Flat(0xFF404048u), true);
    art.Add("SpeakerCone.tga", Flat(0xFFE0A030u), true);
}
