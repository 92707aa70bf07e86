#pragma once
// The sample characters' bodies as blocks: each block rides one bone of the three-bone body
// ("root" carries the legs, "Dummy01" the trunk and arms, "Dummy02" the head) and takes its
// colour from one cell of the character's skin, a 64 x 64 picture of 4 x 4 cells; the head's
// front shows the whole of its face cell. The model's z is up and its front looks toward -y.

#include "base/MfTypes.h"

#include <array>
#include <vector>

struct MtFigureBlock {
    int mBone;
    std::array<float, 3> mMin, mMax;
    int mCell;
    // The cell drawn across the block's front, or -1 for the block's own colour.
    int mFrontCell = -1;
};

// The hero: legs in boots, a tunic with a belt, arms, a head with a face and hair; 3 tall.
std::vector<MtFigureBlock> MrSampleHeroFigure();
// The hero's shadow model: its figure over a flat round patch at the soles, 1.1 round the root.
// The game lays a model shadow 0.2 under the ground it falls on, so that an eye as low as the
// talk's (some 1.5 over the ground, 8 away) sees the shadow of the soles a unit further off than
// the soles, and lit ground between; the patch puts shadow there from every side.
std::vector<MtFigureBlock> MrSampleHeroShadowFigure();
std::vector<MtUInt8> MrSampleHeroSkin();
// The creature: a squat green body on stubby legs, a spiked back, horns and a face of big eyes
// and teeth; 2.6 tall.
std::vector<MtFigureBlock> MrSampleCreatureFigure();
std::vector<MtUInt8> MrSampleCreatureSkin();
