#include "editor/Conversation/GfConversationEditor.h"

#include "Directors/GfAreaDirector.h"
#include "cinema/Conversation/GfConversationText.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"
#include "script/osi/extensions/MfMLOSIStringFuncs.h"

#include <cstring>
#include <string_view>

namespace {

constexpr char kTalkSound[] = "talksound ";
constexpr MtULong kTalkSoundLength = sizeof(kTalkSound) - 1;
// Text line 0 is a string offset up to this length, and a reference up to the next.
constexpr MtULong kOffsetLength = 2;
constexpr MtULong kReferenceLength = 10;
// A label is a four-character code; any other word of up to five characters names no entry,
// and a longer one is refused.
constexpr MtULong kLabelLength = 4;
constexpr MtULong kLongestLabel = 5;
constexpr MtULong kNoLabel = 0xFFFFFFFF;

// The condition words; the word at row n stands for bit n.
constexpr const char* kConditionWords[32] = {
    "plovi1",  "plovi2",  "plovi3",  "plovidone", "kmsk1",   "kmsk2",   "kmsk3",   "kgly1",
    "kgly2",   "kgly3",   "kitem1",  "kitem2",    "kitem3",  "kquest1", "kquest2", "kquest3",
    "kquest4", "kquest5", "kquest6", "kquest7",   "kquest8", "kquest9", "kmisc1",  "kmisc2",
    "kmisc3",  "kmisc4",  "kmisc5",  "kmisc6",    "kmisc7",  "kmisc8",  "kmisc9",  "krandom",
};

} // namespace

void GcConversationEditor::CloseTextEdit()
{
    if (!mTextEdit)
        return;
    mTextEdit = false;
    mButtons[kTextEditButton].Reset();
    if (!mFrame || !mConvInfo)
        return;

    // Only the cursor mark goes: a key that moved the line after the last pass left the new
    // line without one.
    McFixedString& edited = mFrame->textLines[mEditLine];
    if (!edited.empty() && edited[edited.size() - 1] == kCursorMark)
        edited.erase(edited.size() - 1, _McBaseString::npos);

    GetCondition(1);
    GetCondition(2);

    const McFixedStringTemplate<255>& soundLine = mFrame->textLines[3];
    if (!soundLine.empty()) {
        const McFixedStringTemplate<255> lower = McMLOSIStringFuncs::ToLower(soundLine);
        if (lower.size() >= kTalkSoundLength &&
            std::strncmp(lower.c_str(), kTalkSound, kTalkSoundLength) == 0)
            mFrame->sound = lower.c_str() + kTalkSoundLength;
    }

    const MtULong length = mFrame->textLines[0].size();
    if (length == 0 || length > kReferenceLength)
        return;
    if (length <= kOffsetLength)
        mFrame->strOffset = StrToInt(mFrame->textLines[0].c_str());
    else if (!CommitTextReference())
        return;

    McFixedStringTemplate<255> text;
    GcAreaDirector::GetString(mConvInfo->strLabel, mConvInfo->strIdx, mFrame->strOffset, text);
    GrWrapConversationText(text, mFrame->textLines);
}

bool GcConversationEditor::CommitTextReference()
{
    // Words end at a blank; what follows the last blank is no word.
    const McFixedString& line = mFrame->textLines[0];
    MtULong start = 0;
    for (MtUInt8 word = 1; word <= 3; ++word) {
        const MtULong end = line.find(' ', start);
        if (end == _McBaseString::npos)
            return true;
        McFixedStringTemplate<255> text;
        text.Init(line.c_str() + start, end - start);
        if (word == 1 && text.size() > kLongestLabel) {
            __MrDebugMessageRelease("Conversation text label '%s' is longer than %d characters; the label "
                                    "stays as it was",
                                    text.c_str(), int(kLongestLabel));
            return false;
        }
        if (word == 1)
            mConvInfo->strLabel = text.size() == kLabelLength
                                      ? McMLOSIFoundation::StringToIdentifier(text).mIdentifier
                                      : kNoLabel;
        else if (word == 2)
            mConvInfo->strIdx = StrToInt(text.c_str());
        else
            mFrame->strOffset = StrToInt(text.c_str());
        start = end + 1;
    }
    return true;
}

void GcConversationEditor::GetCondition(MtUInt8 line)
{
    if (!mFrame || !mConvInfo || mFrame->textLines[line].empty())
        return;
    const McFixedStringTemplate<255> lower = McMLOSIStringFuncs::ToLower(mFrame->textLines[line]);
    const std::string_view text(lower.c_str(), lower.size());
    MtULong bits = 0;
    for (MtULong row = 0; row < 32; ++row)
        if (text.find(kConditionWords[row]) != std::string_view::npos)
            bits |= MtULong(1) << row;
    if (bits == 0)
        return;
    if (line == 1)
        mConvInfo->condStart = bits;
    else if (line == 2)
        mConvInfo->condEnd = bits;
}
