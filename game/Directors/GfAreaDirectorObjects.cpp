// The area director's moveable objects, made under an identifier no other object holds, and
// its hives.
#include "Character/Bosses/GfHive.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfSpecTextureLoader.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

// Tries id first, then names made of its first two characters and a counter: with "crat" and
// "cr00" both taken, the object becomes "cr01". If all the names up to "cr99" are held, the last
// one stays in newID and the result is whatever Add returns for it.
bool GcAreaDirector::AddMoveableObj(const char* name, McIdentifier id, McIdentifier area, const char* dir,
                                    McIdentifier& newID)
{
    newID = id;
    const McFixedStringTemplate<255> text = McMLOSIFoundation::IdentifierToString(id);
    // Two characters and a two-digit count: at most a hundred objects of one kind.
    for (MtULong n = 0; Get(newID) && n < 100; ++n) {
        // Two characters, two digits and the terminator fit in the buffer because n stays below
        // 100.
        McFixedStringTemplate<8> renamed;
        renamed.Format("%.2s%02u", text.c_str(), unsigned(n));
        newID = McMLOSIFoundation::StringToIdentifier(renamed);
    }
    McAutoRefPtr<GcMoveableObj> object;
    {
        // Ends with this block, before the object is registered.
        const McCurrentBlockFileScope areaArchive(&sAreaBlock);
        object = new GcMoveableObj(name, newID, area, dir);
        if (sSpecialTextures)
            sSpecialTextures->LoadTextures(dir, object);
    }
    object->mID = newID;
    return Add(object, newID);
}

bool GcAreaDirector::AddHive(GcHive* hive)
{
    return Add(hive, hive->mID);
}

void GcAreaDirector::ResetHives()
{
    for (const McIdentifier id : sObjIDs)
        if (GcHive* hive = GcHive::Exactly(Get(id)))
            hive->Reset();
    if (!sAreaNode)
        return;
    // The child only supplies the identifier; what is reset is the hive registered under it.
    for (McRenderNode* child : *sAreaNode)
        if (GcHive::Exactly(child))
            if (GcHive* hive = GcHive::Exactly(Get(child->mID)))
                hive->Reset();
}
