/*
 * Defines the shared identifiers, colour and paths as inline constants, so every source that
 * includes them uses the same object and no source file has to define them. The identifiers come
 * in two kinds: codes packed from four characters by MrFourCC, and small numbers, which the
 * buttons and axis controls take from 1 to 40 without a gap.
 */
#pragma once
// The constants every engine and game source shares: context, input, reticle, event and
// target identifiers, the default channel, the null ambient colour and the constant art paths.
// The button and axis identifiers are small numbers, not four-character codes.

#include "base/MfTypes.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfRGBAFloats.h"

// The none and all codes differ in their first letter only, and a code's letter case is part of
// its value.
inline constexpr McIdentifier kNoContext{MrFourCC("nCTX")};
inline constexpr McIdentifier kAllContexts{MrFourCC("aCTX")};
inline constexpr McIdentifier kNoContextProvider{MrFourCC("nPVR")};
inline constexpr McIdentifier kDefaultContextProvider{MrFourCC("dPVR")};

// Start and select take 1 and 2, so the numbered buttons run two ahead of their names: kButton1 is
// 3 and kButton26 is 28. Inserting a button among them would break that step for the ones after
// it.
inline constexpr McIdentifier kButtonStart{1};
inline constexpr McIdentifier kButtonSelect{2};
inline constexpr McIdentifier kButton1{3};
inline constexpr McIdentifier kButton2{4};
inline constexpr McIdentifier kButton3{5};
inline constexpr McIdentifier kButton4{6};
inline constexpr McIdentifier kButton5{7};
inline constexpr McIdentifier kButton6{8};
inline constexpr McIdentifier kButton7{9};
inline constexpr McIdentifier kButton8{10};
inline constexpr McIdentifier kButton9{11};
inline constexpr McIdentifier kButton10{12};
inline constexpr McIdentifier kButton11{13};
inline constexpr McIdentifier kButton12{14};
inline constexpr McIdentifier kButton13{15};
inline constexpr McIdentifier kButton14{16};
inline constexpr McIdentifier kButton15{17};
inline constexpr McIdentifier kButton16{18};
inline constexpr McIdentifier kButton17{19};
inline constexpr McIdentifier kButton18{20};
inline constexpr McIdentifier kButton19{21};
inline constexpr McIdentifier kButton20{22};
inline constexpr McIdentifier kButton21{23};
inline constexpr McIdentifier kButton22{24};
inline constexpr McIdentifier kButton23{25};
inline constexpr McIdentifier kButton24{26};
inline constexpr McIdentifier kButton25{27};
inline constexpr McIdentifier kButton26{28};
// The axis controls follow the last button in three groups of four, starting at 29, 33 and 37;
// kTwoAxisCntrl3 is therefore 35. The groups touch, so a fifth one-axis control numbered 33 would
// equal kTwoAxisCntrl1.
inline constexpr McIdentifier kOneAxisCntrl1{29};
inline constexpr McIdentifier kOneAxisCntrl2{30};
inline constexpr McIdentifier kOneAxisCntrl3{31};
inline constexpr McIdentifier kOneAxisCntrl4{32};
inline constexpr McIdentifier kTwoAxisCntrl1{33};
inline constexpr McIdentifier kTwoAxisCntrl2{34};
inline constexpr McIdentifier kTwoAxisCntrl3{35};
inline constexpr McIdentifier kTwoAxisCntrl4{36};
inline constexpr McIdentifier kThreeAxisCntrl1{37};
inline constexpr McIdentifier kThreeAxisCntrl2{38};
inline constexpr McIdentifier kThreeAxisCntrl3{39};
inline constexpr McIdentifier kThreeAxisCntrl4{40};

// Zero lies outside the range 1 to 40, so this equals no button or axis identifier.
inline constexpr McIdentifier kDefaultChannel{0};
// The alpha is 0 as well, which keeps this value distinct from opaque black.
inline constexpr McRGBAFloats kNullAmbient{0.0f, 0.0f, 0.0f, 0.0f};

inline constexpr McIdentifier kNoInput{MrFourCC("none")};
inline constexpr McIdentifier kInputToScript{MrFourCC("scrp")};
inline constexpr McIdentifier kNormalInput{MrFourCC("ninp")};
inline constexpr McIdentifier kAIInput{MrFourCC("aiin")};
inline constexpr McIdentifier kStaticObjInput{MrFourCC("stic")};
inline constexpr McIdentifier kLoopInput{MrFourCC("loop")};
inline constexpr McIdentifier kNoAnimation{MrFourCC("NANM")};
inline constexpr McIdentifier kElementReticleID{MrFourCC("ERTL")};
inline constexpr McIdentifier kToolReticleID{MrFourCC("TRTL")};
inline constexpr McIdentifier kSightReticleID{MrFourCC("SRTL")};
inline constexpr McIdentifier kCont1{MrFourCC("cnt1")};
// This code and the next differ only in their last letter, so a slip there turns one into the
// other.
inline constexpr McIdentifier kAllEventTypes{MrFourCC("aevT")};
inline constexpr McIdentifier kAllEventObjects{MrFourCC("aevO")};
inline constexpr McIdentifier kWorldTarget{MrFourCC("wTAR")};

// The constant art paths (kAmmoPath5 names the same art as kAmmoPath1).
inline const McFixedStringTemplate<64> kCoinPath{"Root/data/art/pickups/uvnotoken/uvno_token"};
// These paths use forward slashes and carry no file extension. Each must fit the 64-character
// buffer with its terminator; the longest, kCoinPath, has 42 characters.
inline const McFixedStringTemplate<64> kFruitPath{"Root/data/art/pickups/fruitanim/fruit"};
inline const McFixedStringTemplate<64> kSpherePath{"Root/data/art/pickups/pulseanim/sphere"};
inline const McFixedStringTemplate<64> kAirPath{"Root/data/art/pickups/bubbles/bubble"};
inline const McFixedStringTemplate<64> kArrowPath{"Root/data/art/spriteanims/arrow/arrow"};
inline const McFixedStringTemplate<64> kAmmoPath1{"Root/data/art/hud/elemrotate/genhfbuvno"};
inline const McFixedStringTemplate<64> kAmmoPath2{"Root/data/art/hud/elemrotate/genhfbvyra"};
inline const McFixedStringTemplate<64> kAmmoPath3{"Root/data/art/hud/elemrotate/genhfbdravek"};
inline const McFixedStringTemplate<64> kAmmoPath4{"Root/data/art/hud/elemrotate/genhfbyselin"};
// The text is repeated rather than taken from kAmmoPath1, so moving that art means changing both
// lines.
inline const McFixedStringTemplate<64> kAmmoPath5{"Root/data/art/hud/elemrotate/genhfbuvno"};
inline const McFixedStringTemplate<64> kAmmoPath6{"Root/data/art/hud/elemrotate/genhfbvask"};
