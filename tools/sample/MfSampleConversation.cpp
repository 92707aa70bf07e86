#include "tools/sample/MfSampleConversation.h"

#include "tools/formats/MfConversationTableWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/video/MfMovieWriter.h"

namespace {

// The conversation's text: group and item of the level's string table.
constexpr MtULong kTextGroup = 7;
constexpr MtULong kTextItem = 1;
// Camera words: the line to the right, a side shot on the hero, then on the creature. A side
// shot stands 45 degrees off the line between the two: a head shot looks along that line, and at
// the close-up distances (4 for the hero, 3 for the creature) from one of two partners who stand
// some 4 apart it puts the eye into the other one or just behind its back.
constexpr MtULong kRight = 0x0001, kSide = 0x0004, kOnHero = 0x0040, kOnCreature = 0x0080;

} // namespace

std::vector<MtUInt8> MrSampleConversationCharacters()
{
    return MrBuildConversationCharacterTable({
        {"fenu", "none", 1.6f, {2.5f, 4.0f, 6.0f, 9.0f}, 0.5f, 0.5f, 2},
        {"grub", "none", 1.5f, {2.0f, 3.0f, 5.0f, 8.0f}, 0.5f, 0.5f, 1},
    });
}

std::vector<MtUInt8> MrSampleConversationTable()
{
    McConvRow talk{kRight, 0, 0, kTextGroup, kTextItem, {}};
    // The hero has no talking moves: it stands idle while it speaks, rather than keep the walk it
    // came into the box with.
    talk.mFrames.push_back({0, 1, kSide | kOnHero, 2, 0, ""});
    talk.mFrames.push_back({0, 1, kSide | kOnCreature, 2, 1, ""});
    return MrBuildConversationTable({{"fenu", "grub", "grub", {talk}}});
}

// In capitals: the sample's tile font has no small letters.
McStringTableEntry MrSampleConversationStrings()
{
    return {
        kTextGroup,
        kTextItem,
        {"FENU: HELLO, LITTLE GRUB. IS THE GATE OPEN?", "GRUB: IT OPENS FOR ALL WHO WALK THROUGH. GO ON!"}};
}

std::vector<MtUInt8> MrSampleFluffStrings()
{
    std::vector<std::string> lines(40);
    lines[39] = "SPACE: GO ON";
    return MrBuildStringTable({{0x66656E64 /* 'fend' */, 1, lines}});
}

std::vector<MtUInt8> MrSampleConversationTriggerBox()
{
    McSLKImageBuilder row;
    row.PutU32(0x74623031); // 'tb01'
    // Minimum then maximum corner, in the court's plan: from the vine's swing (z -1189) up to the
    // gate (z -1200), and 12 either side of its middle, past the posts (x 5 to 6.2). A hero that
    // comes at the gate slantwise, stepping round the creature or knocked aside by it, goes round
    // the posts' fronts and so stands wholly inside the box before it reaches the gate.
    for (const float value : {-12.0f, -402.0f, 1800.0f, 12.0f, -390.0f, 1811.0f})
        row.PutFloat(value);
    return row.Bytes(false);
}

bool MrWriteSampleMovie(const std::filesystem::path& path)
{
    McMovieDescription movie;
    movie.mWidth = 640;
    movie.mHeight = 480;
    movie.mContainer = "mkv";
    movie.mFrames = 75;
    movie.mFramesPerSecond = 25;
    movie.mToneHz = 330.0;
    movie.mToneLevel = 0.3;
    std::filesystem::create_directories(path.parent_path());
    return MrWriteMovie(path.string(), movie);
}
