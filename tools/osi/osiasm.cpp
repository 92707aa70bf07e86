// osiasm: assembles the text form of a script image into an ".osi" file.
#include "tools/osi/MfOSIAssembler.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: osiasm <source.osa> <image.osi>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "osiasm: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    MtOSIAssembly assembly = MrOSIAssemble(text.str());
    if (!assembly.mError.empty()) {
        std::fprintf(stderr, "%s:%s\n", argv[1], assembly.mError.c_str() + 5);
        return 1;
    }
    // Written beside the target and renamed over it, so a failed write leaves nothing half done.
    std::string temporary = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(assembly.mImage.data()),
                  std::streamsize(assembly.mImage.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "osiasm: cannot write %s\n", argv[2]);
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "osiasm: cannot write %s\n", argv[2]);
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
