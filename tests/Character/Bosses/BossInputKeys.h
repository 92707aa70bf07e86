#pragma once
// A boss fight's recorded keys (BossKeys.h) played through the input stand-in. The keys go in as the devices'
// events and come back as the game reads them, from the system keyboard's and mouse's states: "W", "A", "S",
// "D", "E", "Space", "1" to "5", "Attack" (the left button) and "Jump" (the right button).

#include "platform/input/MfDirectInput8.h"
#include "platform/input/MfInputEvents.h"
#include "tests/Character/Bosses/BossKeys.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

class McBossInputKeys {
public:
    // The keys of tests/fixtures/bosses/<name>_keys.txt.
    explicit McBossInputKeys(const std::string& name) : mKeys(MrReadBossKeys(name))
    {
        for (const auto& [frame, held] : mKeys)
            for (const std::string& key : held)
                EXPECT_TRUE(Key(key) || key == "Attack" || key == "Jump")
                    << "unknown key " << key << " at " << frame;
        MrFeedFocus(true);
        void* object = nullptr;
        if (DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr) != DI_OK)
            return;
        mInput = static_cast<IDirectInput8A*>(object);
        mKeyboard = Open(GUID_SysKeyboard, c_dfDIKeyboard);
        mMouse = Open(GUID_SysMouse, c_dfDIMouse);
    }
    ~McBossInputKeys()
    {
        Feed({}); // nothing stays held for the next test
        for (IUnknown* device : {static_cast<IUnknown*>(mKeyboard), static_cast<IUnknown*>(mMouse),
                                 static_cast<IUnknown*>(mInput)})
            if (device)
                device->Release();
    }
    McBossInputKeys(const McBossInputKeys&) = delete;
    McBossInputKeys& operator=(const McBossInputKeys&) = delete;

    bool Empty() const { return mKeys.empty() || !mKeyboard || !mMouse; }
    // The frame of the last line.
    int Last() const { return mKeys.empty() ? 0 : mKeys.rbegin()->first; }

    // The frame's changes go in; what the devices say comes back.
    void Frame(int frame)
    {
        if (const auto change = mKeys.find(frame); change != mKeys.end())
            Feed(change->second);
        mWasDown = mDown;
        mDown.clear();
        std::array<BYTE, 256> keys{};
        if (mKeyboard && mKeyboard->GetDeviceState(256, keys.data()) == DI_OK)
            for (const auto& [name, codes] : Keys())
                if (keys[size_t(codes.second)] & 0x80)
                    mDown.insert(name);
        DIMOUSESTATE mouse{};
        if (mMouse && mMouse->GetDeviceState(sizeof mouse, &mouse) == DI_OK) {
            if (mouse.rgbButtons[0] & 0x80)
                mDown.insert("Attack");
            if (mouse.rgbButtons[1] & 0x80)
                mDown.insert("Jump");
        }
    }
    bool Held(const std::string& key) const { return mDown.count(key) != 0; }
    // Down now, up the frame before.
    bool Pressed(const std::string& key) const { return Held(key) && !mWasDown.count(key); }

private:
    // Name -> (SDL scancode, DirectInput key code).
    static const std::map<std::string, std::pair<int, int>>& Keys()
    {
        static const std::map<std::string, std::pair<int, int>> keys = {
            {"W", {26, 0x11}}, {"A", {4, 0x1E}},      {"S", {22, 0x1F}}, {"D", {7, 0x20}},
            {"E", {8, 0x12}},  {"Space", {44, 0x39}}, {"1", {30, 0x02}}, {"2", {31, 0x03}},
            {"3", {32, 0x04}}, {"4", {33, 0x05}},     {"5", {34, 0x06}}};
        return keys;
    }
    static const std::pair<int, int>* Key(const std::string& name)
    {
        const auto found = Keys().find(name);
        return found == Keys().end() ? nullptr : &found->second;
    }
    static void Press(const std::string& key, bool down)
    {
        if (key == "Attack")
            MrFeedMouseButton(1, down);
        else if (key == "Jump")
            MrFeedMouseButton(3, down);
        else if (const auto* codes = Key(key))
            MrFeedKey(codes->first, down);
    }
    void Feed(const std::set<std::string>& now)
    {
        for (const std::string& key : mFed)
            if (!now.count(key))
                Press(key, false);
        for (const std::string& key : now)
            if (!mFed.count(key))
                Press(key, true);
        mFed = now;
    }
    IDirectInputDevice8A* Open(REFGUID guid, const DIDATAFORMAT& format) const
    {
        IDirectInputDevice8A* device = nullptr;
        if (mInput->CreateDevice(guid, &device, nullptr) != DI_OK)
            return nullptr;
        if (device->SetDataFormat(&format) != DI_OK ||
            device->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND) != DI_OK ||
            device->Acquire() != DI_OK) {
            device->Release();
            return nullptr;
        }
        return device;
    }

    MtBossKeys mKeys;
    std::set<std::string> mFed, mDown, mWasDown;
    IDirectInput8A* mInput = nullptr;
    IDirectInputDevice8A* mKeyboard = nullptr;
    IDirectInputDevice8A* mMouse = nullptr;
};
