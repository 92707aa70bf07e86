// A trigger plane dressed as a portal: its two sprites, its emitter and its light at the area's
// portal marker, shown and hidden with the plane and taken away with it.
#include "tests/Area/AreaTestSupport.h"
#include "tests/Area/EmitterTestSupport.h"
#include "tests/Area/MfScriptCall.h"

#include "Area/Loading/GfAreaLoader.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/Lighting/GfLight.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "render/MfScreen.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

using Group = GcCollisionPhysicsGroup;

constexpr McIdentifier kArea{MrFourCC("are1")};
constexpr McIdentifier kPlane{MrFourCC("tp01")};
constexpr McIdentifier kOtherPlane{MrFourCC("tp02")};
constexpr McIdentifier kPortal1{MrFourCC("prt1")};
constexpr McIdentifier kPortal2{MrFourCC("prt2")};
constexpr MtULong kMovingObject = 0x030;

// Each test loads an area, gives a plane its portal and then reads the result back out of the
// static directors and the static plane list. Those outlive the fixture, so the clean-up sits in
// TearDown, which GoogleTest also runs after a failed ASSERT has left the test body early.
class TriggerPlanePortalTest : public McAreaTestBase {
protected:
    // The marker's moving object leaves the static object group only through the clean-up.
    void TearDown() override { mLoader->CleanUpArea(); }

    // An area with two planes and, unless told otherwise, the portal marker at (4, 10, -6).
    void LoadArea(bool withMarker = true)
    {
        McBlockArchiveWriter archive;
        std::vector<MtObjectRow> objects;
        // Without the marker the object table is still written, only empty, so the marker is the
        // single difference between the two kinds of area.
        if (withMarker)
            objects.push_back({"prtl", {4, 10, -6}, kMovingObject});
        archive.Add("are1_obj.slb", MrObjectTable(objects));
        // The names here must match kPlane and kOtherPlane, by which the tests address the planes.
        archive.Add("are1_trigger.slb", MrTriggerTable({}, {"tp01", "tp02"}));
        WriteArea(archive);
        mLoader->LoadArea(_McBaseString("are1"), _McBaseString("lev1"), true);
    }

    // Class 6 with a data word for the portal's turn.
    void LoadPortalClass() const
    {
        const std::vector<MtUInt8> bytes = MrEmitterTable({MrEmitterClass(6, 6, 4)});
        // The stream is a temporary, destroyed at the end of this statement. The file is therefore
        // flushed and closed before the loader opens it below.
        std::ofstream(mRoot / "classes.slb", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        GcEmitterLoader::GetSLKFile("Root/classes.slb")->LoadClasses();
    }

    // The portal sprite under an identifier, hidden or shown. Null means either that the director
    // has no such node or that the node draws something other than an animated sprite.
    static GcAnimSprite* Sprite(McIdentifier id)
    {
        McRenderNode* node = GcNoLightDirector::Get(id, kNoIdentifier);
        return node ? dynamic_cast<GcAnimSprite*>(node->mRenderObject.operator->()) : nullptr;
    }
    // A hidden sprite keeps its node, so finding the node is not enough: it counts as shown only
    // while it hangs under the director's own root node.
    static bool Shown(McIdentifier id)
    {
        McRenderNode* node = GcNoLightDirector::Get(id, kNoIdentifier);
        return node && node->mParent == GcNoLightDirector::sNoLightNode;
    }
    // The portal's light while it is shown, or null.
    static GcLight* Light()
    {
        const McIdentifier id(MrFourCC("prtl"));
        // GetLight alone would not tell a shown light from a hidden one, so the identifier must
        // first be in the list of the current area's lights.
        const auto& shown = GcLightDirector::sCurAreaLightIDs;
        return std::find(shown.begin(), shown.end(), id) != shown.end() ? GcLightDirector::GetLight(id)
                                                                        : nullptr;
    }
    // Sprites, then light.
    static std::vector<bool> Visuals() { return {Shown(kPortal1), Shown(kPortal2), Light() != nullptr}; }

    McAutoRefPtr<GcAreaLoader> mLoader = new GcAreaLoader;
};

// Compares the coordinates one by one; the label tells a failure of the sprite, the emitter and
// the light apart, as all three are held against the same point.
void ExpectAt(const McPoint3d& point, const McPoint3d& expected, const char* what)
{
    EXPECT_FLOAT_EQ(point.mX, expected.mX) << what;
    EXPECT_FLOAT_EQ(point.mY, expected.mY) << what;
    EXPECT_FLOAT_EQ(point.mZ, expected.mZ) << what;
}

TEST_F(TriggerPlanePortalTest, ThePortalStandsTwoBelowItsMarkerWithItsSpritesBackToBackTurnedOrNot)
{
    // RunScript calls SetPortal by its class and method name, which needs the script functions
    // linked first.
    GrLinkCollisionPhysicsGroupScript();
    // The class has to be known before SetPortal makes the emitter, since the check of
    // GetDataFloat(3) below reads the turn from the emitter's data.
    LoadPortalClass();
    LoadArea();
    // The marker stands at (4, 10, -6), and two off its height gives y = 8.
    const McPoint3d point(4, 8, -6);
    // In both cases the angles lie 180 degrees apart, which puts the sprites back to back. The
    // turned flag adds 90 to each: 0 and -180 become 90 and -90.
    const struct {
        McIdentifier plane;
        bool turned;
        float first, second;
    } cases[] = {{kPlane, false, 0.0f, -180.0f}, {kOtherPlane, true, 90.0f, -90.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turned ? "turned" : "not turned");
        // The script passes the flag as an integer.
        const std::string plane = "PushConstanti32 " + std::to_string(c.plane.mIdentifier);
        const std::string turned = c.turned ? "PushConstanti32 1" : "PushConstanti32 0";
        EXPECT_EQ(RunScript("GcCollisionPhysicsGroup", "SetPortal",
                            {plane, "PushConstantString \"Root/portal\"", turned})
                      .first.mError,
                  _kNoException);

        const auto entry = std::find_if(Group::sTriggerPlanes.begin(), Group::sTriggerPlanes.end(),
                                        [&](const _GcTriggerPlaneStruct& e) { return e.mID == c.plane; });
        // Has to be an ASSERT, because the lines below dereference the entry.
        ASSERT_NE(entry, Group::sTriggerPlanes.end());
        EXPECT_EQ(entry->mPortal1, kPortal1);
        EXPECT_EQ(entry->mPortal2, kPortal2);
        EXPECT_EQ(Visuals(), (std::vector<bool>{true, true, true}));

        for (const auto& [id, degrees] : {std::pair{kPortal1, c.first}, std::pair{kPortal2, c.second}}) {
            const GcAnimSprite* sprite = Sprite(id);
            ASSERT_NE(sprite, nullptr);
            ExpectAt(sprite->mPos, point, "sprite");
            ASSERT_EQ(sprite->mSprites.size(), 12u);
            const GcSprite& frame = *sprite->mSprites[0];
            EXPECT_FALSE(frame.faceCamera);
            // A turn about the y axis, with the x axis in row 0 and the z axis in row 2. At 90
            // degrees row 0 is (0, 0, -1) and row 2 is (1, 0, 0). The float value of pi leaves a
            // tiny remainder where 0 is expected, hence the tolerance.
            const float radians = degrees * 3.1415927f / 180.0f;
            EXPECT_NEAR(frame.myRotations[0][0], std::cos(radians), 1e-6) << degrees;
            EXPECT_NEAR(frame.myRotations[0][2], -std::sin(radians), 1e-6) << degrees;
            EXPECT_NEAR(frame.myRotations[2][0], std::sin(radians), 1e-6) << degrees;
            EXPECT_NEAR(frame.myRotations[2][2], std::cos(radians), 1e-6) << degrees;
            EXPECT_TRUE(frame.mDoTransparency);
            EXPECT_FLOAT_EQ(frame.mTransparentValue, 200.0f / 255.0f);
            EXPECT_EQ(sprite->mRate, 5);
            EXPECT_STREQ(frame.mTextureName.c_str(), "Root/portal0000");
            EXPECT_TRUE(sprite->mLoop);
        }

        ASSERT_FALSE(GcEmitterLoader::Emitters(kArea).empty());
        // The newest emitter is the one of this case: in the second pass the first plane's emitter
        // is still at the front of the list.
        const GcEmitter* emitter = GcEmitterLoader::Emitters(kArea).back();
        EXPECT_EQ(emitter->mID, 6u);
        ExpectAt(emitter->GetPosition(), point, "emitter");
        EXPECT_EQ(emitter->mFlags, GcEmitter::kEmitterRunning | GcEmitter::kEmitterVisible);
        // The emitter takes the first sprite's angle in radians, so 90 degrees arrives as about
        // 1.5708.
        EXPECT_FLOAT_EQ(emitter->GetDataFloat(3), c.first * 0.017453292f);

        const GcLight* light = Light();
        ASSERT_NE(light, nullptr);
        ExpectAt(light->GetPosition(), point, "light");
        EXPECT_EQ(light->mLight.Range, 45.0f);
        EXPECT_EQ(light->mStyle, kLS_Local);
        EXPECT_FLOAT_EQ(light->mIntensity, 1.2f) << "a light of intensity 1 shines brighter";
        EXPECT_EQ(light->GetColor().mColor.b, 1.0f);

        // The shared identifiers free again for the next case; the emitter stays with the area.
        Group::RemoveTriggerPlane(c.plane);
    }
    // One emitter from each of the two cases, as removing a plane does not remove its emitter.
    EXPECT_EQ(GcEmitterLoader::Emitters(kArea).size(), 2u);
}

TEST_F(TriggerPlanePortalTest, TheSpritesAreDrawnAtTheirTurnRatherThanTowardTheCamera)
{
    LoadArea();
    Group::SetPortal(kPlane, _McBaseString("Root/portal"), true);
    // Leaves the first sprite as the only half of the portal shown during the pass.
    GcNoLightDirector::Hide(kPortal2, kNoIdentifier);

    // The pass has to run before the frame is read: a sprite that drawing turns toward the camera
    // would have other rotations afterwards.
    McScreenManager::sPrimaryScreen->RenderLoop();

    // The frame's world matrix as its drawing builds it (its pictures are not there, so
    // nothing reaches the device): its size of 15, then its own turn, at its centre.
    const GcAnimSprite* sprite = Sprite(kPortal1);
    ASSERT_NE(sprite, nullptr);
    // Takes the current frame rather than frame 0, since the animation may have moved on.
    const GcSprite& frame = *sprite->mSprites[std::size_t(sprite->mCurFrame)];
    EXPECT_FALSE(frame.faceCamera);
    McMatrix world = frame.myRotations;
    // The scale goes in front of the turn, so the picture is sized along its own axes and turned
    // afterwards.
    world.PreConcat(frame.mScale);
    world[3][0] = frame.mX;
    world[3][1] = frame.mY;
    world[3][2] = frame.mZ;
    // The x axis of length 15, turned by 90 degrees, becomes (0, 0, -15); y keeps its direction at
    // length 15; z keeps length 1 and becomes (1, 0, 0). The last row is the portal's point.
    const float expected[4][3] = {{0, 0, -15}, {0, 15, 0}, {1, 0, 0}, {4, 8, -6}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(world[row][column], expected[row][column], 1e-6) << row << ", " << column;
}

TEST_F(TriggerPlanePortalTest, SwitchingThePlaneHidesAndShowsTheSpritesAndTheLight)
{
    LoadArea();
    Group::SetPortal(kPlane, _McBaseString("Root/portal"), false);

    // Switching off must take all three visuals out of view but keep the objects, so that
    // switching on can bring the same portal back without another SetPortal.
    Group::ToggleTriggerPlaneOnOff(kPlane, false);
    EXPECT_EQ(Visuals(), (std::vector<bool>{false, false, false}));
    EXPECT_NE(Sprite(kPortal1), nullptr) << "hidden, not removed";
    Group::ToggleTriggerPlaneOnOff(kPlane, true);
    EXPECT_EQ(Visuals(), (std::vector<bool>{true, true, true}));
}

TEST_F(TriggerPlanePortalTest, RemovingThePlaneDuringAPassTakesTheVisualsAwayAtOnceAndTheEntryAtTheMerge)
{
    LoadArea();
    Group::SetPortal(kPlane, _McBaseString("Root/portal"), true);

    // Set by hand to stand for a running pass over the planes, during which the list must not lose
    // an entry.
    Group::sLockOut = true;
    Group::RemoveTriggerPlane(kPlane);
    // A null sprite says more than the Visuals check below: the node is gone, not merely hidden.
    EXPECT_EQ(Sprite(kPortal1), nullptr);
    EXPECT_EQ(Sprite(kPortal2), nullptr);
    EXPECT_EQ(Visuals(), (std::vector<bool>{false, false, false}));
    EXPECT_NE(Group::GetTriggerPlane(kPlane), nullptr) << "the entry waits for the merge";
    EXPECT_EQ(GcEmitterLoader::Emitters(kArea).size(), 1u) << "the emitter stays with the area";
    Group::sLockOut = false;

    // Only the area's clean-up ends the emitter. TearDown calls it once more afterwards, so it has
    // to bear a second call.
    mLoader->CleanUpArea();
    EXPECT_TRUE(GcEmitterLoader::Emitters(kArea).empty());
    EXPECT_TRUE(GcGame::sMainEmitterNode->empty());
}

TEST_F(TriggerPlanePortalTest, WithoutItsMarkerThePlaneStaysPlainAndTheLogSaysSo)
{
    // Made before the area is loaded and the portal set, so that the message lands in the log read
    // below.
    const McReleaseLogFolder log;
    LoadArea(false);

    Group::SetPortal(kPlane, _McBaseString("Root/portal"), false);

    EXPECT_NE(log.Log().find("Portal tp01 not set: no area object 'prtl'"), std::string::npos) << log.Log();
    // SetPortal has to give up before it creates anything: no identifiers in the entry, no sprite,
    // no light and no emitter.
    EXPECT_EQ(Group::sTriggerPlanes.front().mPortal1, kNoIdentifier);
    EXPECT_EQ(Sprite(kPortal1), nullptr);
    EXPECT_EQ(Light(), nullptr);
    EXPECT_TRUE(GcEmitterLoader::Emitters(kArea).empty());
}

} // namespace
