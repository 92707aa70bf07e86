#pragma once
// The element of the scene graph: an identifier, a flag word, an optional transformation
// (the local matrix) and an optional render object, under an uncounted parent pointer. Once
// per frame Process brings the transformation and the object up to date and records the
// node's world matrix (local times parent's) in the frame scheduler's matrix ring.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBoundingSphere.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfProcess.h"
#include "foundation/MfTypeUtils.h"
#include "foundation/MfVector.h"
#include "render/MfRenderObject.h"
#include "render/MfTransformation.h"

class McRenderNode : public McProcess, public MxTypedBase {
public:
    MR_DECLARE_TYPE_INFO(McRenderNode)

    // Bits of mFlags, read by the parent group.
    static constexpr MtULong kEnabled = 0x01;
    static constexpr MtULong kVisible = 0x10;
    static constexpr MtULong kProcessOnce = 0x20;

    explicit McRenderNode(McRenderObject* object = nullptr, McRenderNode* parent = nullptr,
                          McIdentifier id = kNoIdentifier, MtULong flags = kEnabled | kVisible);
    // Shares the transformation and object; a fresh process part; not in any group.
    McRenderNode(const McRenderNode& other);
    McRenderNode& operator=(const McRenderNode&) = delete;

    bool Process(double time, double step) override;

    virtual McRenderNode* Clone() const;
    // The object's Render result, -1 without an object.
    virtual int Render();
    virtual void SetParentNode(McRenderNode* parent);
    // The identity, times a transformer object's local matrix, times the node's own
    // transformation; true when either exists.
    virtual bool GetLocalMatrix(McMatrix& out) const;
    virtual const McVector& GetDefaultForward() const;
    virtual const McVector& GetDefaultUp() const;
    virtual const McVector& GetDefaultRight() const;
    virtual const McPoint3d& GetDefaultPosition() const;
    // Depth 1 with skipSelf asks a group for a direct child; 0xFFFFFFFF searches everything.
    virtual McRenderNode* FindChild(McIdentifier id, MtULong depth, bool skipSelf);
    virtual McRenderNode* FindParent(McIdentifier id, MtULong depth, bool skipSelf);

    // The node's recorded world matrix, else the nearest ancestor's, else null.
    const McMatrix* GetWorldMatrix() const;
    // Records the top of the world-matrix stack as this frame's world matrix unless one was
    // recorded already in this pass (a transformer records the product that includes its own).
    void RecordWorldMatrix();

    McPoint3d& GetTransformedPosition(McPoint3d& out, const McMatrix& m) const;
    McVector& GetTransformedForward(McVector& out, const McMatrix& m) const;
    void GetTransformedOrientation(McPoint3d& position, McVector& forward, McVector& up, McVector& right,
                                   const McMatrix& m) const;

    McIdentifier mID;
    MtULong mFlags;
    McAutoRefPtr<McTransformation> mTransform;
    McAutoRefPtr<McRenderObject> mRenderObject;
    McRenderNode* mParent;
    McBoundingSphere mBounder; // in the parent's frame
    McMatrix* mWorldMatrix = nullptr;
    bool mSetWorld = false;
    bool mIsListener = false;

    static const McVector kDefaultForward;
    static const McVector kDefaultUp;
    static const McVector kDefaultRight;
    static const McPoint3d kDefaultPos;
};
