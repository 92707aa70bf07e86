#include "Area/Loading/GfCharacterLoader.h"

#include "Area/GfGameUtils.h"
#include "Character/GfCharacter.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfSharedConstants.h"

namespace {

// The first character of the run draws the bar at 12, every later one at 13.
bool showTwelve = true;

} // namespace

void GcCharacterLoader::LoadCharacters(std::vector<_GcAreaInfo>& areaInfo, McIdentifier areaID,
                                       McTextObject* barText, McTextObject* backdropText, bool show) const
{
    const McSLKVector<McSLKRecord> rows = GetCharacters();
    CheckRows(rows, kRowSize);
    for (MtULong k = 0; k < rows.Count(); ++k) {
        const McSLKRecord row = rows[k];
        const McIdentifier characterID(row.U32(0));
        McIdentifier instanceID = kNoIdentifier;
        const McFixedStringTemplate<5> name = MrAsString(characterID);
        GcModelDirector::AddCharacter(name.c_str(), characterID, areaID, kAIInput, instanceID, nullptr);
        GcAreaLoader::ShowLoadingBar(showTwelve ? 12 : 13, barText, backdropText);
        showTwelve = false;

        auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(instanceID));
        if (!character)
            continue;
        character->SetPosition(McPoint3d(row.Float(4), row.Float(8), row.Float(12)));
        areaInfo.push_back({instanceID, GcModelDirector::kModelDirector});
        if (show)
            GcModelDirector::Show(instanceID, areaID);
    }
}
