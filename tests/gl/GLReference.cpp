/*
 * Wraps square pixels as a test picture and compares it with the PNG of that name among the gl
 * fixtures.
 */
#include "GLReference.h"

#include "tests/support/MfReferenceImage.h"

void CompareWithReference(const std::vector<BYTE>& pixels, unsigned size, const std::string& name)
{
    const McTestPicture picture{size, size, std::vector<std::uint8_t>(pixels.begin(), pixels.end())};
    MrExpectLikeReference(picture, std::string(QUARVINE_FIXTURES) + "/gl/" + name + ".png",
                          name + ".actual.png");
}
