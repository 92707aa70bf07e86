/*
 * Checks the X file parser against hand-written text, models written by MrXWriteModel and
 * deliberately damaged bytes. Standard supplies the shared template set that the other parses need
 * to know what Mesh or Frame contains. Where a parse succeeds, the tests walk the object tree and
 * read values in file order through McXValueReader. Where it may fail, ParseError turns the thrown
 * McCatchMessage into a value that can be compared.
 */
#include "platform/xfile/MfXFileParser.h"
#include "platform/xfile/MfXStandardTemplates.h"
#include "platform/xfile/MfXValueReader.h"

#include "tools/xfile/MfXModelWriter.h"

#include "base/MfError.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

// The span only points into the string and leaves out its terminator, so the string must outlive
// every use of the span.
std::span<const MtUInt8> Bytes(const std::string& text)
{
    return {reinterpret_cast<const MtUInt8*>(text.data()), text.size()};
}

const McXTemplateSet& Standard()
{
    // Parsed on the first call, with an empty template set because this source declares the
    // templates itself. The set is copied out before the temporary document goes away.
    static const McXTemplateSet templates =
        MrXParseFile(std::span(reinterpret_cast<const MtUInt8*>(D3DRM_XTEMPLATES), D3DRM_XTEMPLATE_BYTES), {})
            ->mTemplates;
    return templates;
}

// Drops the parsed document and keeps only the outcome, kNoError when nothing was thrown. An
// exception of another type is not caught here and fails the test.
McCatchMessage ParseError(std::span<const MtUInt8> file)
{
    try {
        MrXParseFile(file, Standard());
    } catch (const McCatchMessage& message) {
        return message;
    }
    return {kNoError, kNoQualifier};
}

} // namespace

TEST(XFileParser, StandardTemplatesAreAllThere)
{
    EXPECT_EQ(Standard().size(), 35u);
    const McXTemplate& mesh = *Standard().at("Mesh");
    EXPECT_EQ(mesh.mGuid.Data1, 0x3D82AB44u);
    EXPECT_EQ(mesh.mRestriction, MeXRestriction::kOpen);
    ASSERT_EQ(mesh.mMembers.size(), 4u);
    // The length of the face array is given by another member's name, so it is known only once
    // nFaces has been read from the data.
    EXPECT_EQ(mesh.mMembers[3].mDimensions[0].mMember, "nFaces");
}

TEST(XFileParser, TextFileWithItsOwnTemplateNestingAndReferences)
{
    // Covers both comment styles, values parted by semicolons or commas, and a template declared
    // in the file beside the standard ones. The inner braces in Child hold a reference to Shiny,
    // not a new object.
    const std::string file = R"(xof 0303txt 0032
// a comment
template Pair { <01020304-0506-0708-090A-0B0C0D0E0F10> SDWORD a; array FLOAT b[2]; STRING c; }
Material Shiny { 1.0;0.5;0.25;1.0;; 8.0; 0;0;0;; 0;0;0;; }
Frame Root {
  Pair p { -2; 1.5, 2; "text"; }
  # another comment
  Frame Child { { Shiny } }
}
)";
    const auto document = MrXParseFile(Bytes(file), Standard());
    // Shiny and Root; the template declaration does not count as an object.
    ASSERT_EQ(document->mObjects.size(), 2u);
    const McXDataObject& root = *document->mObjects[1];
    EXPECT_EQ(root.mName, "Root");
    ASSERT_EQ(root.mChildren.size(), 2u);
    McXValueReader pair(*root.mChildren[0].mObject);
    // Each read moves on to the next value, so the calls must follow the member order of Pair. The
    // cast reads the value as signed, as SDWORD is.
    EXPECT_EQ(MtLong(pair.Integer()), -2);
    EXPECT_EQ(pair.Float(), 1.5f);
    EXPECT_EQ(pair.Float(), 2.0f);
    EXPECT_EQ(pair.String(), "text");
    // One integer, two array floats and one string use up all of Pair's data.
    EXPECT_EQ(pair.Left(), 0u);
    const McXDataObject& child = *root.mChildren[1].mObject;
    ASSERT_EQ(child.mChildren.size(), 1u);
    // The child keeps the name it refers to; FindByName leads from that name to the document's own
    // object.
    EXPECT_EQ(child.mChildren[0].mReferenceName, "Shiny");
    EXPECT_EQ(document->FindByName("Shiny"), document->mObjects[0].get());
}

namespace {

// A single four-cornered face whose corners share one normal, with one textured material and one
// bone. It is built afresh on each call, so the round-trip test can use it both as the writer's
// input and as the expected values.
McXModelData SampleModel()
{
    McXMeshData mesh;
    mesh.mName = "Body";
    // 0.1f has no exact short decimal form, so comparing it for equality after a round trip also
    // checks that the text form writes enough digits.
    mesh.mPositions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.1f}};
    mesh.mFaces = {{0, 1, 2, 3}};
    mesh.mNormals = {{0, 0, -1}};
    mesh.mNormalFaces = {{0, 0, 0, 0}};
    mesh.mTexCoords = {{0, 1}, {1, 1}, {1, 0}, {0, 0.3f}};
    mesh.mFaceMaterials = {0};
    McXMaterialData material;
    material.mFaceColor = {0.5f, 0.25f, 1, 1};
    material.mTexture = "skin.tga";
    mesh.mMaterials = {material};
    McXSkinWeightsData bone;
    bone.mBone = "Hip";
    bone.mVertices = {0, 1, 2, 3};
    bone.mWeights = {1, 1, 0.5f, 0.25f};
    bone.mOffset[12] = -3.5f;
    mesh.mSkin = {bone};
    McXFrameData inner;
    inner.mName = "Inner";
    // Outer is given no matrix, and the round-trip test relies on that: it expects Inner, not a
    // transform, as Outer's first child.
    inner.mMatrix = kXIdentity;
    inner.mMeshes = {mesh};
    McXFrameData outer;
    outer.mName = "Outer";
    outer.mFrames = {inner};
    McXModelData model;
    model.mFrames = {outer};
    return model;
}

} // namespace

class XFileForms : public testing::TestWithParam<std::tuple<MeXFileForm, bool>> {};

TEST_P(XFileForms, WrittenModelReadsBackValueForValue)
{
    const auto [form, doubles] = GetParam();
    const std::vector<MtUInt8> file = MrXWriteModel(SampleModel(), form, doubles);
    const auto document = MrXParseFile(file, Standard());
    ASSERT_EQ(document->mObjects.size(), 1u);
    const McXDataObject& outer = *document->mObjects[0];
    EXPECT_EQ(outer.mTemplate->mName, "Frame");
    EXPECT_EQ(outer.mName, "Outer");
    const McXDataObject& inner = *outer.mChildren.at(0).mObject;
    ASSERT_EQ(inner.mChildren.size(), 2u);
    EXPECT_EQ(inner.mChildren[0].mObject->mTemplate->mName, "FrameTransformMatrix");
    EXPECT_EQ(inner.mChildren[0].mObject->mAtoms.size(), 16u);
    const McXDataObject& mesh = *inner.mChildren[1].mObject;
    EXPECT_EQ(mesh.mTemplate->mGuid.Data1, 0x3D82AB44u);
    // Values come in template order: the vertex count 4, twelve coordinates, the face count 1,
    // then that face's corner count 4.
    McXValueReader values(mesh);
    EXPECT_EQ(values.Integer(), 4u);
    const McXModelData model = SampleModel();
    for (const auto& position : model.mFrames[0].mFrames[0].mMeshes[0].mPositions) {
        // The comparison is exact with the doubles flag on as well, since a float widened to
        // double and narrowed again loses nothing.
        for (float coordinate : position)
            EXPECT_EQ(values.Float(), coordinate);
    }
    EXPECT_EQ(values.Integer(), 1u);
    EXPECT_EQ(values.Integer(), 4u);
    // The order of the children matters below: index 2 is the material list, which holds the
    // material and, inside it, the texture name; index 4 holds the bone's weights.
    ASSERT_EQ(mesh.mChildren.size(), 5u);
    const McXDataObject& list = *mesh.mChildren[2].mObject;
    EXPECT_EQ(list.mTemplate->mName, "MeshMaterialList");
    const McXDataObject& texture = *list.mChildren.at(0).mObject->mChildren.at(0).mObject;
    EXPECT_EQ(McXValueReader(texture).String(), "skin.tga");
    McXValueReader weights(*mesh.mChildren[4].mObject);
    EXPECT_EQ(weights.String(), "Hip");
    EXPECT_EQ(weights.Integer(), 4u);
}

// Four forms, each with the doubles flag off and on, give eight runs.
INSTANTIATE_TEST_SUITE_P(AllForms, XFileForms,
                         testing::Combine(testing::Values(MeXFileForm::kText, MeXFileForm::kBinary,
                                                          MeXFileForm::kTextZip, MeXFileForm::kBinaryZip),
                                          testing::Bool()));

TEST(XFileParser, DamagedFilesRaiseFileBad)
{
    // Some cases differ by a hair: the first header has 15 of its 16 bytes, and 4000000000 still
    // fits an unsigned 32-bit count while 99999999999 does not. A T that contains a T could never
    // be filled, and the array length n names no member of its template.
    const char* const cases[] = {
        "xof 0303txt 003",                                                        // short header
        "xof 0303abc 0032",                                                       // unknown form
        "xof 0303txt 0016 ",                                                      // unknown float size
        "xof 0303txt 0032 Unknown { }",                                           // undeclared template
        "xof 0303txt 0032 Mesh { 4000000000; }",                                  // count beyond the file
        "xof 0303txt 0032 Mesh { 1; 1.0; 2.0; }",                                 // truncated values
        "xof 0303txt 0032 Mesh { 1; 1.0; 2.0; 3.0; 1; 3; 0,0,0; ",                // no closing brace
        "xof 0303txt 0032 TextureFilename { \"open }",                            // unterminated string
        "xof 0303txt 0032 TextureFilename { 7; }",                                // number for a string
        "xof 0303txt 0032 Vector { \"x\"; 0; 0; }",                               // string for a float
        "xof 0303txt 0032 template T { <00000000-0000-0000-0000-00000000000G> }", // bad GUID
        "xof 0303txt 0032 template T { <01020304-0506-0708-090A-0B0C0D0E0F10> T t; } T { }", // endless
        "xof 0303txt 0032 template T { <01020304-0506-0708-090A-0B0C0D0E0F10> array DWORD a[n]; } T { 1; }",
        "xof 0303txt 0032 Frame { { } }",                              // empty reference
        "xof 0303txt 0032 Header { 1; 2; 99999999999; }",              // integer overflow
        "xof 0303txt 0032 Header { +",                                 // a sign ends the file
        "xof 0303tzip0032\x10\x00\x00\x00",                            // compressed, no blocks but a size
        "xof 0303bzip0032\x40\x00\x00\x00\x10\x00\x05\x00\103\113abc", // damaged deflate data
        "CKabc",                                                       // damaged deflate data
        "xof 0303bin 0032\x07\x00\xff\xff\xff\x7f",                    // float list beyond the file
        "xof 0303bin 0032\x63\x00",                                    // unknown token
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Exactly the file's bytes, with no terminator after them to hide a read past the end.
        const std::string file(text);
        const std::vector<MtUInt8> exact(file.begin(), file.end());
        // The qualifier is compared too, so the error must be exactly kFileBad with kNoQualifier.
        EXPECT_EQ(ParseError(exact), (McCatchMessage{kFileBad, kNoQualifier}));
    }
}

TEST(XFileParser, DeepNestingIsRefusedNotRecursedWithoutEnd)
{
    std::string file = "xof 0303txt 0032 ";
    // If the parser recursed once per open brace without a limit, enough levels would use up the
    // stack; the test wants an ordinary kFileBad instead.
    for (int i = 0; i < 5000; ++i)
        file += "Frame {";
    EXPECT_EQ(ParseError(Bytes(file)), (McCatchMessage{kFileBad, kNoQualifier}));
}

TEST(XFileParser, EveryTruncationAndByteFlipEndsCleanly)
{
    for (MeXFileForm form : {MeXFileForm::kText, MeXFileForm::kBinary, MeXFileForm::kBinaryZip}) {
        const std::vector<MtUInt8> file = MrXWriteModel(SampleModel(), form);
        // Starts with an empty file and stops one byte short of the whole one.
        for (std::size_t size = 0; size < file.size(); ++size) {
            const McCatchMessage status = ParseError(std::span(file.data(), size));
            // Either outcome will do, because damage can leave a readable file: a changed byte
            // inside a binary float merely gives another number. What must not happen is a crash,
            // an endless loop or a different error.
            EXPECT_TRUE(status.mError == kFileBad || status.mError == kNoError) << size;
        }
        // Starting at 16 leaves the header whole, so the damage reaches the parsing behind it;
        // every third byte is tried from there.
        for (std::size_t at = 16; at < file.size(); at += 3) {
            std::vector<MtUInt8> damaged = file;
            // XOR with a nonzero constant changes any byte, 0x00 to 0xA5 for instance, and the
            // fresh copy keeps the damage to one byte per parse.
            damaged[at] ^= 0xA5;
            const McCatchMessage status = ParseError(damaged);
            EXPECT_TRUE(status.mError == kFileBad || status.mError == kNoError) << at;
        }
    }
}
