#pragma once
// The scalar and handle types of the Win32 interfaces that the engine calls by name.
// Widths follow the original's 32-bit compiler where they reach data (DWORD, UINT);
// the message parameters are pointer-sized, as they are on 64-bit Windows.

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using ATOM = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HMENU__;
using HMENU = HMENU__*;
using HANDLE = void*;

struct RECT {
    std::int32_t left, top, right, bottom;
};
