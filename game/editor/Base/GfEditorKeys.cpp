/*
 * Finds an editor key's row by a linear search; the first match wins.
 */
#include "editor/Base/GfEditorKeys.h"

#include <algorithm>

const MtEditKey* GrFindEditKey(McIdentifier id)
{
    const auto key =
        std::find_if(kEditKeys.begin(), kEditKeys.end(), [id](const MtEditKey& k) { return k.id == id; });
    return key == kEditKeys.end() ? nullptr : &*key;
}
