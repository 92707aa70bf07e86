// The object's target morph: its table of targets for a level, and the timed blend.
#include "Character/Looks/GfMorphLoader.h"
#include "Character/Looks/GfMorphModel.h"
#include "Object/Moveables/GfMoveableObj.h"

#include <algorithm>

void GcMoveableObj::InitTargetMorph(const _McBaseString& level, const _McBaseString& name)
{
    McFixedStringTemplate<255> path;
    path.Format("Root/Data/Levels/%s/", level.c_str());
    // A shorter name is taken whole; its table is then simply not found.
    path.append(name.c_str(), std::min<MtULong>(4, name.size()));
    path.append("_targets.slb");
    McFixedStringTemplate<255> directory;
    directory.Format("Root/Data/Levels/%s", level.c_str());
    mMorphModel = new GcMorphModel(mObjID);
    if (GcMorphLoader::LoadTable(path.c_str(), _McBaseString(directory.c_str()), name, *mMorphModel))
        mHasTargetMorph = true;
}

void GcMoveableObj::MorphObject(MtULong from, MtULong to, float duration, bool)
{
    if (mMorphModel)
        mMorphModel->Start(from, -1, to, duration);
}
