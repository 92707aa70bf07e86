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
std::vector<MtUInt8> MrSampleHeroSkin();
// The creature: a squat green body on stubby legs, a spiked back, horns and a face of big eyes
// and teeth; 2.6 tall.
std::vector<MtFigureBlock> MrSampleCreatureFigure();
std::vector<MtUInt8> MrSampleCreatureSkin();
