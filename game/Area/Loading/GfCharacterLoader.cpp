/*
 * Turns the rows of an area's character table into characters of the model director, in one pass
 * that creates, positions, records and shows each. The director hands back the identifier it
 * chose, and every later step for the row goes through that identifier.
 */
#include "Area/Loading/GfCharacterLoader.h"

#include "Area/GfGameUtils.h"
#include "Area/Loading/GfLoadingBar.h"
#include "Character/GfCharacter.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfSharedConstants.h"

namespace {

// The first character of the run moves the bar to 12, every later one to 13.
bool showTwelve = true;

} // namespace

void GcCharacterLoader::LoadCharacters(std::vector<_GcAreaInfo>& areaInfo, McIdentifier areaID,
                                       const GcLoadingBar& bar, bool show) const
{
    const McSLKVector<McSLKRecord> rows = GetCharacters();
    CheckRows(rows, kRowSize);
    for (MtULong k = 0; k < rows.Count(); ++k) {
        const McSLKRecord row = rows[k];
        const McIdentifier characterID(row.U32(0));
        McIdentifier instanceID = kNoIdentifier;
        const McFixedStringTemplate<5> name = MrAsString(characterID);
        GcModelDirector::AddCharacter(name.c_str(), characterID, areaID, kAIInput, instanceID, nullptr);
        bar.Step(showTwelve ? 12 : 13);
        showTwelve = false;

        // The cast gives null both for no node and for a node that is not a character. The bar has
        // moved by then, so a row passed over still counts on it.
        auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(instanceID));
        if (!character)
            continue;
        character->SetPosition(McPoint3d(row.Float(4), row.Float(8), row.Float(12)));
        areaInfo.push_back({instanceID, GcModelDirector::kModelDirector});
        if (show)
            GcModelDirector::Show(instanceID, areaID);
    }
}
