// Native values to script values and back, through a registered native class.
#include "MfOSITestMachine.h"

#include "script/osi/MfOSIBinding.h"

#include <bit>

namespace {

class McBindingThing : public MxReferenceCountable {
public:
    MtLong mSize = 3;
};

} // namespace

OSI_SCRIPT_CLASS(McBindingThing);

namespace {

// Size of the thing times the factor, as a float.
McOSIVariant Scaled(McOSIVirtualMachine*, MtOSIWord thing, MtOSIWord factor, MtOSIWord, MtOSIWord, MtOSIWord,
                    MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    // The arguments arrive as bare words, so the function itself has to name the type of each one
    // it reads.
    auto* t = MrOSIArgument<McBindingThing*>(thing);
    return CreateVariant(double(t->mSize) * MrOSIArgument<float>(factor));
}

} // namespace

TEST(OSIBinding, TypeCodesAndValueMakers)
{
    EXPECT_EQ(GetVariantType<MtLong>::GetIt(), kOSIInteger);
    EXPECT_EQ(GetVariantType<bool>::GetIt(), kOSIInteger);
    EXPECT_EQ(GetVariantType<double>::GetIt(), kOSIFloat);
    EXPECT_EQ(GetVariantType<const _McBaseString&>::GetIt(), kOSIString);
    EXPECT_EQ(GetVariantType<MtRGBABytes>::GetIt(), kOSIColor8888);
    EXPECT_EQ(GetVariantType<char*>::GetIt(), kOSINoType);
    // The code of a registered class is not fixed here: it must be 0x20 or above, and asking again
    // must give the same code.
    MtUInt16 type = GetVariantType<McBindingThing*>::GetIt();
    EXPECT_GE(type, 0x20);
    EXPECT_EQ(GetVariantType<McBindingThing*>::GetIt(), type);

    // Widening follows the sign of the source type: the 16 bits 0xFFFE of a signed -2 become
    // 0xFFFFFFFE, while an unsigned 0xFFFF stays 0x0000FFFF.
    EXPECT_EQ(CreateVariant(MtInt16(-2)).Word(), 0xFFFFFFFEu);
    EXPECT_EQ(CreateVariant(MtUInt16(0xFFFF)).Word(), 0xFFFFu);
    EXPECT_EQ(CreateVariant(0.1).Word(), std::bit_cast<MtULong>(0.1f));
    EXPECT_EQ(CreateVariant(MtRGBABytes{1, 2, 3, 4}).Word(), 0x01020304u);
    // The variant owns its string, so both reads of the text come before Dispose.
    McOSIVariant text = CreateVariant("hi");
    EXPECT_STREQ(MrOSIStringText(text).c_str(), "hi");
    EXPECT_EQ(MrOSIArgument<_McBaseString>(text.value), "hi");
    text.Dispose();
    // A null pointer loses its class: the value is nothing, not an object of the class with a zero
    // word.
    EXPECT_EQ(CreateVariant(static_cast<McBindingThing*>(nullptr)).type, kOSINothing);
}

TEST(OSIBinding, ANativeMethodOfARegisteredClass)
{
    // Two parameters are declared, and the eight slots left over are filled with 0x0F.
    const MtUInt16 types[10] = {GetVariantType<McBindingThing*>::GetIt(),
                                GetVariantType<float>::GetIt(),
                                0x0F,
                                0x0F,
                                0x0F,
                                0x0F,
                                0x0F,
                                0x0F,
                                0x0F,
                                0x0F};
    GetGlobalOSISystem().RegisterFunction("McBindingThing", "Scaled", Scaled, 2, 2, types);
    auto vm = MakeMachine(R"(
.function Use 1
    GetVariableValue 0
    PushConstanti8 2
    CallGameFunction "McBindingThing" "Scaled" 2
    Return
)");
    auto* thing = new McBindingThing;
    // This count stands for the test's own hold. The variant raises it to 2 and the call gives
    // that one back, so the object survives for the checks and the delete below.
    thing->mRefCount = 1;
    McOSIVariant value = CreateVariant(thing);
    EXPECT_EQ(thing->mRefCount, 2);
    McOSIVariant result = vm->CallWithReturn("Use", value);
    EXPECT_EQ(result.type, kOSIFloat);
    // The script pushes the integer 2 for a parameter declared as float. 3 * 2.0 gives 6.0 only if
    // the value was converted; the bits of integer 2 read as a float would be almost 0.
    EXPECT_EQ(result.AsFloat(), 6.0f);
    EXPECT_EQ(thing->mRefCount, 1);
    delete thing;
}
