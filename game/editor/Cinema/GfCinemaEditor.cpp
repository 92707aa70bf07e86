#include "editor/Cinema/GfCinemaEditor.h"

#include "editor/Controls/GfEditorPlace.h"
#include "overlay/Fonts/MfTileFont.h"

#include <iterator>

namespace {

struct MtButtonPlace {
    const char* art;
    // The distance from the place before, in pixels of the 640 by 480 layout.
    MtUInt16 step;
};

constexpr MtButtonPlace kTransport[] = {
    {"Root/Data/Art/Editor/Play", 0},    {"Root/Data/Art/Editor/Pause", 25},
    {"Root/Data/Art/Editor/Stop", 25},   {"Root/Data/Art/Editor/Rew", 35},
    {"Root/Data/Art/Editor/FF", 25},     {"Root/Data/Art/Editor/RFrame", 35},
    {"Root/Data/Art/Editor/FFrame", 25}, {"Root/Data/Art/Editor/Save", 35},
};
constexpr MtButtonPlace kSubtitle[] = {
    {"Root/Data/Art/Editor/TextE", 150},
    {"Root/Data/Art/Editor/TextA", 25},
    {"Root/Data/Art/Editor/TextD", 35},
    {"Root/Data/Art/Editor/TextC", 25},
};
constexpr MtUInt16 kTimeStep = 35;

} // namespace

GcCinemaEditor::GcCinemaEditor(McIdentifier cinema, bool editMode)
    : GcGameEditor(true), mEditMode(editMode), mCinemaID(cinema)
{
    mEditLineCount = GcCinemaText::kLines;
    // A row along the foot at the texts' scale. Each place is truncated before the next step is
    // added, so the losses add up along the row.
    const GcEditorPlace place(MeLayoutStand::kFoot);
    const MtUInt16 y = place.Y(450.0f);
    const MtUInt16 size = GcEditorPlace::Pixels(place.Scaled(25.0f));
    MtUInt16 x = place.X(10.0f);
    const auto advance = [&](MtUInt16 step) {
        x = GcEditorPlace::Pixels(float(x) + place.Scaled(float(step)));
    };

    const std::size_t transport = mEditMode ? std::size(kTransport) : std::size_t(kSave);
    for (std::size_t i = 0; i < transport; ++i) {
        advance(kTransport[i].step);
        mButtons.emplace_back(McFixedStringTemplate<255>(kTransport[i].art), x, y, size, size);
    }
    advance(kTimeStep);
    McAutoRefPtr<McTileFont> font =
        new McTileFont(McFixedStringTemplate<255>("Root/Data/Art/Fonts/QuarvineFont"));
    // Centred 12 above the row's top, not 12 below it: there it lay over a boss's health meter,
    // whose row of lights sits at the bottom middle of the screen at the buttons' height.
    mTimeText = new McTextObject(float(x), float(y) - place.Scaled(12.0f), 0.0f, font,
                                 McFixedStringTemplate<255>("00:00.00"));
    mTimeText->mXScale = mTimeText->mYScale = place.Scale();
    mTimeText->mJustification = kFontVCenter;
    mTimeText->mJustified = true;
    if (mEditMode)
        for (const MtButtonPlace& button : kSubtitle) {
            advance(button.step);
            mButtons.emplace_back(McFixedStringTemplate<255>(button.art), x, y, size, size);
        }
}

GcCinemaEditor::~GcCinemaEditor()
{
    mButtons.clear();
    mTimeText = nullptr;
    mCinemaEngine = nullptr;
}

GcEditorButton* GcCinemaEditor::Button(MtUInt8 position)
{
    return position < mButtons.size() ? &mButtons[position] : nullptr;
}
