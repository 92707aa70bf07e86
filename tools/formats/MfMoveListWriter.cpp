/*
 * Lays out a move list in one forward pass and fills in the offsets as their targets become known.
 * The header and the entries first get vectors with offset 0; each is patched once the image has
 * grown to the place where its elements begin. The splits are written last, in the same order as
 * the entries.
 */
#include "tools/formats/MfMoveListWriter.h"

#include "tools/formats/MfSLKImageBuilder.h"

namespace {

// Packs two 16-bit fields into one word, low half first in the file: flags 1 with forceable -1
// give 0xFFFF0001.
MtULong Pair(MtULong low, MtULong high)
{
    return (low & 0xFFFF) | (high << 16);
}

// Returns the offset of the entry's split vector.
MtULong PutEntry(McSLKImageBuilder& image, const MtMoveListEntry& entry, bool attack)
{
    image.PutU32(entry.mAnimID);
    image.PutU32(entry.mLinkedAnimationID);
    image.PutU32(Pair(entry.mAnimFlags, MtUInt16(entry.mForceable)));
    image.PutU32(entry.mInterpolationTime);
    image.PutFloat(entry.mHorzVelocity);
    image.PutFloat(entry.mVertVelocity);
    image.PutU32(entry.mValidKeyFlags);
    image.PutU32(entry.mAnimIndex);
    image.PutU32(MtULong(entry.mSplits.size()));
    // The count stands twice before the offset. Stepping back 4 returns the place of the first
    // count, which puts the offset field at +8.
    const MtULong splits = image.PutVector(MtULong(entry.mSplits.size()), 0) - 4;
    if (attack)
        image.PutU32(entry.mDamage);
    return splits;
}

} // namespace

std::vector<MtUInt8> MrMoveListImage(MtULong character, const std::vector<MtMoveListEntry>& moves,
                                     const std::vector<MtMoveListEntry>& attacks, MtULong gap)
{
    McSLKImageBuilder image;
    image.PutU32(character);
    image.PutU32(MtULong(moves.size()));
    const MtULong moveVector = image.PutVector(MtULong(moves.size()), 0);
    image.PutU32(MtULong(attacks.size()));
    const MtULong attackVector = image.PutVector(MtULong(attacks.size()), 0);

    // Moves come first, then attacks; the split loop below walks the lists in that order, so next
    // picks the matching vector.
    std::vector<MtULong> splitVectors;
    // The vector starts at its second count, so its offset field is 4 further on.
    image.SetU32(moveVector + 4, image.Size());
    for (const MtMoveListEntry& move : moves)
        splitVectors.push_back(PutEntry(image, move, false));
    image.SetU32(attackVector + 4, image.Size());
    for (const MtMoveListEntry& attack : attacks)
        splitVectors.push_back(PutEntry(image, attack, true));

    std::size_t next = 0;
    for (const auto* list : {&moves, &attacks})
        for (const MtMoveListEntry& entry : *list) {
            for (MtULong i = 0; i < gap; ++i)
                image.PutBytes(std::vector<MtUInt8>{0});
            // Taken after the gap, so the offset names the first split and not the padding.
            image.SetU32(splitVectors[next++] + 8, image.Size());
            for (const MtMoveListSplit& split : entry.mSplits) {
                image.PutU32(split.mKeyFlags);
                image.PutU32(split.mSplitToAnimationID);
                image.PutFloat(split.mCheckStartTime);
                image.PutFloat(split.mCheckEndTime);
                image.PutFloat(split.mSplitTime);
                image.PutU32(split.mActionState);
            }
        }
    return image.Bytes();
}
