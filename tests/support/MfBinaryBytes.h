#pragma once
// Binary data where a reader of text may meet it: the start of a picture, and random bytes with
// no two zero bytes close together (so that no rule about zero bytes alone tells them from text).

#include <random>
#include <string>

// A PNG picture's signature and its whole header chunk (640 by 480, 8-bit RGBA).
inline std::string MrPictureStart()
{
    return std::string(
        "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x02\x80\0\0\x01\xE0\x08\x06\0\0\0\x35\xD1\xDC\xE4", 33);
}

// The same bytes for a size on every run; a zero byte two places or nearer after another is 1.
inline std::string MrRandomBytes(std::size_t size)
{
    std::mt19937 generator(20261219);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes;
    for (std::size_t at = 0; at < size; ++at) {
        const bool nearZero = (at >= 1 && bytes[at - 1] == '\0') || (at >= 2 && bytes[at - 2] == '\0');
        const char next = char(byte(generator));
        bytes += next == '\0' && nearZero ? '\x01' : next;
    }
    return bytes;
}
