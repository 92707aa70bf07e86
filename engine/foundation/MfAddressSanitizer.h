#pragma once
// Whether AddressSanitizer watches this build, and the attribute for code that reads the engine
// heap's own headers, which that build keeps poisoned so that callers' stray accesses are seen.

#if defined(__SANITIZE_ADDRESS__)
#define QUARVINE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARVINE_ASAN 1
#endif
#endif

#ifdef QUARVINE_ASAN
#define QUARVINE_UNWATCHED __attribute__((no_sanitize("address")))
#else
#define QUARVINE_UNWATCHED
#endif
