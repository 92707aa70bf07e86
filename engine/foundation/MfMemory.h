#pragma once
// The engine's heap: one arena of 200,000,000 bytes reserved at first use (pages cost nothing
// until touched), served by the block layer under one process-wide recursive lock, with memory
// recovery functions asked to give memory back when an allocation fails. The C library's malloc
// and the global operator new are not routed here; engine classes opt in with MxArenaAllocated.

#include "base/MfTypes.h"
#include "foundation/MfQelMemArena.h"

#include <cstddef>

enum MeMemoryRecoveryPriority : MtLong { kMemoryRecoveryFirst = 0, kMemoryRecoverySecond = 1 };
enum MeMemoryFitType : MtLong { kFirstFit = 0 };
enum MeMemoryFitSubType : MtLong { kNoFitSubType = 0 };

using MtMemoryRecoveryFunc = void (*)(MeMemoryRecoveryPriority);

inline constexpr MtULong kArenaSize = 200000000;

// Reserves the arena if no allocation has done so yet, then shows the memory info.
void MrInitMemoryToAllAvailable();
// Makes [start, start + size) the process arena. Only before the first allocation.
void MrInitMemory(void* start, MtULong size);
// The memory subsystem's init function: stopping drops the recovery registry.
void MrInitMemory(bool stop);

// A payload of at least size bytes, 32-byte aligned, or null once recovery at priority 0 and
// then 1 could not make room. Requests that cannot be represented in 32 bits are refused
// without recovery.
void* MrMalloc(std::size_t size);
void MrFree(void* p);

void MrRegisterRecoveryFunc(MtMemoryRecoveryFunc fn);
bool MrRecoverMemory(MeMemoryRecoveryPriority priority);

// Both return the total of free payloads and headers.
MtULong MrLargestFreeBlock();
MtULong MrTotalOfFreeBlocks();
void MrShowMemoryInfo();
void MrCheckMemoryIntegrity();
void MrPushMemoryFit(MeMemoryFitType type, MeMemoryFitSubType subType);
void MrPopMemoryFit();
// Memory the system can still commit (free RAM plus free swap), capped at 32 bits.
MtULong MrTotalPhysicalMemory();
