#pragma once
// What a scene node carries and draws. One object may hang under several nodes: its Process
// runs once per frame (the first node that finds it due), the other nodes call
// CacheWorldTransform. mBounder is kept in the object's own coordinates; the node copies and
// transforms it every frame.

#include "foundation/MfBoundingSphere.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfProcess.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfTypeUtils.h"
#include "foundation/MfVector.h"

class McRenderNode;

class McRenderObject : public MxReferenceCountable, public MxTypedBase, public MxStateStamp {
public:
    MR_DECLARE_TYPE_INFO(McRenderObject)

    McRenderObject() = default;

    // The frame's update; false means not ready yet, and the node retries in a further pass.
    virtual bool Process(double time, double step, McRenderNode* node);
    // Called instead of Process by the nodes that find the object already updated this frame.
    virtual void CacheWorldTransform(McRenderNode* node);
    // -1 when done for this pass; -2, -3 or a priority defer the node to a render bucket.
    virtual int Render(McRenderNode* node);

    virtual const McVector& GetDefaultForward() const;
    virtual const McVector& GetDefaultUp() const;
    virtual const McVector& GetDefaultRight() const;
    // The centre of the bounds.
    virtual const McPoint3d& GetDefaultPosition() const;

    void GetDefaultOrientation(McPoint3d& position, McVector& forward, McVector& up, McVector& right) const;
    // The default axes through the upper 3 by 3 of m (not normalised), the position through all of m.
    McVector& GetTransformedRight(McVector& out, const McMatrix& m) const;
    McVector& GetTransformedUp(McVector& out, const McMatrix& m) const;
    McVector& GetTransformedForward(McVector& out, const McMatrix& m) const;
    McPoint3d& GetTransformedPosition(McPoint3d& out, const McMatrix& m) const;
    void GetTransformedOrientation(McPoint3d& position, McVector& forward, McVector& up, McVector& right,
                                   const McMatrix& m) const;

    McBoundingSphere mBounder;

    static const McVector kDefaultForward;
    static const McVector kDefaultUp;
    static const McVector kDefaultRight; // forward x up
};
