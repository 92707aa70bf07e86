// The camera, object and subtitle tracks' rules on tables written by the tools' writers: which
// key a time takes (the camera and the object track differ), the camera's target and mask
// spins, subtitle wrapping and the record current at a time, and damaged tables refused.
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "cinema/Cinema/GfCinemaCamera.h"
#include "cinema/Cinema/GfCinemaCharacter.h"
#include "cinema/Cinema/GfCinemaObject.h"
#include "cinema/Cinema/GfCinemaSound.h"
#include "cinema/Cinema/GfCinemaText.h"
#include "foundation/MfLittleEndian.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfCinemaTablesWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keys keep the order of the given times, unsorted, so a test can build a table that runs
// backwards. Each key's two points carry the time as their first coordinate, so keys of different
// times differ in their points too.
std::vector<MtCinemaKey> KeysAt(const std::vector<float>& times)
{
    std::vector<MtCinemaKey> keys;
    for (float time : times)
        keys.push_back({time, {time, 0.0f, 0.0f}, {time, 0.0f, 10.0f}});
    return keys;
}

// The soundtrack image with its first name's leading character made a NUL.
std::vector<MtUInt8> LeadingNul(std::vector<MtUInt8> bytes)
{
    // The four bytes at offset 8 hold, low byte first, where the first name starts in the image.
    // Only that one character is cleared; the rest of the name stays behind it.
    bytes[MrLoadLE32(&bytes[8])] = 0;
    return bytes;
}

// Each helper writes its table with the tools' writer, then loads it back through the game's own
// loader by its Root/ path. Every call overwrites the same file name, so the expectations hold
// only if a load gives the table just written and not one from an earlier call.
class CinemaTracks : public MfFileFixture {
protected:
    McAutoRefPtr<GcCinemaCamera> Camera(const std::vector<float>& times, std::array<float, 3> spins = {})
    {
        Write("cam.slb", MrCinemaCameraImage({50.0f, spins, KeysAt(times)}));
        return GcCinemaCamera::GetSLKFile("Root/cam.slb");
    }
    McAutoRefPtr<GcCinemaObject> Object(const std::vector<float>& times)
    {
        Write("obj.slb", MrCinemaObjectImage({{MrFourCC("obj1"), MrFourCC("mdl1"), KeysAt(times)}}));
        return GcCinemaObject::GetSLKFile("Root/obj.slb");
    }
};

TEST_F(CinemaTracks, CameraAndObjectKeysAreChosenByTheirOwnRules)
{
    // Past its last key the camera has none (6.0 over 0, 2, 5 gives -1), while the object keeps
    // its last. Strictly between the last two keys the camera stays on the earlier and the object
    // already takes the last: 4.99 over 0, 2, 5 gives 1 and 2. Before the first of several keys
    // the camera takes key 0. A lone key serves the camera only at its exact time, but the object
    // at any time tried here.
    const struct {
        std::vector<float> keys;
        double t;
        int camera; // key index, -1 for none
        int object;
    } cases[] = {
        {{0, 2, 5}, 0.0, 0, 0}, {{0, 2, 5}, 1.9, 0, 0},  {{0, 2, 5}, 2.0, 1, 1},    {{0, 2, 5}, 4.99, 1, 2},
        {{0, 2, 5}, 5.0, 2, 2}, {{0, 2, 5}, 6.0, -1, 2}, {{1, 3}, 0.5, 0, 1},       {{2}, 1.0, -1, 0},
        {{2}, 2.0, 0, 0},       {{2}, 2.5, -1, 0},       {{}, 1.0, -1, -1},         {{0, 1, 2}, 0.5, 0, 0},
        {{0, 1, 2}, 1.5, 1, 2}, {{1, 2, 3}, 0.5, 0, 0},  {{0, 1, 2}, 0.9999, 0, 0}, {{0, 1, 2}, 3.0, -1, 2},
    };
    for (const auto& c : cases) {
        const McAutoRefPtr<GcCinemaCamera> camera = Camera(c.keys);
        const McAutoRefPtr<GcCinemaObject> object = Object(c.keys);
        EXPECT_EQ(camera->ChooseKey(c.t), c.camera)
            << "camera at " << c.t << " over " << c.keys.size() << " keys";
        // An object's key vector stands at byte 8 of its row, after two four-byte codes. A key
        // takes 28 bytes: seven floats, the time and two points of three.
        EXPECT_EQ(
            GcCinemaObject::ChooseKey(McSLKVector<McSLKRecord>(object->GetObjects()[0].Record(8), 28), c.t),
            c.object)
            << "object at " << c.t << " over " << c.keys.size() << " keys";
    }
    EXPECT_EQ(Camera({0, 2, 5})->GetDuration(), 5.0f);
    // The duration is the time of the last key in table order, not the greatest time: keys at 4
    // and 1 last 1 second.
    EXPECT_EQ(Camera({4, 1})->GetDuration(), 1.0f);
    EXPECT_EQ(Camera({})->GetDuration(), 0.0f);
}

TEST_F(CinemaTracks, TheCameraTargetStaysAtLeastOneFromTheEye)
{
    const McPoint3d eye(1.0f, 2.0f, 3.0f);
    // A target nearer than one is pushed out along its own direction: an offset of (0, 0.3, 0.4)
    // is 0.5 long, so it doubles to (0, 0.6, 0.8). A target on the eye has no direction and goes
    // one up the z axis. At a distance of one or more it is sent unchanged.
    const struct {
        McPoint3d target;
        McPoint3d sent;
    } cases[] = {
        {{1.0f, 2.0f, 3.5f}, {1.0f, 2.0f, 4.0f}},   {{1.0f, 2.3f, 3.4f}, {1.0f, 2.6f, 3.8f}},
        {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 4.0f}},   {{1.0f, 2.0f, 4.0f}, {1.0f, 2.0f, 4.0f}},
        {{7.0f, -5.0f, 3.0f}, {7.0f, -5.0f, 3.0f}},
    };
    for (const auto& c : cases) {
        const McPoint3d sent = GcCinemaCamera::TargetFor(eye, c.target);
        EXPECT_NEAR(sent.mX, c.sent.mX, 1e-5f);
        EXPECT_NEAR(sent.mY, c.sent.mY, 1e-5f);
        EXPECT_NEAR(sent.mZ, c.sent.mZ, 1e-5f);
    }
}

TEST_F(CinemaTracks, AMaskSpinStartsOncePerCallWhenTheTimeHasPassedIt)
{
    // The helper loads a new camera for each list of times, so no spin used up in one expectation
    // carries into the next. The keys at 0 and 10 keep all the times tried inside the camera's
    // track.
    const auto spinsAfter = [&](std::array<float, 3> spins, const std::vector<double>& times) {
        const McAutoRefPtr<GcCinemaCamera> camera = Camera({0, 10}, spins);
        std::string started;
        for (double t : times) {
            // The flag is a static that PositionCamera sets, so it is cleared before each call to
            // make an S stand for that call alone.
            sSpinMask = false;
            camera->PositionCamera(t);
            started += sSpinMask ? "S" : ".";
        }
        sSpinMask = false;
        return started;
    };
    // At 3 both spins are due, but a call starts only one, so the second waits for the next call
    // and the fourth call finds none left.
    EXPECT_EQ(spinsAfter({2.0f, 2.5f, 0.0f}, {1, 3, 3, 3}), ".SS.");
    // A time equal to the spin's does not start it; 2.01 does. Once started it is spent, even when
    // the time goes back to 1 and passes 2 again.
    EXPECT_EQ(spinsAfter({2.0f, 0.0f, 0.0f}, {2, 2.01, 1, 3}), ".S..");
    // Spin times as small as 0.005 and 0.004 count as no spin, like zero, so only the one at 4
    // starts, at 4.5.
    EXPECT_EQ(spinsAfter({0.005f, 0.004f, 4.0f}, {1, 4, 4.5, 5}), "..S.");
    // A fresh load of the same table has its spin again.
    EXPECT_EQ(spinsAfter({2.0f, 0.0f, 0.0f}, {3}), "S");
}

TEST_F(CinemaTracks, SubtitlesWrapIntoFourLinesAtBlanks)
{
    const std::string fifty(50, 'a');
    std::string sixty(60, 'b');
    sixty[20] = sixty[45] = ' ';
    std::string long201(201, 'c');
    // Blanks fall at 54, 109 and 164, which leaves three runs of 54 characters and a last one of
    // 36.
    for (std::size_t at = 54; at < 201; at += 55)
        long201[at] = ' ';
    // A line breaks at the last blank that fits, and that blank belongs to neither line: sixty
    // splits as 45 + 1 + 14. Without blanks it is cut at 50, but text over 200 characters gets
    // longer lines: 210 splits as 57 + 57 + 57 + 39. A leading blank that is the only break leaves
    // the first line empty.
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {fifty, {fifty, "", "", ""}},
        {sixty, {sixty.substr(0, 45), sixty.substr(46), "", ""}},
        {std::string(200, 'd'),
         {std::string(50, 'd'), std::string(50, 'd'), std::string(50, 'd'), std::string(50, 'd')}},
        {long201,
         {long201.substr(0, 54), long201.substr(55, 54), long201.substr(110, 54), long201.substr(165, 36)}},
        {std::string(210, 'e'),
         {std::string(57, 'e'), std::string(57, 'e'), std::string(57, 'e'), std::string(39, 'e')}},
        {" " + fifty, {"", fifty, "", ""}},
        {"", {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        McFixedStringTemplate<255> lines[GcCinemaText::kLines];
        GcCinemaText::Wrap(c.text.c_str(), lines);
        for (int i = 0; i < GcCinemaText::kLines; ++i)
            EXPECT_EQ(lines[i].c_str(), c.lines[std::size_t(i)]) << "line " << i << " of " << c.text.size();
    }
}

TEST_F(CinemaTracks, TheCurrentSubtitleIsTheOneWithinAHundredthOrTheLastOneBefore)
{
    Write("text.slb", MrCinemaTextImage(0, 0, {{1.0f, 0}, {3.0f, 1}, {4.0f, 100}}));
    McAutoRefPtr<GcCinemaText> track = GcCinemaText::GetSLKFile("Root/text.slb");
    // InitText fills the static list that GetCurrentText searches, so it must run before any
    // lookup.
    track->InitText();
    // A record counts as current up to a hundredth early: 0.995 already takes the one at 1.0. The
    // record at 4.0 has string offset 100 and shows an empty line, and it stays current however
    // late the time.
    const struct {
        double t;
        float time; // of the current record, -1 for none
        const char* line0;
    } cases[] = {{0.5, -1, ""},     {0.995, 1, "XXX"}, {1.005, 1, "XXX"}, {2.0, 1, "XXX"},
                 {2.995, 3, "XXX"}, {3.5, 3, "XXX"},   {4.0, 4, ""},      {9.0, 4, ""}};
    for (const auto& c : cases) {
        const _GcCinemaTextInfo* current = GcCinemaText::GetCurrentText(c.t);
        EXPECT_EQ(current ? current->time : -1.0f, c.time) << "at " << c.t;
        EXPECT_STREQ(current ? current->lines[0].c_str() : "", c.line0) << "at " << c.t;
    }
    // This handle is the only one the test holds. Once the track has ended, the static lookup must
    // give null and not a record of the old list.
    track = nullptr;
    EXPECT_TRUE(gCinemaTexts.empty()) << "a track's end empties the list";
    EXPECT_EQ(GcCinemaText::GetCurrentText(1.0), nullptr);
}

TEST_F(CinemaTracks, TheEditorAddsAndRemovesSubtitlesByTime)
{
    // Prints each record's time in tenths of a second, with a b after those whose string offset is
    // 100 or more, as added records have: one added at 0.5 reads "5b".
    const auto times = [] {
        std::string text;
        for (const _GcCinemaTextInfo& record : gCinemaTexts)
            text += std::to_string(int(record.time * 10)) + (record.strOffset >= 100 ? "b " : " ");
        return text;
    };
    Write("text.slb", MrCinemaTextImage(5, 6, {{1.0f, 0}, {3.0f, 1}}));
    const McAutoRefPtr<GcCinemaText> track = GcCinemaText::GetSLKFile("Root/text.slb");
    EXPECT_EQ(track->GetLabel(), 5u);
    // Each step works on the list the step before left. An added record goes after one of equal
    // time, and removal at that time takes the later of the two. Removal at 0.2, before every
    // record, takes the first; on an empty list it does nothing.
    const struct {
        bool add;
        double t;
        const char* after;
    } steps[] = {
        {true, 3.0, "10 30 30b "}, {true, 0.5, "5b 10 30 30b "}, {false, 0.2, "10 30 30b "},
        {false, 3.0, "10 30 "},    {false, 9.0, "10 "},          {false, 1.0, ""},
        {false, 1.0, ""},          {true, 2.0, "20b "},
    };
    track->InitText();
    for (const auto& step : steps) {
        if (step.add)
            GcCinemaText::AddText(step.t);
        else
            GcCinemaText::RemoveText(step.t);
        EXPECT_EQ(times(), step.after) << (step.add ? "add at " : "remove at ") << step.t;
    }
    // An empty track for the editor holds no records and keeps its label and index.
    const McAutoRefPtr<GcCinemaText> empty = new GcCinemaText;
    empty->SetLabel(7);
    empty->SetIdx(8);
    // The list still holds the record added at 2.0, so finding it empty below shows that InitText
    // replaces what another track put there.
    empty->InitText();
    EXPECT_EQ(empty->GetLabel(), 7u);
    EXPECT_EQ(empty->GetIdx(), 8u);
    EXPECT_TRUE(gCinemaTexts.empty());
}

TEST_F(CinemaTracks, DamagedTablesAreRefusedWhole)
{
    // Both helpers take the image by value, so the whole images below stay intact and can serve
    // several cases.
    const auto cut = [](std::vector<MtUInt8> bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    const auto with = [](std::vector<MtUInt8> bytes, std::size_t at, MtULong value) {
        MrStoreLE32(&bytes[at], value);
        return bytes;
    };
    const std::vector<MtUInt8> camera = MrCinemaCameraImage({50.0f, {}, KeysAt({0, 1})});
    const std::vector<MtUInt8> characters = MrCinemaCharacterImage(
        {{MrFourCC("grub"), MrFourCC("grub"), MrFourCC("walk"), 0, 0, KeysAt({0, 1})}});
    const std::vector<MtUInt8> objects =
        MrCinemaObjectImage({{MrFourCC("obj1"), MrFourCC("mdl1"), KeysAt({0})}});
    const std::vector<MtUInt8> text = MrCinemaTextImage(1, 2, {{0.0f, 0}});
    // Most cases overwrite a count so that it claims more than was written, such as 9 camera keys
    // where there are 2; the others cut the image short.
    const struct {
        const char* what;
        std::vector<MtUInt8> bytes;
        // The loaders return handles of different types, so each lambda names the base handle as
        // its return type; otherwise it would not convert to this pointer type.
        McAutoRefPtr<McSLKFile> (*load)(const char*);
    } cases[] = {
        {"camera head cut short", cut(camera, 20),
         [](const char* n) -> McAutoRefPtr<McSLKFile> { return GcCinemaCamera::GetSLKFile(n); }},
        {"camera keys past the end", with(camera, 16, 9),
         [](const char* n) -> McAutoRefPtr<McSLKFile> { return GcCinemaCamera::GetSLKFile(n); }},
        {"character keys past the end", with(characters, 28, 40),
         [](const char* n) -> McAutoRefPtr<McSLKFile> { return GcCinemaCharacter::GetSLKFile(n); }},
        {"character rows past the end", with(characters, 0, 3),
         [](const char* n) -> McAutoRefPtr<McSLKFile> { return GcCinemaCharacter::GetSLKFile(n); }},
        {"object keys past the end", with(objects, 16, 2),
         [](const char* n) -> McAutoRefPtr<McSLKFile> { return GcCinemaObject::GetSLKFile(n); }},
        {"soundtrack name without its end", cut(MrCinemaSoundImage({"Root/Data/Music/One"}), 20),
         [](const char* n) -> McAutoRefPtr<McSLKFile> { return GcCinemaSound::GetSLKFile(n); }},
        {"soundtrack name of a NUL leading character without its end",
         LeadingNul(cut(MrCinemaSoundImage({"M"}), 14)),
         [](const char* n) -> McAutoRefPtr<McSLKFile> { return GcCinemaSound::GetSLKFile(n); }},
        {"subtitle records past the end", with(text, 8, 4),
         [](const char* n) -> McAutoRefPtr<McSLKFile> { return GcCinemaText::GetSLKFile(n); }},
    };
    for (const auto& c : cases) {
        Write("bad.slb", c.bytes);
        EXPECT_THROW(c.load("Root/bad.slb"), McCatchMessage) << c.what;
    }
}

TEST_F(CinemaTracks, TheSoundtrackIsTheFirstNameWhateverItsLeadingCharacter)
{
    // With its first byte cleared, the stored name reads as empty to C string functions, yet it
    // must come back whole with its R. A table without names gives a null pointer, not an empty
    // string, so callers have to check for it.
    const struct {
        const char* what;
        std::vector<MtUInt8> bytes;
        const char* music;
    } cases[] = {
        {"the first of several names", MrCinemaSoundImage({"Root/Data/Music/One", "Root/Data/Music/Two"}),
         "Root/Data/Music/One"},
        {"a NUL leading character", LeadingNul(MrCinemaSoundImage({"Root/Data/Music/One"})),
         "Root/Data/Music/One"},
        {"no names: no music", MrCinemaSoundImage({}), nullptr},
    };
    for (const auto& c : cases) {
        Write("snd.slb", c.bytes);
        const McAutoRefPtr<GcCinemaSound> table = GcCinemaSound::GetSLKFile("Root/snd.slb");
        if (c.music)
            EXPECT_STREQ(table->GetSound(), c.music) << c.what;
        else
            EXPECT_EQ(table->GetSound(), nullptr) << c.what;
    }
}

} // namespace
