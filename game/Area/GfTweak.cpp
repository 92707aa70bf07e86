/*
 * Keeps a flat list of entries that point at live values elsewhere, so a step changes the owner's
 * variable at once. Owners register and unregister values; the script walks the list by index,
 * reads each entry as text, steps it and has the changes logged. All of it shares sData, and an
 * index stays good because entries are added or overwritten but not erased. An owner must
 * unregister before its value dies, since reads and steps go straight through the pointer.
 */
#include "Area/GfTweak.h"

#include "foundation/MfFileManager.h"
#include "foundation/MfReleaseLog.h"
#include "platform/file/MfWholeFile.h"
#include "script/osi/MfOSIBinding.h"

#include <string>

float GcTweak::sFloatStep = GcTweak::kFloatStep;
MtInt16 GcTweak::sIntStep = GcTweak::kIntStep;
std::vector<GtTweakInfo> GcTweak::sData;

namespace {

// These positions follow the push order in InitRegister; StepValue tells the step entries by index
// alone.
constexpr MtUInt16 kFloatStepEntry = 0;
constexpr MtUInt16 kIntStepEntry = 1;

// A withdrawn entry has a null pointer, so its stored final value stands in. Integer entries must
// not come here.
float FloatValue(const GtTweakInfo& entry)
{
    return entry.mWithdrawn ? entry.mLastValue : *entry.mFloatValue;
}

} // namespace

void GcTweak::InitRegister()
{
    GtTweakInfo floatStep;
    floatStep.mName = "Flt Step";
    floatStep.mFloatValue = &sFloatStep;
    floatStep.mInitialValue = sFloatStep;
    sData.push_back(floatStep);

    GtTweakInfo intStep;
    intStep.mName = "Int Step";
    intStep.mShortValue = &sIntStep;
    intStep.mIsShort = true;
    intStep.mInitialValue = float(sIntStep);
    sData.push_back(intStep);
}

void GcTweak::RegisterFloat(McFixedStringTemplate<32> name, float* value, bool readOnly)
{
    if (!value)
        return;
    // Adding the step entries while the list is empty is what gives them positions 0 and 1.
    if (sData.empty())
        InitRegister();
    GtTweakInfo entry;
    entry.mName = name;
    entry.mFloatValue = value;
    entry.mInitialValue = *value;
    entry.mReadOnly = readOnly;
    // Vines register from their constructors, so every area load would add entries: a withdrawn
    // entry of the name that was never stepped (and so has no line in the log) is taken over.
    for (GtTweakInfo& old : sData)
        if (old.mWithdrawn && !old.mChanged && old.mName == name) {
            // Overwriting in place keeps the position and clears the withdrawn and read-only marks
            // along with the old value.
            old = entry;
            return;
        }
    sData.push_back(entry);
}

void GcTweak::Unregister(const float* value)
{
    for (GtTweakInfo& entry : sData) {
        // Integer and withdrawn entries hold a null float pointer; without these tests a null
        // argument would match them and be read through below.
        if (entry.mFloatValue != value || entry.mIsShort || entry.mWithdrawn)
            continue;
        entry.mLastValue = *entry.mFloatValue;
        entry.mFloatValue = nullptr;
        entry.mWithdrawn = true;
        // Read-only makes StepValue return before it reaches the pointer that is now null.
        entry.mReadOnly = true;
    }
}

McFixedStringTemplate<255> GcTweak::GetText(MtUInt16 index)
{
    McFixedStringTemplate<255> text;
    if (index >= sData.size())
        return text;
    const GtTweakInfo& entry = sData[index];
    if (entry.mIsShort)
        text.Format("%s %i", entry.mName.c_str(), int(*entry.mShortValue));
    else
        text.Format("%s %.2f", entry.mName.c_str(), double(FloatValue(entry)));
    return text;
}

void GcTweak::StepValue(MtUInt16 index, bool up)
{
    if (index >= sData.size())
        return;
    GtTweakInfo& entry = sData[index];
    if (entry.mReadOnly)
        return;
    // The float step moves by factors of ten, 0.1 up to 1 or down to 0.01, and the integer step by
    // one. Returning here leaves mChanged unset, so step sizes get no line in the log.
    if (index == kFloatStepEntry || index == kIntStepEntry) {
        if (entry.mIsShort)
            *entry.mShortValue = MtInt16(*entry.mShortValue + (up ? 1 : -1));
        else
            *entry.mFloatValue = up ? *entry.mFloatValue / 0.1f : *entry.mFloatValue * 0.1f;
        return;
    }
    *entry.mFloatValue = up ? *entry.mFloatValue + sFloatStep : *entry.mFloatValue - sFloatStep;
    // The mark stays even when later steps bring the value back, so a logged line can show two
    // equal numbers.
    entry.mChanged = true;
}

void GcTweak::SaveChanges()
{
    // A text file: every line ends with CR LF.
    std::string text = "Tweakable data log\r\n\r\n";
    // With nothing stepped, the file is still written, with its heading alone.
    for (const GtTweakInfo& entry : sData) {
        if (!entry.mChanged)
            continue;
        McFixedStringTemplate<255> line;
        line.Format("%s changed from %f to %f\r\n", entry.mName.c_str(), double(entry.mInitialValue),
                    double(FloatValue(entry)));
        text += line.c_str();
    }
    McFixedStringTemplate<255> path;
    if (!McFileManager::ConvertToFullNativePath("Root/Tweak.log", path)) {
        __MrDebugMessageRelease("Tweak.log not written: no Root volume");
        return;
    }
    const auto* bytes = reinterpret_cast<const MtUInt8*>(text.data());
    if (!MrWriteWholeFile(path.c_str(), {bytes, text.size()}))
        __MrDebugMessageRelease("Tweak.log not written: could not write %s", path.c_str());
}

namespace {

// The four functions, registered in this order when the program's static objects are built.
struct McTweakRegistration {
    McTweakRegistration()
    {
        McOSISystem& system = GetGlobalOSISystem();
        MrOSIRegisterMethod<&GcTweak::GetTextCount>(system, "GcTweak", "GetTextCount");
        MrOSIRegisterMethod<&GcTweak::GetText>(system, "GcTweak", "GetText");
        MrOSIRegisterMethod<&GcTweak::StepValue>(system, "GcTweak", "StepValue");
        MrOSIRegisterMethod<&GcTweak::SaveChanges>(system, "GcTweak", "SaveChanges");
    }
} sTweakRegistration;

} // namespace

// A call to this empty function makes the linker take in this object file, and sTweakRegistration
// with it.
void GrLinkTweak() {}
