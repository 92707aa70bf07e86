// The light director's lights, the per-frame choice of the lights that shine, and its lighting
// modes, read back from the groups and from a recording device.
#include "Directors/Lighting/GfLightDirector.h"
#include "Area/GfGame.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/Lighting/GfLight.h"
#include "Directors/Lighting/GfLightScript.h"
#include "overlay/GfRenderNodeGroup.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDrawableSwitches.h"
#include "render/MfDxStates.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"
#include "tests/Area/MfScriptCall.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include <string>
#include <vector>

namespace {

// Packs four characters with the first in the high byte, so "lev2" becomes 0x6C657632. The text
// needs at least four characters; further ones are ignored.
McIdentifier Id(const char* name)
{
    MtULong code = 0;
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | MtUInt8(name[i]);
    return McIdentifier(code);
}

// The group's identifiers in child order, each followed by a space, so one string comparison
// checks both which lights were chosen and their order.
std::string Ids(const McRenderNodeGroup& group)
{
    std::string text;
    for (const McRenderNode* node : group) {
        const MtULong id = node->mID.mIdentifier;
        text += {char(id >> 24), char(id >> 16), char(id >> 8), char(id), ' '};
    }
    return text;
}

// Runs the director against a recording device and two empty light groups. What a test expects is
// read back from the director's own groups, from its lights or from the calls the device recorded.
class LightDirectorTest : public ::testing::Test {
protected:
    LightDirectorTest()
    {
        D3DPRESENT_PARAMETERS parameters{};
        mDevice = new McRecordingDevice(parameters);
        // Recording starts before Init, so writes made during set-up are kept as well.
        mDevice->RecordCalls();
        McGraphicsDriver::mpDevice = mDevice;
        // The director's groups belong to the game's static and moving light groups, so these have
        // to exist before Init.
        GcGame::sMainStaticLightNode = new GcRenderNodeGroup;
        GcGame::sMainMovingLightNode = new GcRenderNodeGroup;
        GcLightDirector::Init();
        // This static flag outlives a test, and some tests leave it off. Setting it gives every
        // test the same start, which the toggle checks rely on.
        GcLightDirector::sConstOn = true;
    }
    ~LightDirectorTest() override
    {
        // Clean-up runs in reverse: the director goes first, while the groups and the device are
        // still there, and the device is released only after the driver no longer points at it.
        GrInitLightDirector(true);
        GcGame::sMainStaticLightNode = nullptr;
        GcGame::sMainMovingLightNode = nullptr;
        McGraphicsDriver::mpDevice = nullptr;
        mDevice->Release();
    }

    // A plain point light at x along the x axis, shown.
    static void Point(const char* id, float x, GeLightStyle style = kLS_Local)
    {
        // Adding a light only registers it. It can be chosen by GetNearest only after Show, which
        // is why these helpers do both.
        GcLightDirector::AddPointLight(Id(id), kWhiteRGBAFloats, 1.0f, {x, 0, 0}, style, kAttenuationLinear,
                                       10);
        GcLightDirector::Show(Id(id));
    }
    static void Spot(const char* id)
    {
        GcLightDirector::AddSpotLight(Id(id), kWhiteRGBAFloats, 1.0f, {}, {0, -1, 0}, 20, 40, 10);
        GcLightDirector::Show(Id(id));
    }
    static void Ambient(const char* id)
    {
        GcLightDirector::AddAmbientLight(Id(id), kWhiteRGBAFloats);
        GcLightDirector::Show(Id(id));
    }
    // The ambient colour last sent to the device; a colour no test expects when none was.
    MtULong Ambient() const
    {
        const std::vector<DWORD> writes = mDevice->RenderStateWrites(D3DRS_AMBIENT);
        return writes.empty() ? 0xDEADBEEF : writes.back();
    }

    McRecordingDevice* mDevice;
};

TEST_F(LightDirectorTest, NearestPointLightsGiveWayToEveryOtherLightShown)
{
    // Seven places are shared. Lights other than plain points take theirs first, and the nearest
    // points fill what is left, so two spots and a flicker leave room for four points. statics is
    // what the still group must hold and moving what the moving one must hold.
    struct Case {
        const char* what;
        void (*shown)();
        const char* statics;
        const char* moving;
    };
    const Case cases[] = {
        {"three points, nearest first", [] { Point("pnt3", 3), Point("pnt1", 1), Point("pnt2", 2); },
         "pnt1 pnt2 pnt3 ", ""},
        {"nine points, two spots, a flicker: 7 - 3 points, then the spots",
         [] {
             // The points are added farthest first, so the expected order can come only from
             // sorting by distance.
             for (int i = 9; i >= 1; --i)
                 Point(("pnt" + std::to_string(i)).c_str(), float(i));
             Spot("spt1"), Spot("spt2"), Point("flic", 0.5f, kLS_Flicker);
         },
         "pnt1 pnt2 pnt3 pnt4 spt1 spt2 ", "flic "},
        {"more fixed lights than the limit: no point, all of the others",
         [] {
             // Eight ambient lights and two moving ones already exceed seven. The limit holds back
             // only plain points, so all ten shine and the point at distance 0 gets no place.
             Point("near", 0);
             for (int i = 0; i < 8; ++i)
                 Ambient(("amb" + std::to_string(i)).c_str());
             Point("orbt", 1, kLS_Orbit), Point("lite", 1, kLS_Lightning);
         },
         "amb0 amb1 amb2 amb3 amb4 amb5 amb6 amb7 ", "orbt lite "},
        {"equal distances keep the order shown; a tie does not displace the seventh",
         [] {
             // The two points at 2 and the first five at 9 fill the seven places. "tie3" is also
             // at 9 but was shown later, so it stays out, and so does the one at 20.
             Point("tie1", 2), Point("tie2", 2);
             for (const char* id : {"pnt3", "pnt4", "pnt5", "pnt6", "pnt7", "tie3"})
                 Point(id, 9);
             Point("far1", 20);
         },
         "tie1 tie2 pnt3 pnt4 pnt5 pnt6 pnt7 ", ""},
        {"the shadow lights' identifiers move a plain light, not a spot",
         [] { Point("shd0", 1), Point("shd9", 2), Point("shdA", 3), Spot("shd5"); }, "shd5 ", "shd0 shd9 "},
    };
    for (const Case& c : cases) {
        c.shown();
        GcLightDirector::GetNearest({0, 0, 0});
        EXPECT_EQ(Ids(*GcLightDirector::sLightNode), c.statics) << c.what;
        EXPECT_EQ(Ids(*GcLightDirector::sMovingLightNode), c.moving) << c.what;
        for (const McRenderNode* node : *GcLightDirector::sLightNode)
            EXPECT_EQ(node->mParent, static_cast<McRenderNode*>(GcLightDirector::sLightNode));
        // An identifier that is already registered refuses a second light, and the cases reuse
        // names such as "pnt1", so the director is emptied and built anew after each case.
        GcLightDirector::ResetNodes();
        GrInitLightDirector(true);
        GcLightDirector::Init();
    }
}

TEST_F(LightDirectorTest, LightsSwitchedOffOrHiddenTakeNoPlaceAndTheAmbientFollowsTheShownLights)
{
    // The two nearest lights are ruled out, one switched off and one hidden, so only the farthest
    // is left to be chosen.
    Point("off1", 1), Point("on01", 2), Point("hide", 0.5f);
    GcLightDirector::GetLight(Id("off1"))->SetActive(false);
    // This light is already shown; showing it again must not list it twice in the result.
    GcLightDirector::Show(Id("on01"));
    GcLightDirector::Hide(Id("hide"));
    GcLightDirector::GetNearest({});
    EXPECT_EQ(Ids(*GcLightDirector::sLightNode), "on01 ");
    EXPECT_TRUE(GcLightDirector::sConstOn);
    EXPECT_NE(GcLightDirector::GetLight(Id("hide")), nullptr) << "a hidden light stays registered";

    // An area without shown lights: nothing shines and the dim blue ambient lights the scene.
    GcLightDirector::ResetNodes();
    // With no light shown, GetNearest itself switches the constant lights off and sends the dim
    // ambient, 0x26 red, 0x26 green and 0x33 blue.
    GcLightDirector::GetNearest({});
    EXPECT_TRUE(GcLightDirector::sLightNode->empty());
    EXPECT_FALSE(GcLightDirector::sConstOn);
    EXPECT_EQ(Ambient(), 0x00262633u);
    // Lights shown again turn the constant lights on, with a black ambient.
    GcLightDirector::Show(Id("on01"));
    GcLightDirector::GetNearest({});
    EXPECT_TRUE(GcLightDirector::sConstOn);
    EXPECT_EQ(Ambient(), 0xFF000000u);

    GcLightDirector::SetGlobalAmbient({200, 100, 50, 17});
    EXPECT_EQ(Ambient(), 0x00C86432u) << "red 200, green 100, blue 50, alpha dropped";
    // The toggle returns the new state. The lights were on, so it gives false, and the dim ambient
    // replaces the colour just set.
    EXPECT_FALSE(GcLightDirector::ToggleConstantLights());
    EXPECT_EQ(Ambient(), 0x00262633u);
}

TEST_F(LightDirectorTest, AddingUnderATakenIdentifierKeepsTheFirstLight)
{
    EXPECT_TRUE(GcLightDirector::AddPointLight(Id("one1"), kWhiteRGBAFloats, 0.5f, {1, 2, 3}, kLS_Local,
                                               kAttenuationLinear, 10));
    // The second light is of another kind, so the checks below can tell which was kept: the
    // position x = 1 belongs to the point light.
    EXPECT_FALSE(GcLightDirector::AddAmbientLight(Id("one1"), kBlackRGBAFloats));
    const GcLight* light = GcLightDirector::GetLight(Id("one1"));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetPosition().mX, 1.0f);
    EXPECT_EQ(light->mID, Id("one1"));
    // Showing a light twice, and showing an unknown one, must leave a single entry in the list of
    // shown lights.
    GcLightDirector::Show(Id("one1"));
    GcLightDirector::Show(Id("one1"));
    GcLightDirector::Show(Id("none"));
    EXPECT_EQ(GcLightDirector::sCurAreaLightIDs.size(), 1u);
    // Remove has to clear the registry and the shown list together, or the list would name a light
    // that no longer exists.
    GcLightDirector::Remove(Id("one1"));
    EXPECT_EQ(GcLightDirector::GetLight(Id("one1")), nullptr);
    EXPECT_TRUE(GcLightDirector::sCurAreaLightIDs.empty());
}

TEST_F(LightDirectorTest, CaveAndNightVisionDimOnlyTheShownConstantLights)
{
    // Four lights for one rule: a shown directional light is dimmed, while the spot, the flicker
    // and the directional light that is never shown must not be.
    GcLightDirector::AddDirectionalLight(Id("sun1"), kWhiteRGBAFloats, 0.5f, {0, -1, 0});
    GcLightDirector::Show(Id("sun1"));
    Spot("spot"), Point("flic", 1, kLS_Flicker);
    GcLightDirector::AddDirectionalLight(Id("hidn"), kWhiteRGBAFloats, 0.5f, {0, -1, 0});

    GcLightDirector::SetNightVisionLighting(true);
    EXPECT_EQ(GcLightDirector::GetLight(Id("sun1"))->mIntensity, 0.25f);
    EXPECT_EQ(GcLightDirector::GetLight(Id("spot"))->mIntensity, 1.0f);
    EXPECT_FLOAT_EQ(GcLightDirector::GetLight(Id("flic"))->mIntensity, 1.2f);
    EXPECT_EQ(GcLightDirector::GetLight(Id("hidn"))->mIntensity, 0.5f);
    EXPECT_EQ(McDrawableSwitches::sSpecialLightColor, 0x7F00u);
    EXPECT_TRUE(McDrawableSwitches::sUseSpecialLightColor);
    // Switching the mode off sets the dimmed light to a fixed 1.0; the 0.5 it was added with is
    // not remembered.
    GcLightDirector::SetNightVisionLighting(false);
    EXPECT_EQ(GcLightDirector::GetLight(Id("sun1"))->mIntensity, 1.0f) << "not what it was: 1.0";
    EXPECT_FALSE(McDrawableSwitches::sUseSpecialLightColor);
    // Only the switch is cleared. The green value stays behind, so the flag and not the colour
    // tells whether the mode is on.
    EXPECT_EQ(McDrawableSwitches::sSpecialLightColor, 0x7F00u);
}

// Under water the fog takes the level's colour and distances by the level's last character, and
// surfacing puts back the fog that was there; with fog off in the options only the caustics
// change.
TEST_F(LightDirectorTest, UnderWaterFogFollowsTheLevelAndSurfacingRestoresIt)
{
    // The last character decides: '2' stretches the fog distances, '6' changes its colour, and '1'
    // gets the ordinary values of both.
    const struct {
        const char* level;
        MtULong colour;
        float start, end;
    } rows[] = {{"lev2", 0xFF1F526F, -100.0f, -500.0f},
                {"lev6", 0xFFFF3C00, -10.0f, -50.0f},
                {"lev1", 0xFF1F526F, -10.0f, -50.0f}};
    const D3DRENDERSTATETYPE states[] = {D3DRS_FOGCOLOR, D3DRS_FOGSTART, D3DRS_FOGEND};
    // Reads the state kept by McDxStates. The fog distances come back as the raw bits of a float,
    // which is why the rows' floats are compared through bit_cast.
    auto read = [&](int i) {
        MtULong value = 0;
        McDxStates::GetRenderState(states[i], &value);
        return value;
    };
    // The option is a static shared with other tests, so its value is kept and put back at the
    // end.
    const bool fogBefore = McDeviceOptions::sFog;
    McDeviceOptions::sFog = true;
    for (const auto& row : rows) {
        GcAreaDirector::sLevelID = Id(row.level);
        // The states are seeded with 1, 2 and 3, which no row uses, so both the change under water
        // and the exact return afterwards can be seen.
        for (int i = 0; i < 3; ++i)
            McDxStates::SetRenderState(states[i], MtULong(i + 1));
        GcLightDirector::SetUnderWaterLighting(true);
        EXPECT_TRUE(gUseCaustics);
        EXPECT_EQ(read(0), row.colour) << row.level;
        EXPECT_EQ(read(1), std::bit_cast<MtULong>(row.start)) << row.level;
        EXPECT_EQ(read(2), std::bit_cast<MtULong>(row.end)) << row.level;
        GcLightDirector::SetUnderWaterLighting(false);
        EXPECT_FALSE(gUseCaustics);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(read(i), MtULong(i + 1)) << row.level;
    }
    McDeviceOptions::sFog = false;
    GcLightDirector::SetUnderWaterLighting(true);
    EXPECT_TRUE(gUseCaustics);
    // The loop left the fog colour at its seed, 1, so that value shows it was not written this
    // time.
    EXPECT_EQ(read(0), 1u) << "fog off: the fog is left alone";
    GcLightDirector::SetUnderWaterLighting(false);
    McDeviceOptions::sFog = fogBefore;
    // The level identifier is static as well and is cleared for the tests that follow.
    GcAreaDirector::sLevelID = kNoIdentifier;
}

TEST_F(LightDirectorTest, PickupLightsTakeTheFirstFreeOfThreeSlots)
{
    // The fourth object finds all three slots taken and gets no light; the three before it have
    // theirs shown at once.
    for (const char* object : {"obj1", "obj2", "obj3", "obj4"})
        GcLightDirector::SetPickupLighting(Id(object));
    EXPECT_EQ(GcLightDirector::sCurAreaLightIDs,
              (std::vector<McIdentifier>{Id("PuL1"), Id("PuL2"), Id("PuL3")}));
    // kNoIdentifier marks a free slot and is not an object, so killing it must leave the lights
    // alone. Killing "obj2" then frees the middle slot.
    GcLightDirector::KillPickupLighting(kNoIdentifier);
    GcLightDirector::KillPickupLighting(Id("obj2"));
    EXPECT_EQ(GcLightDirector::GetLight(Id("PuL2")), nullptr);
    // The first free slot is now index 1, so the new object takes it along with its light "PuL2",
    // and does not go to the end.
    GcLightDirector::SetPickupLighting(Id("obj5"));
    EXPECT_EQ(GcLightDirector::sPickupObjIDs[1], Id("obj5"));
    EXPECT_EQ(GcLightDirector::GetLight(Id("PuL2"))->mStyle, kLS_Local);
    // The slots are static, so they are freed here; the script test later expects its object in
    // slot 0.
    for (const char* object : {"obj1", "obj5", "obj3"})
        GcLightDirector::KillPickupLighting(Id(object));
}

TEST_F(LightDirectorTest, ShownLightsTakeDeviceSlotsInRenderOrderAndWrapAfterEight)
{
    // Ambient lights are not held to the limit of seven, so all ten are shown, and with "am3x"
    // switched off nine are left to render.
    for (int i = 0; i < 10; ++i)
        Ambient(("am" + std::to_string(i) + "x").c_str());
    GcLightDirector::GetLight(Id("am3x"))->SetActive(false);
    GcLightDirector::GetNearest({});
    MrInitRenderer(false);
    GcLightDirector::sLightNode->Render();
    // The first argument of each LightEnable call is the device slot. Nine lights use slots 0 to
    // 7, and the ninth starts over at 0; a light that is off uses up no slot.
    std::vector<DWORD> slots;
    for (const MtDeviceCall& call : mDevice->Calls())
        if (call.mCall == MeDeviceCall::kLightEnable)
            slots.push_back(DWORD(call.mArgs[0]));
    EXPECT_EQ(slots, (std::vector<DWORD>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
}

TEST_F(LightDirectorTest, ScriptRowsReachTheLightsTheModesAndThePickupSlots)
{
    GrLinkLightScript();
    // "orb1" is the object for the light's own methods, and "sun1" is a constant light for the
    // lighting modes to dim.
    Point("orb1", 1, kLS_Orbit);
    GcLightDirector::AddDirectionalLight(Id("sun1"), kWhiteRGBAFloats, 0.5f, {0, -1, 0});
    GcLightDirector::Show(Id("sun1"));
    const auto [found, value] = RunScript("GcLightDirector", "GetLight",
                                          {"PushConstanti32 " + std::to_string(Id("orb1").mIdentifier)});
    ASSERT_EQ(found.mError, _kNoException);
    McOSIVariantHolder holder(value);
    GcLight* orbit = MrOSIObjectOf<GcLight>(holder.Get());
    ASSERT_EQ(orbit, GcLightDirector::GetLight(Id("orb1")));
    // 1852796517 is "none" packed as an identifier. No light has it, so the script gets nothing
    // back and no error is raised.
    EXPECT_EQ(RunScript("GcLightDirector", "GetLight", {"PushConstanti32 1852796517"}).second.type,
              kOSINothing);

    // The rows run in order on the same lights, so later ones build on earlier ones. State 256
    // switches the light off because its low byte is zero. Cave lighting leaves "sun1" at 1.0, and
    // night vision then brings it to 0.25, as cave lighting did from 0.5, so the dimmed value is
    // fixed and not a fraction.
    const struct {
        const char* cls;
        const char* method;
        std::vector<std::string> args;
        // Called with the method's result after it has run. Most rows ignore the result and look
        // at the light or the director.
        std::function<void(const McOSIVariant&)> check;
    } rows[] = {
        {"GcLight",
         "SetLightState",
         {"PushConstanti32 256"},
         [&](const McOSIVariant&) { EXPECT_FALSE(orbit->IsActive()); }},
        {"GcLight",
         "SetLightState",
         {"PushConstanti32 1"},
         [&](const McOSIVariant&) { EXPECT_TRUE(orbit->IsActive()); }},
        {"GcLight",
         "SetOrbit",
         {"PushConstantf32 90", "PushConstantf32 4", "PushConstantf32 2"},
         [&](const McOSIVariant&) {
             // The first argument counts the steps in a full turn: 90 steps make each one a
             // ninetieth of two pi, about 0.07 radians.
             EXPECT_FLOAT_EQ(orbit->mAngleStep, GcLight::kTwoPi / 90.0f);
             EXPECT_EQ(orbit->mRadius, 4.0f);
             EXPECT_EQ(orbit->mHeight, 2.0f);
         }},
        {"GcLightDirector",
         "SetCaveLighting",
         {"PushConstanti32 1"},
         [](const McOSIVariant&) { EXPECT_EQ(GcLightDirector::GetLight(Id("sun1"))->mIntensity, 0.25f); }},
        {"GcLightDirector",
         "SetCaveLighting",
         {"PushConstanti32 0"},
         [](const McOSIVariant&) { EXPECT_EQ(GcLightDirector::GetLight(Id("sun1"))->mIntensity, 1.0f); }},
        {"GcLightDirector",
         "SetNightVisionLighting",
         {"PushConstanti32 1"},
         [](const McOSIVariant&) {
             EXPECT_TRUE(McDrawableSwitches::sUseSpecialLightColor);
             EXPECT_EQ(GcLightDirector::GetLight(Id("sun1"))->mIntensity, 0.25f);
         }},
        {"GcLightDirector",
         "SetNightVisionLighting",
         {"PushConstanti32 0"},
         [](const McOSIVariant&) { EXPECT_FALSE(McDrawableSwitches::sUseSpecialLightColor); }},
        {"GcLightDirector",
         "SetGlobalAmbient",
         {"PushConstantColor8888 0xC8643211"},
         [&](const McOSIVariant&) { EXPECT_EQ(Ambient(), 0x00C86432u); }},
        {"GcLightDirector",
         "ToggleConstantLights",
         {},
         [&](const McOSIVariant& r) {
             // The fixture turned the constant lights on, so this toggle turns them off and the
             // script receives 0.
             EXPECT_EQ(r.AsInteger(), 0);
             EXPECT_FALSE(GcLightDirector::sConstOn);
             EXPECT_EQ(Ambient(), 0x00262633u);
         }},
        {"GcLightDirector",
         "SetPickupLighting",
         {"PushConstanti32 " + std::to_string(Id("obj1").mIdentifier)},
         [](const McOSIVariant&) {
             // The slots were all free, so the object lands in the first one, whose light is
             // "PuL1".
             EXPECT_EQ(GcLightDirector::sPickupObjIDs[0], Id("obj1"));
             EXPECT_NE(GcLightDirector::GetLight(Id("PuL1")), nullptr);
         }},
        {"GcLightDirector",
         "KillPickupLighting",
         {"PushConstanti32 " + std::to_string(Id("obj1").mIdentifier)},
         [](const McOSIVariant&) {
             // The slot is marked free and its light is removed, which leaves the static slots
             // empty for other tests.
             EXPECT_EQ(GcLightDirector::sPickupObjIDs[0], kNoIdentifier);
             EXPECT_EQ(GcLightDirector::GetLight(Id("PuL1")), nullptr);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        // Methods of GcLight need an object and run on the light that GetLight returned; the
        // director's are static and run without one.
        const auto [status, result] = std::string(row.cls) == "GcLight"
                                          ? RunScriptOn(orbit, row.cls, row.method, row.args)
                                          : RunScript(row.cls, row.method, row.args);
        EXPECT_EQ(status.mError, _kNoException);
        row.check(result);
    }
}

} // namespace
