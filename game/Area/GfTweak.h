#pragma once
// The registry of tweakable values: named floats that live in other objects of the game,
// which the script lists, steps up and down, and has written to "Tweak.log" in the game's
// folder. Entries 0 and 1 are the step sizes themselves ("Flt Step" and "Int Step"), added
// with the first registration. Entries keep their positions for the whole run; a withdrawn entry
// that was never stepped is taken over by the next registration of its name.

#include "base/MfTypes.h"
#include "foundation/MfFixedString.h"

#include <vector>

struct GtTweakInfo {
    McFixedStringTemplate<32> mName;
    MtInt16* mShortValue = nullptr;
    float* mFloatValue = nullptr;
    bool mIsShort = false;
    // Set when an ordinary entry is stepped; never cleared.
    bool mChanged = false;
    float mInitialValue = 0.0f;
    bool mReadOnly = false;
    // The owner withdrew the value: mFloatValue is null and mLastValue holds its final value.
    bool mWithdrawn = false;
    float mLastValue = 0.0f;
};

class GcTweak {
public:
    // Appends an entry on a float the caller keeps alive until it calls Unregister, or takes over
    // the first withdrawn, never stepped entry of the name; a null value is ignored. Names and
    // values may repeat.
    static void RegisterFloat(McFixedStringTemplate<32> name, float* value, bool readOnly);
    // Every entry on the value keeps its place and its last value, read-only from now on.
    static void Unregister(const float* value);

    // "name value": "%s %i" for the integer entry, "%s %.2f" for floats; empty past the end.
    static McFixedStringTemplate<255> GetText(MtUInt16 index);
    // Moves the entry one step; read-only entries and indices past the end do not move.
    static void StepValue(MtUInt16 index, bool up);
    // Writes every entry stepped since its registration to "Tweak.log" in the "Root" volume,
    // replacing the whole file; a failure leaves one release-log line.
    static void SaveChanges();

    static MtUInt16 GetTextCount() { return MtUInt16(sData.size()); }

    static constexpr float kFloatStep = 0.1f;
    static constexpr MtInt16 kIntStep = 1;
    static float sFloatStep;
    static MtInt16 sIntStep;
    static std::vector<GtTweakInfo> sData;

protected:
    // Appends the two step entries.
    static void InitRegister();
};

// Referenced from the program so that a static link keeps the script class.
void GrLinkTweak();
