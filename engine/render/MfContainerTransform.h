#pragma once
// An ordered list of transformations applied in list order (the first moves a point first),
// searchable and replaceable by identifier down through nested containers.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfTransformation.h"

#include <vector>

class McContainerTransform : public McTransformation {
public:
    MR_DECLARE_TYPE_INFO(McContainerTransform)

    explicit McContainerTransform(McIdentifier id = kNoIdentifier) : McTransformation(id) {}
    // Releases the entries in list order.
    ~McContainerTransform() override;

    // Runs every due part; false while any part is not ready.
    bool Process(double time, double step) override;
    McMatrix& GetLocalMatrix(McMatrix& out) const override;
    // Itself (unless excludeSelf), then its direct children, then child by child into nested
    // containers while depth (counting levels, unsigned) is above 1.
    McTransformation* FindChild(McIdentifier id, MtULong depth, bool excludeSelf) override;
    // The first direct child with id, else recursively while depth is above 1; never itself.
    // The entry keeps its place; a null replacement leaves an empty entry.
    bool ReplaceChild(McIdentifier id, McTransformation* replacement, MtULong depth) override;
    // The entry of the first direct child with id, or null.
    virtual McAutoRefPtr<McTransformation>* FindChildIterator(McIdentifier id);

    void Append(McTransformation* transform) { mList.emplace_back(transform); }
    std::size_t GetCount() const { return mList.size(); }
    McTransformation* GetChild(std::size_t index) const
    {
        return index < mList.size() ? mList[index] : nullptr;
    }

private:
    std::vector<McAutoRefPtr<McTransformation>> mList;
};
