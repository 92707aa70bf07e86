#pragma once
// The element identifiers of joysticks and other controllers. Scripts receive them, so the
// numbers never change. Keyboard elements are named by virtual-key codes instead.

#include "foundation/MfTypes.h"

inline constexpr MtULong kButtonStart = 1;
inline constexpr MtULong kButtonSelect = 2;
// kButton1 to kButton26: 3 to 28.
constexpr MtULong MrButton(MtULong number)
{
    return 2 + number;
}
inline constexpr MtULong kButton1 = MrButton(1);
inline constexpr MtULong kButton2 = MrButton(2);
inline constexpr MtULong kButton3 = MrButton(3);
inline constexpr MtULong kButton4 = MrButton(4);
inline constexpr MtULong kButton7 = MrButton(7);
inline constexpr MtULong kButton8 = MrButton(8);
inline constexpr MtULong kButton9 = MrButton(9);
inline constexpr MtULong kButton10 = MrButton(10);
inline constexpr MtULong kButton15 = MrButton(15);
inline constexpr MtULong kButton16 = MrButton(16);
inline constexpr MtULong kButton17 = MrButton(17);
inline constexpr MtULong kButton18 = MrButton(18);
inline constexpr MtULong kButton19 = MrButton(19);
inline constexpr MtULong kButton20 = MrButton(20);
inline constexpr MtULong kButton21 = MrButton(21);
inline constexpr MtULong kButton26 = MrButton(26);
inline constexpr MtULong kOneAxisCntrl1 = 29;
inline constexpr MtULong kTwoAxisCntrl1 = 33;
inline constexpr MtULong kTwoAxisCntrl2 = 34;
inline constexpr MtULong kThreeAxisCntrl1 = 37;
