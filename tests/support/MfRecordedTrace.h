#pragma once
// A run's trace against its recording in a text file, one line each;
// QUARVINE_UPDATE_REFERENCES=1 rewrites the recording instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline void MrCheckRecordedTrace(const std::string& file, const std::vector<std::string>& trace,
                                 const std::string& what)
{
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
    EXPECT_EQ(trace, recorded) << what << " went otherwise than recorded in " << file;
}
