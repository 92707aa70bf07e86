// Typed text: the cursor mark comes off, the key acts, the mark goes back on (except after a
// line step, which leaves the line's text alone).
#include "editor/Base/GfEditorKeys.h"
#include "editor/Base/GfGameEditor.h"

void GcGameEditor::KeyPressed(const McAction* action)
{
    if (!mActive || !mEditString)
        return;
    McFixedString& text = *mEditString;
    if (!text.empty() && text[text.size() - 1] == kCursorMark)
        text.erase(text.size() - 1);

    const McIdentifier key = action->mID;
    if (key == kEditKeyShift) {
        mShiftDown = action->mState == kStart;
    } else if (key == kEditKeyBackspace) {
        if (!text.empty())
            text.erase(text.size() - 1);
    } else if (key == kEditKeyEnter || key == kEditKeyDown) {
        if (int(mEditLine) < int(mEditLineCount) - 1) {
            ++mEditLine;
            return;
        }
    } else if (key == kEditKeyUp) {
        if (mEditLine > 0) {
            --mEditLine;
            return;
        }
    } else if (const MtEditKey* row = GrFindEditKey(key)) {
        if (const char character = mShiftDown ? row->shifted : row->plain)
            Type(character);
    }
    // A string left full by its editor gets no mark rather than an error.
    if (text.size() + 1 < text.max_size())
        text.append(1, kCursorMark);
}

void GcGameEditor::Type(char character)
{
    if (mEditString->size() + 2 < mEditString->max_size())
        mEditString->append(1, character);
}

MtULong GcGameEditor::StrToInt(const char* text)
{
    MtULong sum = 0;
    for (const char* c = text; *c; ++c)
        sum = sum * 10 + (MtULong(MtUInt8(*c)) - 48);
    return sum;
}
