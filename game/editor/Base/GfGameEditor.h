#pragma once
// The base of the in-game developer editors: a per-frame process, switched on and off
// together with its buttons, that takes typed text from 48 keys into the one string the
// derived editor points it at. The string ends in a cursor mark "-" while it is edited.

#include "editor/Base/GfEditorKeyBindings.h"
#include "editor/Controls/GfEditorButton.h"
#include "editor/Controls/GfEditorPointer.h"
#include "editor/Tables/GfSlkFile.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfProcess.h"
#include "input/MfAction.h"

#include <vector>

class GcGameEditor : public McProcess {
public:
    static constexpr char kCursorMark = '-';

    // Off, not scheduled, no buttons, no string; with bindKeys the 48 keys are bound last.
    explicit GcGameEditor(bool bindKeys);
    // Destroys the buttons first to last; the key triggers leave the tree with the editor.
    ~GcGameEditor() override;

    // Does nothing: the derived editors do their work here.
    bool Process(double time, double delta) override;
    // Stores the flag, switches every button and the pointer and adds the editor to the
    // process manager at priority 2 (on) or removes it (off); the previous value is not looked
    // at.
    virtual void SetActive(bool active);

    // The callback of the 48 key actions: edits mEditString while the editor is on, steps
    // mEditLine with Enter, Down and Up. A key that would leave no room for the cursor mark
    // types nothing.
    void KeyPressed(const McAction* action);

    bool mActive = false;
    std::vector<GcEditorButton> mButtons;
    // Shown while the editor is on; its Read gives the controls the cursor and the button.
    GcEditorPointer mPointer;
    bool mBindKeys;
    bool mShiftDown = false;
    // Not owned; null while no text is edited.
    McFixedString* mEditString = nullptr;
    MtUInt8 mEditLine = 0;
    MtUInt8 mEditLineCount = 1;
    // Last, so the keys leave the tree before anything else of the editor goes.
    GcEditorKeyBindings mKeyBindings;

protected:
    // Σ (byte − '0') · 10^place over the text, last character at place 0, in 32 bits with
    // wrap-around; nothing is checked: "1a" gives 59.
    static MtULong StrToInt(const char* text);

    // The sheet writers of the derived editors' saves, each writing to the sheet as GcSlkFile's
    // writer of the same name does. A null sheet takes nothing and leaves the counter alone.
    static void WriteHeader(GcSlkFile* file);
    static void WriteDataHeader(GcSlkFile* file, MtUInt16& row, const char* name, MtUInt16 column);
    static void WriteString(GcSlkFile* file, MtUInt16& row, const char* name, const char* value,
                            MtUInt16 column);
    static void WriteULong(GcSlkFile* file, MtUInt16& row, const char* name, MtULong value, MtUInt16 column);
    static void WriteFloat(GcSlkFile* file, MtUInt16& row, const char* name, float value, MtUInt16 column);
    static void WriteComment(GcSlkFile* file, MtUInt16& row, MtUInt16 column, const char* text);
    static void WriteStructMember(GcSlkFile* file, MtUInt16& row, const char* type, const char* member,
                                  bool hex);
    static void WriteVector(GcSlkFile* file, MtUInt16& row, const char* kind, const char* elementType,
                            const char* member);
    static void WriteDefine(GcSlkFile* file, MtUInt16& row, const char* define, const char* value);
    // Writes the sheet's end and replaces its file; false (logged by the sheet) when it is not
    // saved, and for a null sheet. The counter is not changed.
    static bool CloseSlkFile(GcSlkFile* file, MtUInt16& row);
    // Converts the saved sheet name + ".slk" into name + ".slb"; false, logged, when it fails.
    static bool SlkRip(const char* name);

private:
    // Appends the character while it and the cursor mark after it still fit.
    void Type(char character);
};
