#pragma once
// The base of every transformation: what gives a scene node its local matrix. Holders call
// Process once per frame by the frame-stamp rule, then GetLocalMatrix. Composites append
// their parts with TransformMatrix (m becomes m x local), and search and replace parts by
// identifier.

#include "foundation/MfIdentifier.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfProcess.h"
#include "foundation/MfTypeUtils.h"

class McChannelBase;

// The counted base comes first, as for every shared object.
class McTransformation : public McProcess, public MxTypedBase {
public:
    MR_DECLARE_TYPE_INFO(McTransformation)

    explicit McTransformation(McIdentifier id = kNoIdentifier) : mID(id) {}

    // Ready by default; a kind returns false when it cannot update yet in this frame.
    bool Process(double time, double step) override;
    virtual McMatrix& GetLocalMatrix(McMatrix& out) const;
    // m becomes m x GetLocalMatrix(); returns m.
    virtual McMatrix& TransformMatrix(McMatrix& m) const;
    // Only the channel-driven kinds hold a channel.
    virtual void SetChannel(McChannelBase* channel);
    virtual McChannelBase* GetChannel() const;
    // This transformation when !excludeSelf and mID matches; composites search their parts.
    virtual McTransformation* FindChild(McIdentifier id, MtULong depth, bool excludeSelf);
    // A transformation never replaces itself; composites replace their parts.
    virtual bool ReplaceChild(McIdentifier id, McTransformation* replacement, MtULong depth);

    McIdentifier mID;
};
