#pragma once
// A creature hive: an area object that keeps one creature of its kind in play near the hero. It
// spawns the creature at its spawn point, takes it back when its death has run its course and
// sends it out again, alerts it when the hive or the creature is hurt, and, once the hero's shots
// have destroyed it, lets its creatures go on as kamikazes and tells the script (event 51). A hive
// with life has a model and collides among the area's moveable objects; the invisible spawner
// (life -1) hangs in the area group, cannot be hurt and runs every frame.

#include "Object/Events/GfEventHandler.h"
#include "Object/Moveables/GfMoveableObj.h"

#include <vector>

class Gc3DSound;
class GcCharacter;

class GcHive : public GcMoveableObj, public GcEventHandler {
public:
    MR_DECLARE_TYPE_INFO(GcHive)

    enum GeHiveState : MtUInt8 { kHiveNormal = 0, kHiveAttacking = 1, kHiveDead = 2 };

    // Seconds of spawn period, flash after a hit, and alert before the hive calms down.
    static constexpr double kSpawnRate = 1.5;
    static constexpr float kFlashTime = 0.4f;
    static constexpr double kAlertTime = 60.0;
    // Life lost to one hit of the hero's shots.
    static constexpr MtUInt16 kHitDamage = 5;

    // The hive of the type record: the values of a hive with life 0, no model, no sound.
    GcHive();
    // A hive with a model from the area directory dir; in levels 1 to 6 the level decides its
    // life (15, 30 or 45). Its sound loops at the spawn point. The count of creatures is not used.
    GcHive(const char* name, const char* dir, McIdentifier objID, McIdentifier creatureID,
           const McPoint3d& spawnPoint, MtInt16 life, MtUInt8 maxCreatures);
    // The invisible spawner: no model, no sound, life -1, never destroyed.
    GcHive(const char* name, McIdentifier objID, McIdentifier creatureID, const McPoint3d& spawnPoint,
           MtUInt8 maxCreatures);
    // Its creatures leave the model director; the sound stops.
    ~GcHive() override;

    bool IsSpawner() const { return mLife < 0; }
    // The object as a hive when it is one and of no class derived from it; null otherwise.
    static GcHive* Exactly(MxReferenceCountable* object);

    // Withdraws the hive's registration for the hero's shots; before the area director drops it.
    void CleanUp();
    // A hit of the hero's shots: Hurt by kHitDamage. Always true.
    bool HandleEvent(GcEvent* event) override;
    // The frame: the last script event of a dead hive, death, the flash, the spawn timer (not
    // in long frames or cut-scenes), one creature at a time, the alert's clock; then the base's.
    bool Process(double time, double step) override;
    // Nothing while dead or in a cut-scene; otherwise the model.
    int Render() override;

    // Makes a creature of the kind at the spawn point. A kind that cannot be built is named in
    // the release log once and the hive stays empty until the script names another kind.
    void SpawnCreature();
    // The creature of that identifier has finished dying: it is sent out again in its slot.
    void RecycleCreature(McIdentifier creature);
    // Damage, unless flashing or already without life: alerts (or calms) the creatures, then
    // the hive flashes for kFlashTime.
    void Hurt(MtUInt16 amount);
    void Die();
    // A toggle between normal and attacking; a dead hive stays as it is.
    void AlertCreatures();
    // Each frame; gives no orders.
    void GiveOrders(bool) {}
    // A living hive drops its creatures and starts over at full life.
    void Reset();

    // The script's view.
    void SetMaxCreatures(MtUInt8 count);

    MtInt16 mLife = 0;
    MtInt16 mMaxLife = 0;
    MtUInt8 mMaxCreatures = 3;
    MtUInt8 mNumCreatures = 0;
    double mSpawnTimer = 0.0;
    double mSpawnRate = kSpawnRate;
    double mAlertTime = 0.0;
    McPoint3d mCreatureTarget;
    McIdentifier mCreatureID = kNoIdentifier;
    bool mNeedToTellScripts = true;
    bool mFlashing = false;
    float mFlashTime = 0.0f;
    float mFlashMax = 0.0f;
    GeHiveState mState = kHiveNormal;
    // Slots 0 to mNumCreatures - 1 hold the spawned creatures.
    std::vector<McIdentifier> mDroneIDs;
    McAutoRefPtr<Gc3DSound> mSound;
    // The kind last refused, so that its failure is logged once.
    McIdentifier mMissingKind = kNoIdentifier;

protected:
    // Places the creature at the spawn point with a random scale (1.0 to 2.0), a random attack
    // type for a walker, and facing away from the hive.
    void InitCreature(GcCharacter& creature);

private:
    void Init();
    // The recorded creatures the model director still knows.
    std::vector<GcCharacter*> LiveCreatures() const;
    void TellScript(MtLong stage) const;
    void SetEmissive(bool blue);
};

OSI_SCRIPT_CLASS(GcHive);
// Keeps the script class "GcHive" in a static link.
void GrLinkHiveScript();
