/*
 * Feeds hand-made and encoded streams to the LZSS and RLE decoders and compares the bytes that
 * come out. Both helpers decode into a buffer with 16 spare bytes of 0xCC behind the stated
 * capacity, so an overrun shows up as a changed byte, and then cut the buffer to the count the
 * decoder returned. LZSS decoding needs a slot from MrInitDecompress, handed back with
 * MrEndDecompress afterwards; RLE needs no such state.
 */
#include "foundation/MfDecompress.h"
#include "tools/formats/MfLZSSEncoder.h"
#include "tools/formats/MfRLEEncoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<MtUInt8>;

Bytes DecodeLZSS(const Bytes& coded, MtULong capacity)
{
    Bytes out(capacity + 16, 0xCC);
    const MtUInt16 slot = MrInitDecompress();
    const MtULong n = MrDecodeLZSS(coded.data(), out.data(), MtULong(coded.size()), capacity, slot);
    MrEndDecompress(slot);
    for (std::size_t i = capacity; i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xCC) << "wrote past the destination at " << i;
    out.resize(n);
    return out;
}

Bytes DecodeRLE(const Bytes& coded, MtULong capacity)
{
    Bytes out(capacity + 16, 0xCC);
    const MtULong n = MrDecodeRLE(coded.data(), out.data(), MtULong(coded.size()), capacity);
    for (std::size_t i = capacity; i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xCC) << "wrote past the destination at " << i;
    out.resize(n);
    return out;
}

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}
} // namespace

TEST(Decompress, LZSSKnownStreams)
{
    struct Case {
        const char* what;
        Bytes coded;
        Bytes decoded;
    };
    // A flag byte is read from its lowest bit up: 1 means a literal, 0 a two-byte reference whose
    // second byte holds the length minus 3 in its low four bits. So 0x00 gives 3 bytes and 0x0F
    // gives 18. In the overlapping case the flag 0x01 takes the literal A, then the reference
    // starts at that A and copies 3 bytes, reading its own output.
    const Case cases[] = {
        {"eight literals", {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"reference into the pre-filled spaces", {0x00, 0x00, 0x00}, Text("   ")},
        {"overlapping reference repeats its own output", {0x01, 0x41, 0xEE, 0xF0}, Text("AAAA")},
        {"longest reference", {0x00, 0x00, 0x0F}, Bytes(18, ' ')},
        {"input ends after a flag byte", {0xFF}, {}},
        {"input ends inside a reference", {0x00, 0x41}, {}},
        {"literal then a cut reference", {0x01, 0x41, 0x00}, Text("A")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeLZSS(c.coded, 64), c.decoded) << c.what;
}

TEST(Decompress, RLEKnownStreams)
{
    struct Case {
        const char* what;
        Bytes coded;
        Bytes decoded;
    };
    // A header with the top bit set copies that many following bytes, otherwise it repeats the
    // next byte: 0x83 copies 3, 0x02 repeats 0x5A twice. A zero repeat still uses up its value
    // byte, so after 0x00 0x41 the next header is 0x81.
    const Case cases[] = {
        {"copy then repeat", {0x83, 0x41, 0x42, 0x43, 0x02, 0x5A}, Text("ABCZZ")},
        {"zero headers produce nothing", {0x80, 0x00, 0x41, 0x81, 0x42}, Text("B")},
        {"empty input", {}, {}},
        {"copy cut by the end of input", {0x85, 0x41, 0x42}, Text("AB")},
        {"repeat without its value byte", {0x03}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeRLE(c.coded, 64), c.decoded) << c.what;
}

TEST(Decompress, OutputStopsAtTheDestinationsRoom)
{
    // Each of these would write 18 or 127 bytes into room for 5.
    EXPECT_EQ(DecodeLZSS({0x00, 0x00, 0x0F}, 5), Bytes(5, ' '));
    EXPECT_EQ(DecodeLZSS({0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, 5), Bytes({1, 2, 3, 4, 5}));
    EXPECT_EQ(DecodeRLE({0x7F, 0x41}, 5), Text("AAAAA"));
    // The first copy fills 2 of the 5 places, so the second may store just 3 of its 5 bytes.
    EXPECT_EQ(DecodeRLE({0x82, 1, 2, 0x85, 3, 4, 5, 6, 7}, 5), Bytes({1, 2, 3, 4, 5}));
    EXPECT_EQ(DecodeLZSS({0xFF, 1}, 0), Bytes());
}

TEST(Decompress, EmptyDestinationMayBeNull)
{
    // Found by fuzzing: empty copies and runs into a destination of no room.
    const MtUInt8 coded[] = {0x80, 0x80, 0x00, 0x41};
    EXPECT_EQ(MrDecodeRLE(coded, nullptr, 4, 0), 0u);
    const MtUInt16 slot = MrInitDecompress();
    EXPECT_EQ(MrDecodeLZSS(coded, nullptr, 4, 0, slot), 0u);
    MrEndDecompress(slot);
}

TEST(Decompress, EncodersRoundTrip)
{
    std::mt19937 random(7);
    std::vector<Bytes> inputs = {
        {}, Text("a"), Text("abcabcabcabcabcabcabc"), Bytes(5000, ' '), Bytes(300, 'x')};
    Bytes text;
    const std::string words[] = {"the ", "quick ", "brown ", "fox ", "jumps ", "over ", "lazy ", "dog "};
    while (text.size() < 20000)
        for (char c : words[random() % 8])
            text.push_back(MtUInt8(c));
    inputs.push_back(text);
    Bytes noise(9000);
    for (MtUInt8& b : noise)
        b = MtUInt8(random());
    inputs.push_back(noise);
    for (const Bytes& input : inputs) {
        const auto size = MtULong(input.size());
        EXPECT_EQ(DecodeLZSS(MrEncodeLZSS(input), size), input) << "LZSS of " << size << " bytes";
        EXPECT_EQ(DecodeRLE(MrEncodeRLE(input), size), input) << "RLE of " << size << " bytes";
    }
    EXPECT_LT(MrEncodeLZSS(text).size(), text.size() / 2);
    // A run covers at most 127 bytes in 2 coded ones, so 5000 spaces need 40 runs, or 80 bytes.
    EXPECT_LT(MrEncodeRLE(Bytes(5000, ' ')).size(), 100u);
}
