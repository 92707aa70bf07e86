#pragma once
// A boss fight's trace against its recording in tests/fixtures/bosses/<name>.txt;
// QUARVINE_UPDATE_REFERENCES=1 rewrites the recording instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline void MrCheckBossTrace(const std::string& name, const std::vector<std::string>& trace)
{
    const std::string file = std::string(QUARVINE_FIXTURES) + "/bosses/" + name + ".txt";
    if (const char* update = std::getenv("QUARVINE_UPDATE_REFERENCES"); update && *update == '1') {
        std::ofstream out(file, std::ios::binary);
        for (const std::string& line : trace)
            out << line << "\n";
        return;
    }
    std::ifstream in(file);
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);)
        recorded.push_back(line);
    EXPECT_EQ(trace, recorded) << "the fight went otherwise than recorded in " << file;
}
