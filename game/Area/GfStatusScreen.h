#pragma once
// The status (inventory) screen the script opens and closes: a screen built of
// HUD elements (background, the portraits and stones of the heroes played so far, the quest
// objects completed, the masks, and the token and ammunition counters with their animated
// icons) laid out for 640 by 480 and shown as large as the picture holds that 4:3 layout,
// centred, over a black ground where it leaves bars beside it, so that it stands over the whole
// HUD shown before it at every size. It reads the saved progress once per show and is not
// refreshed while shown; the HUD director holds the elements, the screen only their identifiers.

#include "foundation/MfIdentifier.h"
#include "foundation/MfRGBAFloats.h"

class GcStatusScreen {
public:
    static constexpr int kHeroes = 6;
    static constexpr int kQuestObjects = 18;
    static constexpr int kMasks = 13;

    // Builds and shows the screen unless it is shown. A failure while building removes what
    // was built and is raised again; the screen stays hidden.
    static void ShowInventory();
    // Removes every element of the screen if it is shown.
    static void HideInventory();

    // The hero index 0 to 5 of the hero played (no hero counts as the first); builds the
    // portraits and stones.
    static MtUInt16 GetInventoryRuk();
    // 'vyra' 1, 'drav' 2, 'ysel' 3, 'fenu' 4, 'vask' 5, anything else 0.
    static MtUInt16 HeroIndex(McIdentifier character);
    // The portraits of heroes 0 to hero, the stones of those before it, and its own stone once
    // found.
    static void ShowHeroes(MtUInt16 hero);
    // The token and ammunition counts, each "- %d".
    static void ShowInventoryText();
    // These three do nothing while the screen is shown.
    static void ShowQuestItems();
    static void ShowInventoryMasks();
    static void ShowInventorySprites();

    inline static bool mInventoryShown = false;
    inline static MtUInt16 mCurrRuk = 0;
    static const McRGBAFloats mRukColors[kHeroes];

    // Each show starts them all at kNoIdentifier, so that an identifier other than that names
    // an element of the screen that may exist.
    inline static McIdentifier mRukID[kHeroes];
    inline static McIdentifier mStoneID[kHeroes];
    inline static McIdentifier mQuestObjectsId[kQuestObjects];
    inline static bool mQuestObjectsActive[kQuestObjects] = {};
    inline static McIdentifier mMaskId[kMasks];
    inline static bool mMasksActive[kMasks] = {};
    // kNoIdentifier while the screen fills the picture.
    inline static McIdentifier mGroundID;
    inline static McIdentifier mBackgroundID;
    inline static McIdentifier tokenSpriteID;
    inline static McIdentifier ammoSpriteID;
    inline static McIdentifier textID;
    inline static McIdentifier textAmmoID;
};

// Keeps the script class "GcStatusScreen" in a static link.
void GrLinkStatusScreenScript();
