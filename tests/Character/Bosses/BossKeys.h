#pragma once
// A boss fight's recorded keys, tests/fixtures/bosses/<name>_keys.txt: "frame key key ..." lines,
// each holding exactly those keys from that frame on; '#' starts a comment line.

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

using MtBossKeys = std::map<int, std::set<std::string>>;

inline MtBossKeys MrReadBossKeys(const std::string& name)
{
    MtBossKeys keys;
    std::ifstream in(std::string(QUARVINE_FIXTURES) + "/bosses/" + name + "_keys.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        int frame = 0;
        words >> frame;
        std::set<std::string>& held = keys[frame];
        for (std::string key; words >> key;)
            held.insert(key);
    }
    return keys;
}

// The keys held at a frame, given those held before it.
inline std::set<std::string> MrBossKeysAt(const MtBossKeys& keys, int frame,
                                          const std::set<std::string>& held)
{
    const auto at = keys.find(frame);
    return at == keys.end() ? held : at->second;
}

// A key that went down at this frame.
inline bool MrBossKeyPressed(const std::set<std::string>& now, const std::set<std::string>& held,
                             const std::string& key)
{
    return now.count(key) && !held.count(key);
}
