#pragma once
// The shadow system's queue of model shadows: each frame the characters that cast a model
// shadow queue themselves while they render, each with the matrix that flattens its shadow
// model onto the horizontal plane through its ground point along the light. Up to 16 a frame;
// later requests are dropped.
//
// Stencil drawing of the queue is not built, so no device counts as capable: the service stays
// inert, and characters keep their sprite shadows instead of shadows nobody would draw.

#include "base/MfTypes.h"
#include "foundation/MfVector.h"
#include "render/MfFastMatrix.h"

#include <memory>

class GcCharacter;

class GcShadow {
public:
    static constexpr unsigned short kMaxShadows = 16;
    // Unnormalised; (0.19245, -0.96225, 0.19245) once normalised.
    static constexpr McVector kDefaultLightDir{0.2f, -1.0f, 0.2f};

    // Makes the pool when the device is capable; Exit frees it.
    static void Init();
    static void Exit();
    // Empties the queue; nothing while inert.
    static void Reset();
    // Queues the character's shadow along the default light direction in the first free entry;
    // nothing while inert or when all entries are taken. No caller casts shadows from a light.
    static void AddShadow(GcCharacter* character);
    static bool IsCapable() { return sCapable; }
    static bool IsEnabled() { return sEnabled; }

    bool mActive = false;
    GcCharacter* mpCharacter = nullptr;
    McFastMatrix mMatrix;

    inline static bool sCapable = false;
    inline static bool sEnabled = true;
    inline static std::unique_ptr<GcShadow[]> spPool;
    inline static MtULong sCount = 0;

protected:
    // The projection of the character's shadow onto the horizontal plane through its ground
    // point, relative to its position.
    void build(GcCharacter* character);
};
