#pragma once
// Characters' model shadows: each frame the characters that cast a model shadow queue
// themselves while they render, each with the matrix that flattens its shadow model onto the
// horizontal plane through its ground point along the light. Up to 16 a frame; later requests
// are dropped. The shadow node, drawn before the characters in the next frame, marks the
// flattened silhouettes in the stencil buffer and darkens the marked pixels with one
// screen-sized quad (GfShadowD3D8.cpp). Without stencil bits the service stays inert and the
// characters keep their sprite shadows.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfVector.h"
#include "render/MfFastMatrix.h"
#include "render/MfRenderNode.h"

#include <memory>

class GcCharacter;
class GcFastLight;
struct GtShadowVertexBuffer;

class GcShadow {
public:
    enum Plane { X_PLANE = 0, Y_PLANE = 1, Z_PLANE = 2 };

    static constexpr unsigned short kMaxShadows = 16;
    // Unnormalised; (0.19245, -0.96225, 0.19245) once normalised.
    static constexpr McVector kDefaultLightDir{0.2f, -1.0f, 0.2f};

    virtual ~GcShadow() = default;

    // With stencil bits: the pool, the darkening quad and the shadow node under the game's
    // shadow group. Exit undoes it.
    static void Init();
    static void Exit();
    // Empties the queue; nothing while inert.
    static void Reset();
    // Queues the character's shadow along the light (the default direction without one) in the
    // first free entry; nothing while inert or when all entries are taken. The shadow detail is
    // the character's to heed: it chooses its kind within it, again at each change.
    static void AddShadow(GcCharacter* character, const GcFastLight* light = nullptr);
    static bool IsCapable() { return sCapable; }
    static bool IsEnabled() { return sEnabled; }

    // The device's depth buffer has stencil bits.
    static void QueryCapable();
    // Marks every queued shadow in the stencil, then darkens the marked pixels; the device
    // states it changes are put back except those the darkening leaves set.
    static void Render();

    bool mActive = false;
    GcCharacter* mpCharacter = nullptr;
    // Who queued the entry, to find out at drawing time whether that character still lives;
    // the pointer is compared, never followed, until the model director confirms it.
    McIdentifier mControllerID;
    McIdentifier mCharacterID;
    McFastMatrix mMatrix;

    inline static bool sCapable = false;
    inline static bool sEnabled = true;
    inline static std::unique_ptr<GcShadow[]> spPool;
    inline static MtULong sCount = 0;
    inline static McRenderNode* spNode = nullptr;
    inline static GtShadowVertexBuffer* spVertexBuffer = nullptr;

protected:
    // The projection of the character's shadow onto the plane through its ground point,
    // relative to its position. A light along the plane (which would give infinite entries)
    // falls back to the default direction.
    void build(GcCharacter* character, const GcFastLight* light, Plane plane);
    static void create();
    static void release();
    // Draws the entry's shadow model into the stencil, flattened and placed where the
    // character stands; an entry whose character is gone is skipped.
    void render();
};

// The node that has the queued shadows drawn and empties the queue; drawn, never deferred.
class GcShadowRender : public McRenderNode {
public:
    GcShadowRender();
    int Render() override;
};
