#pragma once
// The hero's weather power, one kind per hero: an earthquake ('uvno'), a shock wave ('vyra'),
// stone rain ('drav'), hail ('ysel'), a hurricane ('fenu') or a fire storm ('vask'). Activate
// starts it, the hero's frame steps it, Deactivate cuts it short. Its sprites belong to the
// directors and are found by identifier at each use; the hero is GcGame::sRuk, and a frame
// without a hero does nothing.

#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"

#include <vector>

class GcCharacter;
class GcEmitter;
class GcSprite;

class GcGlyph : public MxReferenceCountable {
public:
    enum GeGlyph3 : MtUInt8 {
        kG3_EarthQuake,
        kG3_ShockWave,
        kG3_StoneRain,
        kG3_HailStorm,
        kG3_Hurricane,
        kG3_FireStorm,
        kG3_None
    };
    static constexpr MtUInt16 kMaxRainParticles = 100;
    static constexpr float kGlyphRadius = 35.0f;
    static constexpr McIdentifier kStormCloudID{MrFourCC("scld")};
    static constexpr McIdentifier kShockWaveID{MrFourCC("shck")};

    // The kind of the hero, its art loaded (and the wave or cloud registered, not shown).
    explicit GcGlyph(McIdentifier hero);
    // Stops the effect and unregisters the wave or the cloud.
    ~GcGlyph() override;

    // Starts the effect; nothing while one runs, and nothing but one line in the release log
    // while the kind's wave or cloud is not registered.
    void Activate();
    // One frame of a running effect, after the timer advanced by the step.
    void Process(double step);
    // Stops a running effect at once: drops, fires, whirlwinds and the wave go, the cloud hides.
    void Deactivate();

    bool IsRain() const { return mType == kG3_StoneRain || mType == kG3_HailStorm || mType == kG3_FireStorm; }

    bool mActive = false;
    bool mFound = false;
    double mTimer = 0.0;
    GeGlyph3 mType = kG3_None;
    double mCloudTimer = 0.0;
    MtUInt16 mCloudAlpha = 0;
    MtUInt16 mCloudState = 3;
    MtUInt16 mParticleCount = 0;
    float mDuration = 5.0f;
    float mCurRadius = 0.25f;
    McPoint3d mStartPos;
    // Fire storm: the fire riding on each even drop shown.
    std::vector<GcEmitter*> mpEmitters;

    // The ring emitters' last time, shared by every glyph.
    inline static double sLastRingTime = 0.0;

protected:
    void LoadRain();
    void Rain();
    void ProcessRain(double step);
    void EarthQuake();
    void LoadShockWave();
    void ShockWave();
    void ProcessShockWave(double step);
    void LoadHurricane();
    void Hurricane();
    void ProcessHurricane(double step);
    void LoadCloud();
    void Cloud();
    void ProcessCloud(double step);

private:
    // Whether the wave or cloud the kind needs is registered.
    bool ArtReady() const;
    // The shown characters other than the hero, as the model director lists them.
    static std::vector<GcCharacter*> ShownCharacters();
    // Drops and fires of a rain storm go: all 100 registrations, and every fire still held.
    void EndRain();
    // A new drop i of the kind's art on the ring above the hero, registered, not shown.
    void MakeDrop(MtUInt16 i, const McPoint3d& hero);
    void ShowDrop(MtUInt16 i);
    // One frame of drop i: fall, respawn or finish, puff and hits; true when it is finished.
    bool StepDrop(MtUInt16 i, double step, const McPoint3d& hero, float yaw);
    // Hits a creature by the earthquake's and shock wave's bands of distance.
    static void BandHit(GcCharacter& creature, float distance, MtUInt16 damage);
    // A class-28 effect on the creature.
    static void CreatureEffect(McIdentifier creature);
    // A class-29 ring of the radius around the wave's start.
    void Ring(float radius) const;
};
