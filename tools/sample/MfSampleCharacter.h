#pragma once
// The sample creature "grub": a skinned three-bone body ("root", "Dummy01", "Dummy02" stacked
// along the model's z axis, the game's model frame) with its hierarchy, an idle and a walk
// animation with their hierarchies, its move list, AI table (naming its spit, whose picture it
// carries), body box and two attack spheres, all in its own block archive "Characters/grub.blk";
// and an area character table that places one.

#include "base/MfTypes.h"
#include "tools/sample/MfSampleFigure.h"

#include <array>
#include <vector>

inline constexpr MtULong kSampleCharacterKind = 0x67727562; // "grub"
// Where are1 places the creature, left of the hero's way in the world's frame.
inline constexpr std::array<float, 3> kSampleCreatureAt = {-8.0f, -400.0f, 1860.0f};
// The creature's walk in the sample cut-scene, whose characters stand at the origin: its root
// carries it from its place in are1 six units towards +z in four seconds while it sways as it walks.
inline constexpr MtULong kSampleCutSceneWalk = 0x63696E77; // "cinw"

// The body shared by the sample creature and the sample hero: the skinned model (its mesh named
// mesh, built of the figure's blocks, textured with the picture named texture), its hierarchy
// (also each animation's), an animation in which the upper bones sway about the model's x axis by
// degrees and back over length ticks, and a 32 x 32 skin of stripes in two colours. With leftHand
// the body has a bone "Bip01_L_Hand" on the head's side, the hero's hold on a vine, bones
// "Bip01_R_Foot" and "Bip01_L_Foot" at its ankles and a bone "Bip01_R_Forearm" at its other side,
// the drag tool's anchor.
std::vector<MtUInt8> MrSampleBodyModel(const char* mesh, const char* texture,
                                       const std::vector<MtFigureBlock>& blocks, bool leftHand = false);
std::vector<MtUInt8> MrSampleBodyHierarchy(bool leftHand = false);
std::vector<MtUInt8> MrSampleSwayAnimation(MtUInt16 length, float degrees);
// The hero's sway while hanging, its right foot drawn up to the root.
std::vector<MtUInt8> MrSampleHangAnimation(MtUInt16 length, float degrees);
std::vector<MtUInt8> MrSampleStripedSkin(MtULong light, MtULong dark);
std::vector<MtUInt8> MrSampleCutSceneWalk();

// The bytes of "Characters/grub.blk".
std::vector<MtUInt8> MrSampleCharacterArchive();
// An area's character table ("<area>_char.slb") with one row of the kind at the position.
std::vector<MtUInt8> MrSampleCharacterTable(MtULong kind, const std::array<float, 3>& position);
