#pragma once
// The object group: a process at priority 1 that runs, over the moveable objects, hives and
// creatures the directors chose near the camera and over the hero, first every pre-process,
// then every collision check, every animation and every secondary collision check. Changes
// asked for while a pass runs are queued and applied after it, in request order, and an area
// switch the script asked for follows them. The group does nothing while the camera shows a
// cut-scene or a conversation.
//
// The registries hold plain pointers: whoever destroys a member removes it first. The hero is
// held counted.

#include "Object/PhysicsGroup/GfBAGroupMember.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfProcess.h"
#include "foundation/MfReferenceCountable.h"
#include "script/osi/MfOSIClassName.h"

#include <memory>
#include <vector>

class GcBAGroup : public McProcess {
public:
    // Makes the registries that do not exist yet; the members added while no group existed stay.
    GcBAGroup();
    // Releases the hero and deletes the registries.
    ~GcBAGroup() override;

    // The pass; always true.
    bool Process(double time, double step) override;

    // Queued while the group is locked, otherwise at once (into a new registry when no group
    // exists yet). Adding twice visits twice; removal takes the first entry with the same key.
    static void AddObject(GcBAGroupMember* object);
    static void AddCreature(GcBAGroupMember* creature);
    static void AddHive(GcBAGroupMember* hive);
    static void RemoveObject(GcBAGroupMember* object);
    static void RemoveCreature(GcBAGroupMember* creature);
    static void RemoveHive(GcBAGroupMember* hive);
    // At once, also during a pass; null clears the hero.
    template <class Hero> static void SetCharacter(Hero* hero) { SetCharacter(hero, hero); }

    // Empties registries and queues; the hero and a pending switch stay.
    static void ResetNodes();
    // Empties the objects' and hives' lists, which the area director refills with its nearest
    // set every frame.
    static void ClearObjectsAndHives();
    // Empties the creatures' list, which the model director refills with its nearest set every
    // frame.
    static void ClearCreatures();
    // Applies the queues, then a pending area switch.
    static void CheckForNew();
    static void SetNearDistance(float distance) { sNearDist = distance; }
    // Replaces any pending request.
    static void SetSwitchAreas(McIdentifier area, McIdentifier start, McIdentifier look);
    // On: the hero runs on the wall clock from the next pass, its first step 1/30 s.
    static void UseRealTimeForRuk(bool on);

    // The moveable objects of the next pass, in visiting order.
    static const std::vector<GcBAGroupMember*>* Objects() { return sObjects.get(); }
    static const std::vector<GcBAGroupMember*>* Hives() { return sHives.get(); }
    static const std::vector<GcBAGroupMember*>* Creatures() { return sCreatures.get(); }

    inline static bool sLock = false;
    inline static float sNearDist = 10.0f;
    inline static bool sSwitchAreas = false;
    inline static McIdentifier sWhichArea = kNoIdentifier;
    inline static McIdentifier sWhichStart = kNoIdentifier;
    inline static McIdentifier sWhichLook = kNoIdentifier;
    inline static bool sUseReal = false;
    inline static double sLastTime = 0.0;
    // The real time the hero's clock stood while the game stood since real time was switched on.
    inline static double sStoodTime = 0.0;
    // Carries out a pending switch: the area director's, which makes the area current, places
    // the hero at start facing look and tells the script. Tests put a recorder in its place.
    static void (*sAreaSwitcher)(McIdentifier area, McIdentifier start, McIdentifier look);

private:
    // A queued change: true adds, false removes.
    struct _GcMemberPair {
        bool mAdd;
        GcBAGroupMember* mMember;
    };
    using Registry = std::vector<GcBAGroupMember*>;
    using Queue = std::vector<_GcMemberPair>;

    static void SetCharacter(GcBAGroupMember* hero, MxReferenceCountable* counted);
    static void Add(Registry* registry, Queue* queue, GcBAGroupMember* member);
    static void Remove(Registry* registry, Queue* queue, GcBAGroupMember* member);
    static void Apply(Registry* registry, Queue* queue);
    static void Clear(Registry* registry, Queue* queue);

    inline static std::unique_ptr<Registry> sObjects;
    inline static std::unique_ptr<Registry> sHives;
    inline static std::unique_ptr<Registry> sCreatures;
    inline static std::unique_ptr<Queue> sLockedOutObjects;
    inline static std::unique_ptr<Queue> sLockedOutCreatures;
    inline static std::unique_ptr<Queue> sLockedOutHives;
    inline static GcBAGroupMember* sCharacter = nullptr;
    inline static McAutoRefPtr<MxReferenceCountable> sCharacterRef;
};

OSI_SCRIPT_CLASS(GcBAGroup);
