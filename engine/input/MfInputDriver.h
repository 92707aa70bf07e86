#pragma once
// The bridge between one input device and the input framework: the driver owns the device's
// elements by identifier, takes the frame's time stamp, and refreshes an element when it is
// asked whether the element has input.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "input/MfInputDriverElement.h"

#include <map>

enum MeFamilyType : MtUInt8 {
    kJoystickFamily = 0,
    kMouseFamily = 2,
    kKeyboardFamily = 3,
    kNoFamily = 4,
};

using MtInterruptInputCallback = void (*)(McInputDriverElement* element);

class McInputDriver {
public:
    McInputDriver() = default;
    McInputDriver(const McInputDriver&) = delete;
    McInputDriver& operator=(const McInputDriver&) = delete;
    // Releases the elements; elements that others still hold lose their driver and have no
    // input from then on.
    virtual ~McInputDriver();

    MeFamilyType GetDriverFamilyType() const { return mFamilyType; }

    // The element under the identifier, or null. A miss leaves an empty entry behind, which
    // later calls also answer with null.
    McInputDriverElement* GetElement(McIdentifier id);

    // Brings the element's values up to date and tells whether it has input.
    virtual bool QueryElement(McInputDriverElement* element) = 0;
    // Takes the frame's time (seconds) as the driver's stamp.
    virtual void GoCacheYourself(const double& time) = 0;
    // No driver takes interrupt-driven input: raises 'nimf'.
    virtual void RegisterInterruptInputCallback(MtInterruptInputCallback callback) = 0;

    double mStamp = 0.0;

protected:
    // Inserts the element under its identifier; an identifier already present keeps its element.
    void AddElement(McInputDriverElement* element);
    [[noreturn]] static void RefuseInterruptInput();

    std::map<McIdentifier, McAutoRefPtr<McInputDriverElement>> mElements;
    MeFamilyType mFamilyType = kNoFamily;
};
