#pragma once
// The hero's shield: while it is up, a sphere volume 'cntb' on the hero's move interpreter takes
// part in the collision checks, two particle effects may mark it, and no hit makes the hero
// react. Whether a shield is up is class-wide, so that the hit handler needs no hero to ask.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"

class GcCollisionPhysics;

class GcShield : public MxReferenceCountable {
public:
    static constexpr MtULong kFirstEmitterClass = 18;
    static constexpr MtULong kSecondEmitterClass = 19;

    GcShield() = default;
    // Lets go of its volume; the emitters and the class-wide flag are left as they are.
    ~GcShield() override;

    static bool IsShieldActive() { return mActive; }
    // Raises the shield around the hero (GcGame::sRuk), with the two effects at a copy of
    // position when asked; position is the hero's own and is read again by ProcessShield. A
    // raised shield is left as it is, its particle choice too.
    void ActivateShield(const McPoint3d& position, bool useParticles);
    // Takes the volume out of the collision checks (it is kept, and the hero still ignores it)
    // and releases the effects. Nothing while the shield is down.
    void DeActivateShield();
    // Once a frame while up: an effect that was released is made again at the hero's position.
    void ProcessShield();

    // The emitters by handle (0: none), so that one that ended by itself is never written.
    MtULong Emitter1() const { return mpEmitter1; }
    MtULong Emitter2() const { return mpEmitter2; }

    McIdentifier mShieldID{0};
    bool mUseParticles = false;
    const McPoint3d* mPlayerLocation = nullptr;
    McAutoRefPtr<GcCollisionPhysics> mShieldSphere;

    inline static bool mActive = false;

private:
    MtULong mpEmitter1 = 0;
    MtULong mpEmitter2 = 0;
};
