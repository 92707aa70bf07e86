#pragma once
// A textured rectangle drawn facing the current camera. The texture holds a grid of equal
// cells, of which one is drawn. A billboard turns toward a point far behind the camera; a 2D
// sprite lies parallel to the view plane just beyond the near plane, its top-left corner on the
// node. Transparent billboards wait for the renderer's transparent bucket so that they are
// drawn after the opaque scene.

#include "base/MfTypes.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfRGBAFloats.h"
#include "render/MfRenderObject.h"

enum MeSpriteStyle : MtUInt8 { kBillboard = 0, k2D = 1 };
enum MeAlphaStyle : MtUInt8 { kBlend = 0, kNoBlend = 1 };

class McSprite : public McRenderObject {
public:
    MR_DECLARE_TYPE_INFO(McSprite)

    McSprite();
    // The whole width and height; the bounds are the sphere through the corners.
    McSprite(const _McBaseString& textureName, float width, float height);

    // Selects a cell of the grid, counted row by row from 0; row 0 lies at the far end of the
    // texture's T axis. A row beyond the grid gives a negative T offset, left as it is.
    void SetGridToDraw(MtUInt16 cell);
    // Opaque white switches the tint off and keeps the previous colour.
    void SetColor(float red, float green, float blue, float alpha);

    // Records the node's world matrix for the frame; always ready.
    bool Process(double time, double step, McRenderNode* node) override;
    // 100 for a transparent billboard outside the transparent bucket; otherwise draws under the
    // model matrix and answers -1. Without a current renderer or camera, or without a world
    // matrix on the node, it draws nothing.
    int Render(McRenderNode* node) override;

    // The matrix that places the quad before the current camera; false, out untouched, when
    // there is no current camera or the node has no world matrix.
    bool GetModelMatrix(const McRenderNode& node, McMatrix& out) const;

    float mHalfWidth = 0.0f;
    float mHalfHeight = 0.0f;
    float mRepeatS = 1.0f;
    float mRepeatT = 1.0f;
    float mOffsetS = 0.0f;
    float mOffsetT = 0.0f;
    float mTransparentValue = 1.0f;
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
    MtUInt16 mGridCountX = 1;
    MtUInt16 mGridCountY = 1;
    bool mDoTransparency = false;
    bool mDoAlphaChannel = false;
    bool mDoColor = false;
    McFixedStringTemplate<255> mTextureName;
    MeSpriteStyle mStyle = kBillboard;
    MeAlphaStyle mAlphaStyle = kBlend;
    float mShininess = 0.0f;
    McRGBAFloats mDiffuseColor{0.0f, 0.0f, 0.0f, 0.0f};
    McRGBAFloats mSpecularColor{0.0f, 0.0f, 0.0f, 0.0f};

protected:
    // Called with the model matrix in force. The device half registers the texture with the
    // texture cache; the drawing subclasses draw.
    virtual void DoRender();
};
