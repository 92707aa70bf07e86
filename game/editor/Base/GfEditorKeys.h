/*
 * Ties each editor key to its hardware code and to the characters it types, in one constant table.
 * Binding walks kEditKeys to make an action and a trigger per row; when a key fires, the action's
 * identifier is either compared with the named constants or looked up with GrFindEditKey to get
 * its character. A new key therefore needs a constant, a row and a larger array size, and a key
 * that does more than type also needs a branch in GcGameEditor::KeyPressed.
 */
#pragma once
// The 48 keys the editors take typed text from, in the order they are bound: each key's
// identifier ('GeK' and one character; the same for its action and its trigger), the Windows
// virtual-key code of its keyboard element, when its action fires, and the character a press
// types with Shift up and held (0: none).

#include "foundation/MfIdentifier.h"
#include "input/MfAction.h"

#include <array>

// The letter keys use the lower-case letter as the fourth character. The upper-case ones are left
// to the control keys below, so case must be kept when identifiers are written or compared.
inline constexpr McIdentifier kEditKeyA{MrFourCC("GeKa")};
inline constexpr McIdentifier kEditKeyB{MrFourCC("GeKb")};
inline constexpr McIdentifier kEditKeyC{MrFourCC("GeKc")};
inline constexpr McIdentifier kEditKeyD{MrFourCC("GeKd")};
inline constexpr McIdentifier kEditKeyE{MrFourCC("GeKe")};
inline constexpr McIdentifier kEditKeyF{MrFourCC("GeKf")};
inline constexpr McIdentifier kEditKeyG{MrFourCC("GeKg")};
inline constexpr McIdentifier kEditKeyH{MrFourCC("GeKh")};
inline constexpr McIdentifier kEditKeyI{MrFourCC("GeKi")};
inline constexpr McIdentifier kEditKeyJ{MrFourCC("GeKj")};
inline constexpr McIdentifier kEditKeyK{MrFourCC("GeKk")};
inline constexpr McIdentifier kEditKeyL{MrFourCC("GeKl")};
inline constexpr McIdentifier kEditKeyM{MrFourCC("GeKm")};
inline constexpr McIdentifier kEditKeyN{MrFourCC("GeKn")};
inline constexpr McIdentifier kEditKeyO{MrFourCC("GeKo")};
inline constexpr McIdentifier kEditKeyP{MrFourCC("GeKp")};
inline constexpr McIdentifier kEditKeyQ{MrFourCC("GeKq")};
inline constexpr McIdentifier kEditKeyR{MrFourCC("GeKr")};
inline constexpr McIdentifier kEditKeyS{MrFourCC("GeKs")};
inline constexpr McIdentifier kEditKeyT{MrFourCC("GeKt")};
inline constexpr McIdentifier kEditKeyU{MrFourCC("GeKu")};
inline constexpr McIdentifier kEditKeyV{MrFourCC("GeKv")};
inline constexpr McIdentifier kEditKeyW{MrFourCC("GeKw")};
inline constexpr McIdentifier kEditKeyX{MrFourCC("GeKx")};
inline constexpr McIdentifier kEditKeyY{MrFourCC("GeKy")};
inline constexpr McIdentifier kEditKeyZ{MrFourCC("GeKz")};
inline constexpr McIdentifier kEditKey0{MrFourCC("GeK0")};
inline constexpr McIdentifier kEditKey1{MrFourCC("GeK1")};
inline constexpr McIdentifier kEditKey2{MrFourCC("GeK2")};
inline constexpr McIdentifier kEditKey3{MrFourCC("GeK3")};
inline constexpr McIdentifier kEditKey4{MrFourCC("GeK4")};
inline constexpr McIdentifier kEditKey5{MrFourCC("GeK5")};
inline constexpr McIdentifier kEditKey6{MrFourCC("GeK6")};
inline constexpr McIdentifier kEditKey7{MrFourCC("GeK7")};
inline constexpr McIdentifier kEditKey8{MrFourCC("GeK8")};
inline constexpr McIdentifier kEditKey9{MrFourCC("GeK9")};
// Differs from the F key, 'GeKf', only in the case of its last character. KeyPressed handles this
// key itself, setting mShiftDown on the press and clearing it on the release.
inline constexpr McIdentifier kEditKeyShift{MrFourCC("GeKF")};
// Unlike the other named control keys this one has no branch in KeyPressed; it types its character
// through the table as a letter does.
inline constexpr McIdentifier kEditKeySpace{MrFourCC("GeKS")};
// Erases the last character once the cursor mark is off; on an empty text it does nothing but let
// the mark return.
inline constexpr McIdentifier kEditKeyBackspace{MrFourCC("GeKB")};
// Acts exactly as Down does: one line on, or no step when the last line is already reached.
inline constexpr McIdentifier kEditKeyEnter{MrFourCC("GeKR")};
inline constexpr McIdentifier kEditKeyUp{MrFourCC("GeKU")};
inline constexpr McIdentifier kEditKeyDown{MrFourCC("GeKD")};
inline constexpr McIdentifier kEditKeyComma{MrFourCC("GeK,")};
inline constexpr McIdentifier kEditKeyPeriod{MrFourCC("GeK.")};
inline constexpr McIdentifier kEditKeySlash{MrFourCC("GeK/")};
inline constexpr McIdentifier kEditKeyQuote{MrFourCC("GeK'")};
inline constexpr McIdentifier kEditKeySemicolon{MrFourCC("GeK;")};
// Types the same character as the cursor mark. KeyPressed takes off just one trailing mark before
// it acts, so after "a-" this key gives "a--", and the next key removes only the mark and keeps
// the typed character.
inline constexpr McIdentifier kEditKeyMinus{MrFourCC("GeK-")};

// One row of kEditKeys. The rows are filled by position, so the order of these fields must stay in
// step with the table.
struct MtEditKey {
    McIdentifier id;
    // Passed to the keyboard driver's GetElement to find the element the trigger watches. For
    // letters and digits it equals the ASCII code of the upper-case letter or the digit: 0x41 for
    // A, 0x30 for 0.
    MtUInt8 virtualKey;
    // A mask of action states. Shift needs kEnd beside kStart, since without the release
    // mShiftDown would stay set after the first press.
    MtUInt8 fireMask;
    // Zero makes KeyPressed skip Type, so the text gains no character.
    char plain;
    // Chosen over plain while mShiftDown is set: with Shift held the 2 key types '@'.
    char shifted;
};

// Shift alone also fires on release. The quote key types the grave accent without Shift; the
// slash key types '/' and Shift with the minus key '_', as on the keys' legends.
inline constexpr std::array<MtEditKey, 48> kEditKeys{{
    {kEditKeyA, 0x41, kStart, 'a', 'A'},
    {kEditKeyB, 0x42, kStart, 'b', 'B'},
    {kEditKeyC, 0x43, kStart, 'c', 'C'},
    {kEditKeyD, 0x44, kStart, 'd', 'D'},
    {kEditKeyE, 0x45, kStart, 'e', 'E'},
    {kEditKeyF, 0x46, kStart, 'f', 'F'},
    {kEditKeyG, 0x47, kStart, 'g', 'G'},
    {kEditKeyH, 0x48, kStart, 'h', 'H'},
    {kEditKeyI, 0x49, kStart, 'i', 'I'},
    {kEditKeyJ, 0x4A, kStart, 'j', 'J'},
    {kEditKeyK, 0x4B, kStart, 'k', 'K'},
    {kEditKeyL, 0x4C, kStart, 'l', 'L'},
    {kEditKeyM, 0x4D, kStart, 'm', 'M'},
    {kEditKeyN, 0x4E, kStart, 'n', 'N'},
    {kEditKeyO, 0x4F, kStart, 'o', 'O'},
    {kEditKeyP, 0x50, kStart, 'p', 'P'},
    {kEditKeyQ, 0x51, kStart, 'q', 'Q'},
    {kEditKeyR, 0x52, kStart, 'r', 'R'},
    {kEditKeyS, 0x53, kStart, 's', 'S'},
    {kEditKeyT, 0x54, kStart, 't', 'T'},
    {kEditKeyU, 0x55, kStart, 'u', 'U'},
    {kEditKeyV, 0x56, kStart, 'v', 'V'},
    {kEditKeyW, 0x57, kStart, 'w', 'W'},
    {kEditKeyX, 0x58, kStart, 'x', 'X'},
    {kEditKeyY, 0x59, kStart, 'y', 'Y'},
    {kEditKeyZ, 0x5A, kStart, 'z', 'Z'},
    {kEditKey0, 0x30, kStart, '0', ')'},
    {kEditKey1, 0x31, kStart, '1', '!'},
    {kEditKey2, 0x32, kStart, '2', '@'},
    {kEditKey3, 0x33, kStart, '3', '#'},
    {kEditKey4, 0x34, kStart, '4', '$'},
    {kEditKey5, 0x35, kStart, '5', '%'},
    {kEditKey6, 0x36, kStart, '6', '^'},
    {kEditKey7, 0x37, kStart, '7', '&'},
    {kEditKey8, 0x38, kStart, '8', '*'},
    {kEditKey9, 0x39, kStart, '9', '('},
    {kEditKeyShift, 0x10, kStart | kEnd, 0, 0},
    {kEditKeySpace, 0x20, kStart, ' ', ' '},
    {kEditKeyBackspace, 0x08, kStart, 0, 0},
    {kEditKeyEnter, 0x0D, kStart, 0, 0},
    {kEditKeyUp, 0x26, kStart, 0, 0},
    {kEditKeyDown, 0x28, kStart, 0, 0},
    {kEditKeyComma, 0xBC, kStart, ',', '<'},
    {kEditKeyPeriod, 0xBE, kStart, '.', '>'},
    {kEditKeySlash, 0xBF, kStart, '/', '?'},
    {kEditKeyQuote, 0xDE, kStart, '`', '"'},
    {kEditKeySemicolon, 0xBA, kStart, ';', ':'},
    {kEditKeyMinus, 0xBD, kStart, '-', '_'},
}};

// The row of the key, or null for an identifier that is not an editor key.
const MtEditKey* GrFindEditKey(McIdentifier id);
