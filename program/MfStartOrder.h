#pragma once
// The order in which the subsystems start (and, reversed, stop): held in one table rather
// than left to the order the linker gives the source files' static initialisers.

#include "foundation/MfInitFunc.h"

#include <span>

std::span<const MtInitFunction> MrStartOrder();
