// osidis: prints a script image in the text form that osiasm reads.
#include "tools/osi/MfOSIAssembler.h"

#include <cstdio>
#include <fstream>
#include <iterator>

// Loads the whole image into memory before disassembling it; exits with 2 on wrong usage, 1 when
// opening or disassembly fails.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: osidis <image.osi>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "osidis: cannot read %s\n", argv[1]);
        return 1;
    }
    // The extra parentheses keep this from parsing as a function declaration.
    std::vector<MtUInt8> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text = MrOSIDisassemble(image);
    // Failure arrives in the text itself, at its very start; the 7 below skips "error: " with its
    // blank.
    if (text.rfind("error:", 0) == 0) {
        std::fprintf(stderr, "osidis: %s: %s\n", argv[1], text.c_str() + 7);
        return 1;
    }
    std::fputs(text.c_str(), stdout);
    return 0;
}
