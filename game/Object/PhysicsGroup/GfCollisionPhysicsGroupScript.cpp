// The script class "GcCollisionPhysicsGroup": class functions on the group's static state.
// Identifiers travel as integers holding the four-character code, flags as integers.
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using Group = GcCollisionPhysicsGroup;

// Nothing is checked here; an integer that matches no entry simply fails the group's lookup later
// on.
McIdentifier Id(MtULong value)
{
    return McIdentifier(value);
}

bool TogglePickUpOnOff(MtULong id, bool on)
{
    return Group::TogglePickUpOnOff(Id(id), on);
}

bool RemovePickUp(MtULong id)
{
    return Group::RemovePickUp(Id(id));
}

// The queue is untouched.
void ClearAllPickUps()
{
    Group::sPickUpObjects.clear();
}

void RemoveTriggerBox(MtULong id)
{
    Group::RemoveTriggerBox(Id(id));
}

void ToggleTriggerBoxOnOff(MtULong id, bool on)
{
    Group::ToggleTriggerBoxOnOff(Id(id), on);
}

void ToggleTriggerBoxEntered(MtULong id, bool entered)
{
    Group::ToggleTriggerBoxEntered(Id(id), entered);
}

// The queue is untouched.
void ClearAllTriggerBoxes()
{
    Group::sTriggerBoxes.clear();
}

// An unknown identifier, or a plane still queued, gives an empty variant, so a script has to test
// the result before using it.
McOSIVariant GetTriggerPlane(MtULong id)
{
    GcTriggerPlane* plane = Group::GetTriggerPlane(Id(id));
    return plane ? CreateVariant(plane) : McOSIVariant{};
}

void TurnOffNextArea(MtULong id)
{
    Group::TurnOffNextArea(Id(id));
}

void TurnOnNextArea(MtULong id, MtULong area)
{
    Group::TurnOnNextArea(Id(id), Id(area));
}

// For an unknown plane the script receives the integer of kNoIdentifier.
MtULong GetIDNextArea(MtULong id)
{
    return Group::GetIDNextArea(Id(id)).mIdentifier;
}

void RemoveTriggerPlane(MtULong id)
{
    Group::RemoveTriggerPlane(Id(id));
}

// A plane's portal sprites and light are shown or hidden along with it.
void ToggleTriggerPlaneOnOff(MtULong id, bool on)
{
    Group::ToggleTriggerPlaneOnOff(Id(id), on);
}

void SetTriggerPlaneDestination(MtULong id, MtULong area, MtULong start, MtULong look)
{
    Group::SetTriggerPlaneDestination(Id(id), Id(area), Id(start), Id(look));
}

// Both arguments name start-position records that must be on. When the look is found, the pair is
// also stored in GcSaver.
void SetRukPosition(MtULong start, MtULong look)
{
    Group::SetRukPosition(Id(start), Id(look));
}

// Unlike SetRukPosition, this leaves the camera and the saved positions alone.
void SetCharacterPosition(MtULong character, MtULong start, MtULong look)
{
    Group::SetCharacterPosition(Id(character), Id(start), Id(look));
}

// Returns at once. The request is only noted, and the area changes later, when the transition has
// covered the screen, with the default start and look positions. A live crossed plane takes
// precedence over it.
void SwitchAreaWithTransition(MtULong area)
{
    Group::SwitchAreaWithTransition(Id(area));
}

void SetPortal(MtULong id, const _McBaseString& name, bool turned)
{
    Group::SetPortal(Id(id), name, turned);
}

// A crossed plane answers first, then the area just switched to through a plane, then the script's
// own request.
MtULong GetNextAreaID()
{
    return Group::GetNextAreaID().mIdentifier;
}

// The function is a template argument, so each registration is bound to its native at compile
// time.
template <auto Native> void Add(const char* name)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcCollisionPhysicsGroup", name);
}

// The constructor runs during static initialisation, so GetGlobalOSISystem must already be usable
// then. Scripts call by these strings, and changing one breaks its callers.
const struct McCollisionPhysicsGroupRegistration {
    McCollisionPhysicsGroupRegistration()
    {
        Add<&TogglePickUpOnOff>("TogglePickUpOnOff");
        Add<&RemovePickUp>("RemovePickUp");
        Add<&ClearAllPickUps>("ClearAllPickUps");
        Add<&RemoveTriggerBox>("RemoveTriggerBox");
        Add<&ToggleTriggerBoxOnOff>("ToggleTriggerBoxOnOff");
        Add<&ToggleTriggerBoxEntered>("ToggleTriggerBoxEntered");
        Add<&ClearAllTriggerBoxes>("ClearAllTriggerBoxes");
        Add<&GetTriggerPlane>("GetTriggerPlane");
        Add<&TurnOffNextArea>("TurnOffNextArea");
        Add<&TurnOnNextArea>("TurnOnNextArea");
        Add<&GetIDNextArea>("GetIDNextArea");
        Add<&RemoveTriggerPlane>("RemoveTriggerPlane");
        // Registered directly, like SpinMask below, because it has no identifier to convert.
        Add<&Group::ClearAllTriggerPlanes>("ClearAllTriggerPlanes");
        Add<&ToggleTriggerPlaneOnOff>("ToggleTriggerPlaneOnOff");
        Add<&SetTriggerPlaneDestination>("SetTriggerPlaneDestination");
        Add<&SetRukPosition>("SetRukPosition");
        Add<&SetCharacterPosition>("SetCharacterPosition");
        Add<&Group::SpinMask>("SpinMask");
        Add<&SwitchAreaWithTransition>("SwitchAreaWithTransition");
        Add<&GetNextAreaID>("GetNextAreaID");
        Add<&SetPortal>("SetPortal");
    }
} sCollisionPhysicsGroupRegistration;

} // namespace

// Calling it does nothing. A reference to it makes the linker take this object file from a static
// library, and the registration above with it.
void GrLinkCollisionPhysicsGroupScript() {}
