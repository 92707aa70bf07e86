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

// The editors' pointer: a white arrow with a black rim, its tip in the top-left corner, on a
// clear ground, so that it reads over the game and over the buttons alike.
std::vector<MtUInt8> PointerPicture()
{
    constexpr int kSize = 32;
    // Inside the arrow: left of the diagonal from the tip, above its foot, or in its stem.
    const auto inside = [](int x, int y) {
        const bool head = y >= 0 && x >= 0 && 3 * x <= 2 * y + 2 && y < 24;
        const bool stem = x >= 8 && x <= 13 && y >= 16 && y < 31;
        return head || stem;
    };
    std::vector<MtULong> pixels(kSize * kSize, 0u);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (!inside(x, y))
                continue;
            const bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            pixels[y * kSize + x] = rim ? 0xFF000000u : 0xFFFFFFFFu;
        }
    return MrBuildTGA(kSize, kSize, pixels);
}

// A speaker cabinet with its cone in front, in model units the editor scales by 0.005: 1.5
// units of the world wide, half the hero's height, so that a sound carried before the camera
// stays a small mark in the view.
std::vector<MtUInt8> SpeakerModel()
{
    McAreaModel speaker;
    speaker.Box(-150.0f, -100.0f, 150.0f, 100.0f, 0.0f, 400.0f, 400.0f);
    speaker.UseTexture(1);
    speaker.Box(-90.0f, -130.0f, 90.0f, -100.0f, 110.0f, 290.0f, 180.0f);
    return MrXWriteModel(speaker.Model(std::vector<std::string>{"SpeakerCabinet.tga", "SpeakerCone.tga"}),
                         MeXFileForm::kBinary);
}

std::vector<MtUInt8> Flat(MtULong colour)
{
    return MrBuildTGA(8, 8, std::vector<MtULong>(64, colour));
}

// The label a button shows: its name without its folder (npos + 1 is 0 for a name without one),
// or a shorter word for the soundscape panel's buttons, which the panel draws a third of the
// picture's size: a name that fills the picture loses its first and last letters to the border.
// The change button serves both the file name and the sound's type.
std::string_view Label(std::string_view name)
{
    if (name == "Soundscape/VolUp")
        return "UP";
    if (name == "Soundscape/VolDown")
        return "DOWN";
    if (name == "Soundscape/Change")
        return "EDIT";
    return name.substr(name.rfind('/') + 1);
}

} // namespace

void MrAddSampleEditorArt(McBlockArchiveWriter& art)
{
    for (const std::string_view name : kButtons) {
        const std::string_view file = name.substr(name.rfind('/') + 1);
        const std::string_view label = Label(name);
        for (const MtButtonState& state : kStates)
            art.Add(std::string(file) + state.suffix + ".tga", ButtonPicture(label, state), true);
    }
    art.Add("Pointer.tga", PointerPicture(), true);
    art.Add("spkr.x", SpeakerModel());
    art.Add("SpeakerCabinet.tga", Flat(0xFF404048u), true);
    art.Add("SpeakerCone.tga", Flat(0xFFE0A030u), true);
}
