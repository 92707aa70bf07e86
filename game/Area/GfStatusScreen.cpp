/*
 * Builds the status screen out of HUD elements and takes it down again. Constant tables give each
 * element its picture and its rectangle in the 640 by 480 layout, and small helpers scale these to
 * the picture, hand the element to the HUD director and return its identifier. ShowInventory
 * clears the identifiers, finds the current hero and then builds the parts that depend on that
 * hero. HideInventory removes them by the same identifiers. The shown flag is set only after a
 * complete build, because several of the building methods refuse to work once it is set.
 */
#include "Area/GfStatusScreen.h"

#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfHudDirector.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfLayoutPlace.h"
#include "overlay/Hud/GfWholeScreenGround.h"

#include <iterator>

namespace {

// The tables of kHeroes entries share one order, that of HeroIndex, so an entry moved in one must
// be moved in all of them.
constexpr const char* mRukStrings[GcStatusScreen::kHeroes] = {
    "Root/data/art/status/stUVNO.tga", "Root/data/art/status/stVYRA", "Root/data/art/status/stDRAVEK",
    "Root/data/art/status/stYSELIN",   "Root/data/art/status/stFENU", "Root/data/art/status/stVASK"};
// Left, top, right and bottom in layout units, before scaling.
constexpr MtLayoutRect mRukPos[GcStatusScreen::kHeroes] = {{23, 26, 119, 122},  {328, 27, 424, 123},
                                                           {26, 138, 122, 234}, {342, 138, 406, 234},
                                                           {16, 249, 112, 345}, {329, 233, 425, 361}};
constexpr const char* mStoneStrings[GcStatusScreen::kHeroes] = {
    "Root/data/art/status/StoneUvno",   "Root/data/art/status/StoneVyra", "Root/data/art/status/StoneDravek",
    "Root/data/art/status/StoneYselin", "Root/data/art/status/StoneFenu", "Root/data/art/status/StoneVask"};
constexpr MtLayoutRect mStonePos[GcStatusScreen::kHeroes] = {{258, 56, 322, 88},   {550, 58, 614, 90},
                                                             {254, 165, 318, 197}, {550, 164, 614, 196},
                                                             {260, 272, 324, 304}, {555, 275, 619, 307}};
// Hero 4 uses the same frames as hero 0.
constexpr const char* kAmmoFrames[GcStatusScreen::kHeroes] = {
    "Root/data/art/hud/elemrotate/genhfbuvno",   "Root/data/art/hud/elemrotate/genhfbvyra",
    "Root/data/art/hud/elemrotate/genhfbdravek", "Root/data/art/hud/elemrotate/genhfbyselin",
    "Root/data/art/hud/elemrotate/genhfbuvno",   "Root/data/art/hud/elemrotate/genhfbvask"};
// Index 3 x hero index + (quest number - 1).
constexpr const char* mQuestObjectsStrings[GcStatusScreen::kQuestObjects] = {
    "Root/data/art/status/UvnoQOdisk",   "Root/data/art/status/UvnoQObug",
    "Root/data/art/status/UvnoQOpick",   "Root/data/art/status/VyraQOcolordisk",
    "Root/data/art/status/VyraQOgear",   "Root/data/art/status/VyraQO3",
    "Root/data/art/status/DravekQOdisk", "Root/data/art/status/DravekQOpick",
    "Root/data/art/status/DravekQO3",    "Root/data/art/status/YsleniQOdisk",
    "Root/data/art/status/YsleniQO2",    "Root/data/art/status/YsleniQOcrystal",
    "Root/data/art/status/FenuQOdisk",   "Root/data/art/status/FenuQO2",
    "Root/data/art/status/FenuQOspider", "Root/data/art/status/VaskQOdisk",
    "Root/data/art/status/VaskQO2",      "Root/data/art/status/VaskQObug"};
// Runs parallel to mQuestObjectsStrings, three entries to a hero.
constexpr MtLayoutRect mQuestObjectsPos[GcStatusScreen::kQuestObjects] = {
    {133, 52, 165, 84},   {201, 36, 265, 100},  {173, 19, 205, 115},  {427, 53, 459, 85},
    {470, 54, 502, 86},   {514, 53, 546, 85},   {133, 165, 165, 197}, {170, 132, 202, 228},
    {196, 151, 260, 215}, {426, 165, 458, 197}, {472, 148, 504, 212}, {515, 165, 547, 197},
    {132, 270, 164, 302}, {166, 255, 198, 319}, {202, 254, 266, 318}, {427, 270, 459, 302},
    {466, 238, 498, 334}, {496, 241, 560, 337}};
// Ordered by reveal, not by the numbers in the file names: after mask 0, each hero in turn has two
// masks, at 2 x hero index + 1 and + 2.
constexpr const char* mMaskStrings[GcStatusScreen::kMasks] = {
    "Root/data/art/status/Mask07", "Root/data/art/status/Mask01.tga", "Root/data/art/status/Mask08",
    "Root/data/art/status/Mask02", "Root/data/art/status/Mask09",     "Root/data/art/status/Mask03",
    "Root/data/art/status/Mask10", "Root/data/art/status/Mask11",     "Root/data/art/status/Mask04",
    "Root/data/art/status/Mask05", "Root/data/art/status/Mask12",     "Root/data/art/status/Mask06",
    "Root/data/art/status/Mask13"};
constexpr MtLayoutRect mMasks[GcStatusScreen::kMasks] = {
    {134, 406, 198, 470}, {157, 356, 221, 420}, {183, 405, 247, 469}, {208, 356, 272, 420},
    {232, 404, 296, 468}, {260, 357, 324, 421}, {286, 406, 350, 470}, {339, 405, 403, 469},
    {313, 358, 377, 422}, {364, 358, 428, 422}, {389, 406, 453, 470}, {413, 358, 477, 422},
    {442, 422, 506, 454}};
// The saved mask pickup (mask, area) that reveals mask i; mask 0 is always shown.
constexpr McIdentifier maskID[GcStatusScreen::kMasks] = {
    kNoIdentifier,    MrFourCC("mskv"), MrFourCC("mskc"), MrFourCC("mask"), MrFourCC("mk9a"),
    MrFourCC("msks"), MrFourCC("mska"), MrFourCC("mskv"), MrFourCC("mtel"), MrFourCC("mask"),
    MrFourCC("mask"), MrFourCC("mk5a"), MrFourCC("mk6a")};
// Both halves of the pair are needed: "mskv" occurs for masks 1 and 7 and "mask" for 3, 9 and 10,
// and only the area tells them apart.
constexpr McIdentifier areaID[GcStatusScreen::kMasks] = {
    kNoIdentifier,    MrFourCC("pzzl"), MrFourCC("spcv"), MrFourCC("mwat"), MrFourCC("vlgs"),
    MrFourCC("ptos"), MrFourCC("blcv"), MrFourCC("visn"), MrFourCC("tele"), MrFourCC("cave"),
    MrFourCC("hive"), MrFourCC("ta12"), MrFourCC("ta03")};

constexpr const char* kBackground = "Root/data/art/status/status_background";
constexpr const char* kTokenFrames = "Root/data/art/pickups/uvnotoken/uvno_token";
constexpr const char* kFontPath = "Root/Data/Art/Fonts/QuarvineFont";
// The position in this list plus one is the hero index. The first hero isn't listed, because index
// 0 is also the answer for an unknown character.
constexpr McIdentifier kHeroIDs[] = {MrFourCC("vyra"), MrFourCC("drav"), MrFourCC("ysel"), MrFourCC("fenu"),
                                     MrFourCC("vask")};

// The screen's place in the picture: its 4:3 layout as large as the picture holds it, centred.
MtLayoutPlace Place()
{
    return GrLayoutPlace(MeLayoutStand::kWhole);
}

// A picture of the screen: alpha channel on, registered and shown.
McIdentifier ShowPicture(const MtLayoutRect& layout, const char* picture, const McRGBAFloats* tint = nullptr,
                         float depth = 0.0f)
{
    // The place is worked out at each call and the result is fixed in the sprite, so an element
    // keeps the size it had when it was built.
    const MtLayoutRect at = Place().Rect(layout);
    const McAutoRefPtr<GcHudSprite> sprite =
        new GcHudSprite(at.mLeft, at.mTop, at.mRight, at.mBottom, _McBaseString(picture));
    if (tint)
        sprite->McSprite::SetColor(tint->mRed, tint->mGreen, tint->mBlue, tint->mAlpha);
    const McIdentifier id = GcHudDirector::AddSprite(*sprite);
    sprite->mDoAlphaChannel = true;
    sprite->SetZDepth(depth);
    GcHudDirector::Show(id);
    return id;
}

// An animated icon of 32 by 32 whose frames advance on every render.
McIdentifier ShowIcon(MtInt16 frames, float y, const char* prefix, const McRGBAFloats* tint)
{
    const MtLayoutPlace place = Place();
    // Position and size are scaled alike, so the icon keeps its proportion to the rest of the
    // layout.
    const float size = 32.0f * place.mScale;
    const McAutoRefPtr<GcAnimSprite> icon =
        new GcAnimSprite(size, size, frames, 1, place.X(24.0f), place.Y(y), 0, _McBaseString(prefix));
    const McIdentifier id = GcHudDirector::AddAnimSprite(*icon);
    icon->mIgnorePause = true;
    if (tint)
        icon->SetColor(tint->mRed, tint->mGreen, tint->mBlue, tint->mAlpha);
    GcHudDirector::Show(id);
    return id;
}

McIdentifier ShowCount(McTileFont* font, float y, MtULong count)
{
    McFixedStringTemplate<32> text;
    // A count of 12 reads "- 12", standing to the right of its icon: the icon spans x 24 to 56 in
    // the layout and the text is placed at 60.
    text.Format("- %d", int(count));
    const MtLayoutPlace place = Place();
    const McAutoRefPtr<McTextObject> object =
        new McTextObject(place.X(60.0f), place.Y(y), 0, font, McFixedStringTemplate<255>(text));
    object->mJustification = kFontVBaseLine;
    object->mJustified = true;
    object->mXScale = 1.5f * place.mScale;
    object->mYScale = 1.5f * place.mScale;
    const McIdentifier id = GcHudDirector::AddTextObject(*object);
    GcHudDirector::Show(id);
    return id;
}

template <std::size_t N> void Forget(McIdentifier (&ids)[N])
{
    for (McIdentifier& id : ids)
        id = kNoIdentifier;
}

// Clears the flags but leaves the identifiers, so a second call removes nothing; it is the flags,
// not the identifiers, that say what is still there.
template <std::size_t N> void Remove(McIdentifier (&ids)[N], bool (&active)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (active[i]) {
            GcHudDirector::Remove(ids[i]);
            active[i] = false;
        }
}

// Every element the screen may have built, whatever its flags say.
void RemoveBuilt()
{
    using S = GcStatusScreen;
    for (McIdentifier id :
         {S::textID, S::textAmmoID, S::mBackgroundID, S::tokenSpriteID, S::ammoSpriteID, S::mGroundID})
        if (id != kNoIdentifier)
            GcHudDirector::Remove(id);
    // The flags are derived afresh from the identifiers, since Remove goes by flags alone.
    // ShowInventory has reset the identifiers before building, so one that is set belongs to this
    // attempt and not to an earlier show.
    for (int i = 0; i < S::kMasks; ++i)
        S::mMasksActive[i] = S::mMaskId[i] != kNoIdentifier;
    for (int i = 0; i < S::kQuestObjects; ++i)
        S::mQuestObjectsActive[i] = S::mQuestObjectsId[i] != kNoIdentifier;
    Remove(S::mMaskId, S::mMasksActive);
    Remove(S::mQuestObjectsId, S::mQuestObjectsActive);
    for (int i = 0; i < S::kHeroes; ++i) {
        if (S::mRukID[i] != kNoIdentifier)
            GcHudDirector::Remove(S::mRukID[i]);
        if (S::mStoneID[i] != kNoIdentifier)
            GcHudDirector::Remove(S::mStoneID[i]);
    }
}

} // namespace

// Indexed by hero index. The current hero's colour tints the masks and, except for hero 0, the
// token icon.
const McRGBAFloats GcStatusScreen::mRukColors[kHeroes] = {
    {0.0f, 0.0f, 0.0f, 1.0f}, {0.2117f, 0.3215f, 0.5058f, 1.0f}, {0.5725f, 0.4039f, 0.2235f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.8313f, 0.0f, 1.0f},       {1.0f, 0.0f, 0.0509f, 1.0f}};

void GcStatusScreen::ShowInventory()
{
    if (mInventoryShown)
        return;
    // Has to come before the first element is built: the clean-up after a failure treats every
    // identifier other than kNoIdentifier as something to remove.
    for (McIdentifier* id : {&mGroundID, &mBackgroundID, &tokenSpriteID, &ammoSpriteID, &textID, &textAmmoID})
        *id = kNoIdentifier;
    Forget(mRukID);
    Forget(mStoneID);
    Forget(mQuestObjectsId);
    Forget(mMaskId);
    MrGuard(
        [] {
            mGroundID = GrShowWholeScreenGround();
            mBackgroundID = ShowPicture({-13, -10, 659, 502}, kBackground, nullptr, 0.2f);
            // Must precede the masks and the sprites, which choose their contents and colours by
            // mCurrRuk. The call also builds the portraits and stones, so it isn't a plain query.
            mCurrRuk = GetInventoryRuk();
            ShowInventoryText();
            ShowQuestItems();
            ShowInventoryMasks();
            ShowInventorySprites();
        },
        [](const McCatchMessage&) {
            RemoveBuilt();
            // Returning true passes the failure on to the caller, so the line that marks the
            // screen as shown isn't reached.
            return true;
        });
    // Set last, because ShowQuestItems, ShowInventoryMasks and ShowInventorySprites return at once
    // when it is true.
    mInventoryShown = true;
}

MtUInt16 GcStatusScreen::GetInventoryRuk()
{
    const MtUInt16 hero = GcGame::sRuk ? HeroIndex(GcGame::sRuk->mCharacterID) : 0;
    ShowHeroes(hero);
    return hero;
}

MtUInt16 GcStatusScreen::HeroIndex(McIdentifier character)
{
    // 'ysel' matches at i = 2 and gives 3.
    for (MtUInt16 i = 0; i < std::size(kHeroIDs); ++i)
        if (character == kHeroIDs[i])
            return MtUInt16(i + 1);
    return 0;
}

void GcStatusScreen::ShowHeroes(MtUInt16 hero)
{
    // For hero 2 this shows portraits 0, 1 and 2 and stones 0 and 1; stone 2 joins them only if
    // sStoneFound is 1. A stone left out keeps kNoIdentifier, which HideInventory relies on.
    for (MtUInt16 i = 0; i <= hero && i < kHeroes; ++i) {
        mRukID[i] = ShowPicture(mRukPos[i], mRukStrings[i]);
        if (i < hero || GcSaver::sStoneFound == 1)
            mStoneID[i] = ShowPicture(mStonePos[i], mStoneStrings[i]);
    }
}

void GcStatusScreen::ShowInventoryText()
{
    const McAutoRefPtr<McTileFont> font = new McTileFont(McFixedStringTemplate<255>(kFontPath));
    font->SetColor(255, 255, 255, 255);
    // The two lines of text sit 8 units below the y of their icons, which are at 380 and 414.
    textID = ShowCount(font, 388, GcSaver::GetTokenCount());
    textAmmoID = ShowCount(font, 422, GcSaver::sAmmoCount);
}

void GcStatusScreen::ShowQuestItems()
{
    if (mInventoryShown)
        return;
    // The saver counts heroes and quests from 1, the tables from 0. Hero index 2 with quest index
    // 1 asks for QuestComplete(3, 2) and uses entry 3 x 2 + 1 = 7. All heroes are checked, not
    // just those up to the current one.
    for (int hero = 0; hero < kHeroes; ++hero)
        for (int quest = 0; quest < 3; ++quest)
            if (GcSaver::QuestComplete(MtUInt8(hero + 1), MtUInt8(quest + 1))) {
                const int i = 3 * hero + quest;
                mQuestObjectsId[i] = ShowPicture(mQuestObjectsPos[i], mQuestObjectsStrings[i]);
                mQuestObjectsActive[i] = true;
            }
}

void GcStatusScreen::ShowInventoryMasks()
{
    if (mInventoryShown)
        return;
    // Masks below first are shown without a lookup, and first and first + 1 only if their pickup
    // is saved. Hero 0 has first = 1, so mask 0 is free and 1 and 2 are looked up; hero 5 has
    // first = 11 and ends at 12, the last mask.
    const int first = 2 * mCurrRuk + 1;
    for (int i = 0; i < kMasks && i <= first + 1; ++i) {
        if (i >= first && !GcSaver::FindMaskA(maskID[i], areaID[i]))
            continue;
        mMaskId[i] = ShowPicture(mMasks[i], mMaskStrings[i], &mRukColors[mCurrRuk]);
        mMasksActive[i] = true;
    }
}

void GcStatusScreen::ShowInventorySprites()
{
    if (mInventoryShown)
        return;
    // Hero 0 passes no tint, so the token frames keep their own colours; its entry in mRukColors
    // is black.
    tokenSpriteID = ShowIcon(30, 380, kTokenFrames, mCurrRuk != 0 ? &mRukColors[mCurrRuk] : nullptr);
    ammoSpriteID = ShowIcon(24, 414, kAmmoFrames[mCurrRuk], nullptr);
}

void GcStatusScreen::HideInventory()
{
    if (!mInventoryShown)
        return;
    // These five need no check, since the shown flag is set only after all of them were built. The
    // ground is tested because it may not have been needed.
    GcHudDirector::Remove(textID);
    GcHudDirector::Remove(textAmmoID);
    GcHudDirector::Remove(mBackgroundID);
    GcHudDirector::Remove(tokenSpriteID);
    GcHudDirector::Remove(ammoSpriteID);
    if (mGroundID != kNoIdentifier)
        GcHudDirector::Remove(mGroundID);
    Remove(mMaskId, mMasksActive);
    Remove(mQuestObjectsId, mQuestObjectsActive);
    // Bounded by the hero index stored at the show, not by the hero played now, so it covers
    // exactly the portraits that were built.
    for (MtUInt16 i = 0; i <= mCurrRuk && i < kHeroes; ++i) {
        GcHudDirector::Remove(mRukID[i]);
        // The current hero's stone exists only when it was found at the show.
        if (mStoneID[i] != kNoIdentifier)
            GcHudDirector::Remove(mStoneID[i]);
    }
    mInventoryShown = false;
}
