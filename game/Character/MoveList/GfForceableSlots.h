#pragma once
// The move list's forceable slots: a character's move list files some of its moves under these
// numbers, and game code forces a move by slot or asks whether the current move is in a run of
// slots. A slot means the same kind of move for every character; which move fills it is data.

#include "base/MfTypes.h"

inline constexpr MtULong kIdleSlot = 0;              // idle; the script's Idle group starts here
inline constexpr MtULong kFallSlot = 1;              // falling, slots 1 to 4; the Fall group
inline constexpr MtULong kFallStartSlot = 2;         // a fall starts: off a ledge, knocked off, a hang ends
inline constexpr MtULong kStallSlot = 3;             // stalling (a fall slot); drawn in by a boss
inline constexpr MtULong kJumpDownSlot = 5;          // the JumpDown group
inline constexpr MtULong kReactSlot = 6;             // hit reactions, 6 + reaction; 6 to 9 count as reacting
inline constexpr MtULong kThrownSlot = 8;            // thrown out; a fall starting during it forces nothing
inline constexpr MtULong kLandSlot = 9;              // the landing at the end of a fall; the Land group
inline constexpr MtULong kForwardLandSlot = 10;      // the landing under constant forward movement
inline constexpr MtULong kPushSlot = 11;             // pushing; the Push group
inline constexpr MtULong kRunSlot = 12;              // running, slots 12 to 15; the Run group
inline constexpr MtULong kWalkSlot = 16;             // the Walk group; its pace times an AI path
inline constexpr MtULong kStunSlot = 20;             // stunned; also the hero struck by a boulder
inline constexpr MtULong kRideSlot = 21;             // the Ride group
inline constexpr MtULong kDyingSlot = 22;            // dying
inline constexpr MtULong kDeadSlot = 23;             // dead, once dying is over
inline constexpr MtULong kProjectileAttackSlot = 31; // the two projectile attacks, 31 and 32
inline constexpr MtULong kLiftSlot = 33;             // lifting; meanwhile only camera mode 9 forces moves
inline constexpr MtULong kSwimSlot = 34;             // the swim; swimming is slots 34 to 45 and 57
inline constexpr MtULong kSurfacingSlot = 35;        // surfacing
inline constexpr MtULong kSwimAtSurfaceSlot = 36;    // swimming at the surface
inline constexpr MtULong kDiveSlot = 37;             // diving
inline constexpr MtULong kSwimStrokeSlot = 38;       // a swim stroke; its end gives a push
inline constexpr MtULong kSurfaceKeepSlot = 40;      // 40 and 41: like 36, they keep 36 from being forced
inline constexpr MtULong kSurfaceKeep2Slot = 41;
inline constexpr MtULong kDolphinDiveSlot = 45;   // the dolphin dive, a leap out of the water
inline constexpr MtULong kGrabSlot = 46;          // grabbing a ledge; hanging is slots 46 and 47
inline constexpr MtULong kHangingSlot = 47;       // hanging from a ledge
inline constexpr MtULong kPullUpSlot = 48;        // pulling up onto a ledge
inline constexpr MtULong kVineSlot = 51;          // holding a vine
inline constexpr MtULong kSurfStraightSlot = 52;  // surfing straight; surfing is slots 52 to 54
inline constexpr MtULong kSurfTurnSlot = 53;      // surfing, turning one way
inline constexpr MtULong kSurfOtherTurnSlot = 54; // surfing, turning the other way
inline constexpr MtULong kSurfAirborneSlot = 55;  // surfing in the air; landing from it forces 10
inline constexpr MtULong kLongIdleSlot = 56;      // after 30 s idle, half the time
inline constexpr MtULong kOtherSwimSlot = 57;     // the swimming move outside the run 34 to 45
inline constexpr MtULong kLongIdleOtherSlot = 58; // after 30 s idle, the other half
inline constexpr MtULong kHighStrikeSlot = 59;    // a special attack on a tall creature
inline constexpr MtULong kLowStrikeSlot = 60;     // a special attack on a low creature
inline constexpr MtULong kFrozenStrikeSlot = 61;  // a special attack on a frozen creature
