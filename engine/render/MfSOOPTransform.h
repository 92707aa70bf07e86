#pragma once
// Four transformations in fixed slots, applied in slot order; the third slot holds a rotation
// whose quaternion is normalised in place each time the matrix is built.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfRotateTransform.h"
#include "render/MfTransformation.h"

class McSOOPTransform : public McTransformation {
public:
    MR_DECLARE_TYPE_INFO(McSOOPTransform)

    static constexpr MtULong kSlotCount = 4;
    static constexpr MtULong kRotationSlot = 2;

    McSOOPTransform() = default;

    // Runs every due part; false while any part is not ready.
    bool Process(double time, double step) override;
    McMatrix& GetLocalMatrix(McMatrix& out) const override;

    // Slots 0, 1 and 3; the rotation slot is set with SetRotation only.
    void SetSlot(MtULong slot, McTransformation* transform);
    void SetRotation(McRotateTransform* rotation);
    McTransformation* GetSlot(MtULong slot) const { return slot < kSlotCount ? mSlots[slot] : nullptr; }

private:
    McAutoRefPtr<McTransformation> mSlots[kSlotCount]; // released from the last to the first
};

// Processes each due part of a composite once; a part not ready makes the result false, and
// the others still run.
bool MrProcessParts(const McAutoRefPtr<McTransformation>* parts, std::size_t count, double time, double step);
