// Pseudo-random numbers for scripts, each drawn from a numbered random channel.
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/extensions/MfOSILibrary.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float kUnitScale = 4.656613e-10f; // 2^-31

// 0 is no channel of its own but stands for kDefaultChannel, so a script that passes 0 draws from
// the same sequence as code using that channel.
McIdentifier Channel(MtOSIWord word)
{
    MtULong channel = MtULong(word);
    return channel == 0 ? kDefaultChannel : McIdentifier(channel);
}

// A draw of 1073741824 gives 0.5; a negative draw would give a negative result.
double Unit(MtLong r)
{
    return double(r) * double(kUnitScale);
}

// Remainder truncated towards zero. A divisor of 0 (and -1, whose quotient may overflow)
// gives 0, so a range that wraps to nothing yields its lower end.
MtLong Remainder(MtLong a, MtLong n)
{
    if (n == 0 || n == -1)
        return 0;
    // The result has the sign of a: -7 by 3 gives -1. RandomMinMax and RandomBoolean therefore
    // pass it through Magnitude.
    return a % n;
}

// Negates in unsigned arithmetic because negating the lowest MtLong would overflow. A remainder
// never has that value, being smaller in size than its divisor.
MtLong Magnitude(MtLong a)
{
    return a < 0 ? MtLong(0u - MtULong(a)) : a;
}

// Wraps on overflow, where a signed addition would be undefined: the largest MtLong plus 1 becomes
// the lowest.
MtLong Sum(MtLong a, MtLong b)
{
    return MtLong(MtULong(a) + MtULong(b));
}

// Wraps like Sum, so bounds that lie far apart, such as a very low min and a very high max, are
// still defined.
MtLong Difference(MtLong a, MtLong b)
{
    return MtLong(MtULong(a) - MtULong(b));
}

} // namespace

OSI_NATIVE(McMLOSIRandom, SetRandomSeed)
{
    (void)a2, (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9;
    // Seeds just the channel given; the empty variant returned below means the script gets no
    // value.
    MrSetRandomSeed(MtLong(MtULong(a0)), Channel(a1));
    return {};
}
OSI_AUTO_REGISTER(McMLOSIRandom, SetRandomSeed, 2, 1, 0x10, 0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

OSI_NATIVE(McMLOSIRandom, Random)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9;
    return McOSIVariant::Integer(MrRandom(Channel(a0)));
}
OSI_AUTO_REGISTER(McMLOSIRandom, Random, 1, 0, 0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F);

OSI_NATIVE(McMLOSIRandom, RandomFloat)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9;
    // The cast to float can round up: a draw of 2147483647 is just under 1 as a double but becomes
    // 1.0.
    return McOSIVariant::Float(float(Unit(MrRandom(Channel(a0)))));
}
OSI_AUTO_REGISTER(McMLOSIRandom, RandomFloat, 1, 0, 0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

OSI_NATIVE(McMLOSIRandom, RandomMax)
{
    (void)a2, (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9;
    MtLong r = MrRandom(Channel(a1));
    // The 1 added makes the maximum itself a possible result: with 9 the divisor is 10, and a draw
    // of 27 gives 7. A maximum of -1 makes the divisor 0 and the result 0.
    return McOSIVariant::Integer(Remainder(r, Sum(MtLong(MtULong(a0)), 1)));
}
OSI_AUTO_REGISTER(McMLOSIRandom, RandomMax, 2, 1, 0x10, 0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F);

OSI_NATIVE(McMLOSIRandom, RandomMaxFloat)
{
    (void)a2, (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9;
    double max = MrOSIArgument<float>(a0);
    // Scales in double and rounds once at the end; a unit of 0.5 with a maximum of 10 gives 5.
    return McOSIVariant::Float(float(Unit(MrRandom(Channel(a1))) * max));
}
OSI_AUTO_REGISTER(McMLOSIRandom, RandomMaxFloat, 2, 1, 0x12, 0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

OSI_NATIVE(McMLOSIRandom, RandomMinMax)
{
    (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9;
    MtLong min = MtLong(MtULong(a0));
    MtLong max = MtLong(MtULong(a1));
    MtLong r = MrRandom(Channel(a2));
    // Both ends can be drawn: for 3 to 7 the divisor is 5, so a draw of 14 leaves 4 and gives 7.
    // Equal ends make the divisor 1, which always gives min.
    return McOSIVariant::Integer(Sum(min, Magnitude(Remainder(r, Sum(Difference(max, min), 1)))));
}
OSI_AUTO_REGISTER(McMLOSIRandom, RandomMinMax, 3, 2, 0x10, 0x10, 0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

OSI_NATIVE(McMLOSIRandom, RandomMinMaxFloat)
{
    (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9;
    float min = MrOSIArgument<float>(a0);
    double span = double(MrOSIArgument<float>(a1)) - double(min);
    // fabs keeps the offset from going below min. For 2 to 6 a unit of 0.5 gives an offset of 2
    // and a result of 4. The offset is rounded to float before it is added.
    float offset = float(std::fabs(Unit(MrRandom(Channel(a2))) * span));
    return McOSIVariant::Float(float(double(min) + double(offset)));
}
OSI_AUTO_REGISTER(McMLOSIRandom, RandomMinMaxFloat, 3, 2, 0x12, 0x12, 0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F, 0x0F);

OSI_NATIVE(McMLOSIRandom, RandomBoolean)
{
    (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9;
    MtLong limit = MtLong(MtULong(a0));
    MtLong r = MrRandom(Channel(a2));
    MtLong drawn = Magnitude(Remainder(r, Sum(MtLong(MtULong(a1)), 1)));
    // True when a number drawn from 0 to the second argument is no greater than the first: 24 and
    // 99 accept 25 of the 100 values. A limit of 0 can still give 1, as 0 may be drawn; a negative
    // limit never does.
    return McOSIVariant::Integer(limit >= drawn ? 1 : 0);
}
OSI_AUTO_REGISTER(McMLOSIRandom, RandomBoolean, 3, 2, 0x10, 0x10, 0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

// Empty; a reference to it brings this file, and so its registrations, into the program.
void MrOSILinkRandom() {}
