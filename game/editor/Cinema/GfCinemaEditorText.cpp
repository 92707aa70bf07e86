// Leaving a subtitle's edit reads what was typed on its first line as a string-table
// reference and shows the text it names.
#include "Directors/GfAreaDirector.h"
#include "editor/Cinema/GfCinemaEditor.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <algorithm>
#include <string>

namespace {

// The longest reference: "label index number".
constexpr std::size_t kLongestReference = 10;
// Up to this long, line 0 is the string number alone.
constexpr std::size_t kLongestNumber = 3;
// A label of four characters is a code and one of up to five names no group; a longer one is
// refused.
constexpr std::size_t kLongestLabel = 5;

} // namespace

void GcCinemaEditor::SetEditButtons(bool edit)
{
    Button(kRFrame)->SetActive(!edit);
    Button(kFFrame)->SetActive(!edit);
    Button(kSave)->SetActive(edit);
    Button(kTextC)->SetActive(edit);
    if (edit) {
        Button(kSave)->Reset();
        Button(kTextC)->Reset();
        return;
    }

    _GcCinemaTextInfo& entry = *mCurrentText;
    const std::string typed = entry.lines[0].c_str();
    if (typed.empty() || typed.size() > kLongestReference)
        return;
    if (typed.size() <= kLongestNumber) {
        entry.strOffset = StrToInt(typed.c_str());
    } else {
        // Tokens end at each blank, so two blanks in a row make an empty one.
        std::size_t start = 0;
        for (int token = 0; start <= typed.size(); ++token) {
            const std::size_t end = std::min(typed.find(' ', start), typed.size());
            const std::string text = typed.substr(start, end - start);
            if (token == 0 && text.size() > kLongestLabel) {
                __MrDebugMessageRelease(
                    "Subtitle label '%s' is longer than %d characters; the label stays as it was",
                    text.c_str(), int(kLongestLabel));
                return;
            }
            if (token == 0)
                mTextLabel = McMLOSIFoundation::StringToIdentifier(text.c_str()).mIdentifier;
            else if (token == 1)
                mTextIdx = StrToInt(text.c_str());
            else if (token == 2)
                entry.strOffset = StrToInt(text.c_str());
            start = end + 1;
        }
        mCinemaEngine->SetLabel(mTextLabel);
        mCinemaEngine->SetIdx(mTextIdx);
    }

    McFixedStringTemplate<255> text;
    if (entry.strOffset < GcCinemaText::kBlank) {
        try {
            GcAreaDirector::GetString(mTextLabel, mTextIdx, entry.strOffset, text);
        } catch (const McCatchMessage&) {
            __MrDebugMessageRelease(
                "Subtitle %lu of string group %lu/%lu is too long to show; the lines stay as typed",
                static_cast<unsigned long>(entry.strOffset), static_cast<unsigned long>(mTextLabel),
                static_cast<unsigned long>(mTextIdx));
            return;
        }
    }
    GcCinemaText::Wrap(text.c_str(), entry.lines);
}
