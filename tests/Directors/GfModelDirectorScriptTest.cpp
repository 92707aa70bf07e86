// The script class "GcModelDirector": its methods with their argument counts and types, and the
// natives behind the lookups and the selection's limits.
#include "Character/GfCharacter.h"
#include "Directors/GfModelDirector.h"
#include "script/osi/MfOSIBinding.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

// Gives null for a name that isn't registered; callers check it before use.
const McOSISystem::RegisteredFunction* Find(const char* method)
{
    return GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(method),
                                             McOSISystem::GetToken("GcModelDirector"));
}

// Takes the words by value so that the list can be padded to the ten the native expects. Arguments
// left out arrive as 0, and words past the tenth are dropped.
McOSIVariant Call(const char* method, std::vector<MtOSIWord> words)
{
    const McOSISystem::RegisteredFunction* function = Find(method);
    EXPECT_NE(function, nullptr) << method;
    // The failed expectation alone doesn't stop the function, so the null pointer is caught here.
    if (!function)
        return {};
    words.resize(10);
    return function->mFunction(nullptr, words[0], words[1], words[2], words[3], words[4], words[5], words[6],
                               words[7], words[8], words[9]);
}

TEST(ModelDirectorScript, MethodsTakeTheirArgumentsAsRegistered)
{
    struct Row {
        const char* method;
        int minArgs, maxArgs;
        std::vector<MtUInt16> types;
    };
    // Where the two counts differ the last argument is optional: GetCharacter accepts one or two,
    // and the two AI switches none or one.
    const Row rows[] = {
        {"AddRuk", 1, 1, {kOSIString}},
        {"AddCharacter", 5, 5, {kOSIString, kOSIInteger, kOSIInteger, kOSIInteger, kOSIInteger}},
        {"AddBoss", 1, 1, {kOSIInteger}},
        {"Remove", 2, 2, {kOSIInteger, kOSIInteger}},
        {"RemoveWhenSafe", 1, 1, {kOSIInteger}},
        {"Show", 2, 2, {kOSIInteger, kOSIInteger}},
        {"Hide", 2, 2, {kOSIInteger, kOSIInteger}},
        {"ResetCharacters", 0, 0, {}},
        {"SetInputState", 3, 3, {kOSIInteger, kOSIInteger, kOSIInteger}},
        {"GetCharacter", 1, 2, {kOSIInteger, kOSIInteger}},
        {"GetRuk", 0, 0, {}},
        {"GetBoss", 1, 1, {kOSIInteger}},
        {"SetAccelerationGravity", 1, 1, {kOSIFloat}},
        {"AIAllEnableDefault", 0, 1, {kOSIInteger}},
        {"AIAllDisableDefault", 0, 1, {kOSIInteger}},
        {"SetNearestMax", 1, 1, {kOSIInteger}},
        {"SetNearestMaxDist", 1, 1, {kOSIFloat}},
        {"GetNearestMax", 0, 0, {}},
    };
    for (const Row& row : rows) {
        const McOSISystem::RegisteredFunction* function = Find(row.method);
        ASSERT_NE(function, nullptr) << row.method;
        EXPECT_EQ(function->mMinArgs, row.minArgs) << row.method;
        EXPECT_EQ(function->mMaxArgs, row.maxArgs) << row.method;
        // Checks all ten type slots, so that the ones past the listed types have to be marked as
        // nothing and a surplus type would be found.
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(function->mArgTypes[i], i < row.types.size() ? row.types[i] : kOSINothing)
                << row.method << i;
    }
}

TEST(ModelDirectorScript, LimitsKeepTheirLowBitsAndLookupsAnswerNothingForStrangers)
{
    // The limit is kept in a byte: 261 is 256 + 5 and leaves 5, while 256 leaves 0, which lets no
    // character be drawn.
    for (const auto& [given, kept] : {std::pair{256u, 0u}, std::pair{261u, 5u}, std::pair{7u, 7u}}) {
        Call("SetNearestMax", {given});
        EXPECT_EQ(GcModelDirector::sMaxCharacters, kept);
        EXPECT_EQ(Call("GetNearestMax", {}).AsInteger(), MtLong(kept));
    }
    // There is no fixture here to restore the static limits, so each is put back as soon as it has
    // been checked.
    GcModelDirector::sMaxCharacters = 5;
    // A script word carries a float as its bit pattern. An ordinary conversion would pass the
    // whole number 120 and the native would read its bits as some other float.
    Call("SetNearestMaxDist", {std::bit_cast<MtULong>(120.5f)});
    EXPECT_EQ(GcModelDirector::sMaxCharacterDist, 120.5f);
    GcModelDirector::sMaxCharacterDist = 300.0f;

    // Looked up before anything is registered under it, so that the empty answer comes first and
    // the same identifier is found later.
    const McIdentifier id(MrFourCC("grub"));
    EXPECT_EQ(Call("GetCharacter", {id.mIdentifier}).type, kOSINothing);
    EXPECT_EQ(Call("GetRuk", {}).type, kOSINothing) << "no hero yet";
    const McAutoRefPtr<GcCharacter> grub = new GcCharacter;
    ASSERT_TRUE(GcModelDirector::Insert(grub, id));
    const McOSIVariant one = Call("GetCharacter", {id.mIdentifier});
    const McOSIVariant two = Call("GetCharacter", {id.mIdentifier, 7});
    EXPECT_EQ(MrOSIObjectOf<GcCharacter>(one), static_cast<GcCharacter*>(grub));
    EXPECT_EQ(MrOSIObjectOf<GcCharacter>(two), static_cast<GcCharacter*>(grub))
        << "the second argument is not read";
    // The test's own reference and the two script values outlast the removal; only the registry
    // entry goes.
    Call("Remove", {id.mIdentifier, 0});
    EXPECT_EQ(GcModelDirector::Get(id), nullptr);
    // Each lookup handed out a reference of its own, even though both lead to the same character,
    // so there are two releases.
    GetGlobalOSISystem().NativeObjects().Release(one.Word());
    GetGlobalOSISystem().NativeObjects().Release(two.Word());
}

} // namespace
