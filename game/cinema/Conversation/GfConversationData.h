#pragma once
// The conversations of the current area's partners as the conversation loader builds them from
// the area's conversation table, and the words the table and the camera share.

#include "base/MfTypes.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"

#include <vector>

// The camera line of a conversation.
inline constexpr MtULong kConvNone = 0x0000;
inline constexpr MtULong kConvRight = 0x0001;
inline constexpr MtULong kConvLeft = 0x0002;
// The camera angle of a frame.
inline constexpr MtULong kConvSide = 0x0004;
inline constexpr MtULong kConvHead = 0x0008;
inline constexpr MtULong kConvShldr = 0x0010;
inline constexpr MtULong kConvTop = 0x0020;
// The camera target of a frame.
inline constexpr MtULong kConvRuk = 0x0040;
inline constexpr MtULong kConvChar = 0x0080;
inline constexpr MtULong kConvBoth = 0x0100;
// The shot sizes.
inline constexpr MtULong kConvXcu = 1;
inline constexpr MtULong kConvCu = 2;
inline constexpr MtULong kConvMid = 3;
inline constexpr MtULong kConvWide = 4;
// The condition word that sets no requirement.
inline constexpr MtULong kConvRandom = 0x80000000;

// The value of the text lines that receive no text.
inline const McFixedStringTemplate<255> kConvNullString;

// One line of speech with its camera set-up; the text comes wrapped into four lines.
struct GtConvFrame {
    MtULong rukAnim = 0;
    MtULong charAnim = 0;
    MtULong camPosTarg = 0;
    MtULong camDist = 0;
    McFixedStringTemplate<255> textLines[4];
    // Two-character speech codes.
    McFixedStringTemplate<255> sound;
    MtULong strOffset = 0;
};

// One conversation: the condition under which it can be reached (0 or 0x80000000 for none), the
// condition that reaching it sets (0 for none), its camera line side, where its text stands
// in the area's string table, and its frames.
struct GtConvInfo {
    MtULong condStart = 0;
    MtULong condEnd = 0;
    MtULong lineSide = 0;
    MtULong strLabel = 0;
    MtULong strIdx = 0;
    std::vector<GtConvFrame> frameData{};
};

// One partner's conversations, in table order, with the hero's and the partner's speaker rows
// and the partner object's identifier.
struct GtConvChar {
    std::vector<GtConvInfo> convData;
    McIdentifier rukName = kNoIdentifier;
    McIdentifier charName = kNoIdentifier;
    McIdentifier charCont = kNoIdentifier;
};

// The current area's partners; rebuilt by each conversation table that is prepared.
inline std::vector<GtConvChar> gConvInfo;
