#pragma once
// One readable control: a key, a button, a stick or the cursor. Every element tells how many
// axes it has (numbered from 1), their values, and whether it has input now.

#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"

class McInputElement : public MxReferenceCountable {
public:
    explicit McInputElement(McIdentifier id) : mElementID(id) {}

    virtual MtULong GetNumberOfAxis() const = 0;
    // 0.0 for an axis the element does not have.
    virtual float GetAxisValue(MtULong axis) const = 0;
    // Writes at most capacity values (callers pass at least 1) and returns how many it wrote.
    virtual MtULong GetAxesValues(float* values, MtULong capacity) const = 0;
    virtual bool HasInput() = 0;

    McIdentifier mElementID;

protected:
    // Elements die through their reference count.
    ~McInputElement() override = default;
};
