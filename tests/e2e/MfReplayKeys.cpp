/*
 * Reads a recording once into a map from frame to the set of keys held, then plays it as the
 * differences between one set and the next. Frames without a line change nothing, so Play has to
 * be called for each recorded frame, in rising order.
 */
#include "tests/e2e/MfReplayKeys.h"

#include "platform/input/MfInputEvents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

void Feed(const std::string& key, bool down)
{
    // "Mouse=dx,dy" is a move, not a key: it comes once, on the frame of its line.
    if (key.rfind("Mouse=", 0) == 0) {
        int dx = 0, dy = 0;
        if (std::sscanf(key.c_str(), "Mouse=%d,%d", &dx, &dy) != 2)
            ADD_FAILURE() << "bad mouse move " << key;
        else if (down)
            MrFeedMouseMotion(dx, dy);
        return;
    }
    static const std::map<std::string, int> kScancodes = {{"W", 26}, {"S", 22},     {"A", 4},
                                                          {"D", 7},  {"Space", 44}, {"Escape", 41}};
    if (key == "Jump")
        MrFeedMouseButton(3, down); // the right button, the default jump binding
    else if (key == "Attack")
        MrFeedMouseButton(1, down); // the left button, the default attack binding
    else if (const auto found = kScancodes.find(key); found != kScancodes.end())
        MrFeedKey(found->second, down);
    else
        ADD_FAILURE() << "unknown key " << key;
}

} // namespace

McReplayKeys::McReplayKeys(const std::string& path)
{
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        unsigned long frame = 0;
        fields >> frame;
        // A second line for the same frame adds to its set, and a line with no keys leaves an
        // empty set, which releases everything held.
        std::set<std::string>& held = mKeys[frame];
        for (std::string key; fields >> key;)
            held.insert(key);
        mLast = frame;
    }
}

void McReplayKeys::Play(unsigned long frame)
{
    const auto change = mKeys.find(frame);
    if (change == mKeys.end())
        return;
    for (const std::string& key : mHeld)
        if (!change->second.count(key))
            Feed(key, false);
    // With W held, a line with only S releases W and then presses S. A mouse move is fed even if
    // the previous line had the same one, because each is a separate movement.
    for (const std::string& key : change->second)
        if (!mHeld.count(key) || key.rfind("Mouse=", 0) == 0)
            Feed(key, true);
    mHeld = change->second;
}
