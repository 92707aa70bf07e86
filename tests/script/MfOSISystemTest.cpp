// The registry on its own: name tokens, type ids and names, the first registration of a
// name winning, and the small text helpers.
#include "MfOSITestMachine.h"

namespace {

// These tests use the registry without running a script. Names become case-folded tokens, types
// get numeric ids, and functions are found by a pair of method and class tokens. First and Second
// stand in as two distinguishable native functions: the tests compare their addresses to see which
// registration was kept, and never call them.
McOSIVariant First(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                   MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return McOSIVariant::Integer(1);
}

McOSIVariant Second(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                    MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return McOSIVariant::Integer(2);
}

} // namespace

TEST(OSISystem, TokensFoldOnlyAsciiLetters)
{
    EXPECT_EQ(McOSISystem::GetToken("Setup"), McOSISystem::GetToken("SETUP"));
    EXPECT_EQ(McOSISystem::GetToken("setup"), McOSISystem::GetToken("SETUP"));
    // The token is a base 131 polynomial over upper-case letters: "AB" gives 65 * 131 + 66 = 8581.
    EXPECT_EQ(McOSISystem::GetToken("AB").value, MtULong('A' * 131 + 'B'));
    EXPECT_NE(McOSISystem::GetToken("\xE9t\xE9"), McOSISystem::GetToken("ete"));
    EXPECT_NE(McOSISystem::GetToken("\xC9"), McOSISystem::GetToken("\xE9"));
    EXPECT_EQ(McOSISystem::GetToken("").value, 0u);
    // A default-made token is all ones, which keeps it apart from the 0 returned for the type of
    // an unknown id.
    EXPECT_EQ(McOSIToken{}.value, 0xFFFFFFFFu);
    // The method token is the high half of a function key.
    EXPECT_LT(McOSIDualToken({1}, {0xFFFFFFFF}), McOSIDualToken({2}, {0}));
    // When the method tokens are equal the class token decides, also with the top bit of the
    // method token set.
    EXPECT_LT(McOSIDualToken({0x80000000}, {1}), McOSIDualToken({0x80000000}, {2}));
}

TEST(OSISystem, TypesAndTheFirstRegistrationOfANameWins)
{
    McOSISystem system;
    // Ids are handed out upwards from 0x20, and a repeated name gets a new id instead of its old
    // one.
    EXPECT_EQ(system.RegisterType("Lamp"), 0x20);
    EXPECT_EQ(system.RegisterType("Lamp"), 0x21);
    EXPECT_EQ(system.GetTypeString(0x21), "Lamp");
    EXPECT_EQ(system.GetTypeString(0x40), "");
    EXPECT_EQ(system.GetTypeToken(0x20), McOSISystem::GetToken("LAMP"));
    EXPECT_EQ(system.GetTypeToken(0x40).value, 0u);

    const MtUInt16 one[kOSIMaxArguments] = {0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    const MtUInt16 two[kOSIMaxArguments] = {0x12, 0x12, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    system.RegisterFunction("GcHudSprite", "SetPosition", First, 1, 1, one);
    // This differs from the first registration in function, counts and argument types, so a field
    // overwritten by it would show in the checks below.
    system.RegisterFunction("gchudsprite", "SETPOSITION", Second, 2, 0, two);
    // The lookup takes the method first, whereas RegisterFunction takes the class first.
    const auto* record =
        system.FindFunction(McOSISystem::GetToken("SetPosition"), McOSISystem::GetToken("GcHudSprite"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mFunction, &First);
    EXPECT_EQ(record->mMaxArgs, 1);
    EXPECT_EQ(record->mMinArgs, 1);
    EXPECT_EQ(record->mArgTypes[0], 0x10);
    EXPECT_EQ(record->mArgTypes[1], 0x0F);
    EXPECT_EQ(system.FunctionFromHandle(record->mHandle), record);
    EXPECT_EQ(system.FindFunction(McOSISystem::GetToken("GcHudSprite"), McOSISystem::GetToken("SetPosition")),
              nullptr)
        << "method and class do not swap";
}

TEST(OSISystem, TextHelpers)
{
    // The four characters are packed with the first in the highest byte: m, a, i, n become 6D, 61,
    // 69, 6E. The lengths 3 and 5 tried below give all ones.
    EXPECT_EQ(McOSISystem::ConvertStringToID("main"), 0x6D61696Eu);
    EXPECT_EQ(McOSISystem::ConvertStringToID("abc"), 0xFFFFFFFFu);
    EXPECT_EQ(McOSISystem::ConvertStringToID("abcde"), 0xFFFFFFFFu);
    EXPECT_EQ(InsensitiveComparison("abc", "ABC"), 0);
    EXPECT_EQ(InsensitiveComparison("abc", "abd"), -1);
    // When one text is the start of the other, the shorter sorts first.
    EXPECT_EQ(InsensitiveComparison("abc", "ab"), 1);
    EXPECT_EQ(InsensitiveComparison("ab", "abc"), -1);
    // 0xE9 is 233 unsigned and sorts after any ASCII letter; as a signed char it would be -23 and
    // sort before them.
    EXPECT_EQ(InsensitiveComparison("\xE9", "z"), 1) << "bytes compare unsigned";
}
