#pragma once
// A render object that wraps another object under a transformation of its own, inside the
// node that carries it. Transformers nest; the node's recorded world matrix then includes
// every transformer's matrix, innermost first.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfRenderObject.h"
#include "render/MfTransformation.h"

class McTransformer : public McRenderObject {
public:
    MR_DECLARE_TYPE_INFO(McTransformer)

    explicit McTransformer(McRenderObject* object = nullptr, McTransformation* transform = nullptr);

    bool Process(double time, double step, McRenderNode* node) override;
    void CacheWorldTransform(McRenderNode* node) override;
    int Render(McRenderNode* node) override;

    const McVector& GetDefaultForward() const override;
    const McVector& GetDefaultUp() const override;
    const McVector& GetDefaultRight() const override;
    const McPoint3d& GetDefaultPosition() const override;

    virtual void SetTransformation(McTransformation* transform);

    // In the coordinates of the node that carries the outermost transformer, before the
    // node's own transformation: the innermost object's defaults carried through every
    // transformation from the innermost outward.
    McVector& GetLocalForward(McVector& out) const;
    McPoint3d& GetLocalPosition(McPoint3d& out) const;
    void GetLocalOrientation(McPoint3d& position, McVector& forward, McVector& up, McVector& right) const;
    // The product of the chain's local matrices, innermost first; true when any exists.
    bool GetLocalMatrix(McMatrix& out) const;

    // Declared in this order so that the wrapped object is released first.
    McAutoRefPtr<McTransformation> mTransform;
    McAutoRefPtr<McRenderObject> mRenderObject; // fixed at construction

private:
    const McTransformer* GetInnerTransformer() const;
};
