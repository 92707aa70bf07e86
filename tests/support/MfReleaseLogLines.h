#pragma once
// The lines of the release log in the working folder ("ReleaseInform.log") that hold text: for
// tests that check a refusal is named, and named once.

#include <cstddef>
#include <fstream>
#include <string>

inline std::size_t MrReleaseLogLines(const std::string& text)
{
    std::ifstream log("ReleaseInform.log", std::ios::binary);
    std::size_t lines = 0;
    for (std::string line; std::getline(log, line);)
        lines += line.find(text) != std::string::npos;
    return lines;
}
