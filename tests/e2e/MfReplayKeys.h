#pragma once
// Recorded keys played into the program through the input stand-in: a file of "frame key key
// ..." lines, each holding exactly those keys from that frame on ("W", "S", "A", "D", "Space",
// "Escape", "Jump", the right mouse button, and "Attack", the left one); "Mouse=dx,dy" moves the
// mouse by that much on the frame of its line; '#' starts a comment line.
#include <map>
#include <set>
#include <string>

class McReplayKeys {
public:
    explicit McReplayKeys(const std::string& path);

    // The frame of the last line.
    unsigned long Last() const { return mLast; }
    // Presses and releases the keys that change at this frame.
    void Play(unsigned long frame);

private:
    std::map<unsigned long, std::set<std::string>> mKeys;
    std::set<std::string> mHeld;
    unsigned long mLast = 0;
};
