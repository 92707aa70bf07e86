/*
 * Carries a failure as two 32-bit codes, an error and a qualifier, thrown together as one
 * McCatchMessage. MrThrow raises the pair; MrGuard catches it around a body, maps foreign
 * exceptions to codes and returns the outcome as a status, so a caller can compare codes instead
 * of catching. Success in such a status is _kNoException, a nonzero code, and not kNoError, which
 * is 0. MrEndianSwap stands apart from this and only reverses bytes.
 */
#pragma once
// The one exception type of the engine and its table of error and qualifier codes.

#include "base/MfTypes.h"

#include <cstddef>
#include <exception>
#include <utility>

// A default-constructed error has code 0 and equals kNoError. The other constructor is explicit,
// so a bare number does not become an error unnoticed, and a McQualifier, being a separate type,
// cannot take its place.
struct McError {
    MtLong mError = 0;
    constexpr McError() = default;
    constexpr explicit McError(MtLong code) : mError(code) {}
    constexpr bool operator==(const McError&) const = default;
};

struct McQualifier {
    MtLong mQualifier = 0;
    constexpr McQualifier() = default;
    constexpr explicit McQualifier(MtLong code) : mQualifier(code) {}
    constexpr bool operator==(const McQualifier&) const = default;
};

// Equality compares both codes; to test for an error whatever its qualifier, compare mError alone,
// as MrGuard does. The type does not derive from std::exception, so a handler for that does not
// catch it.
struct McCatchMessage {
    McError mError;
    McQualifier mQualifier;
    constexpr bool operator==(const McCatchMessage&) const = default;
};

inline constexpr McError kNoError{0};
// Each code is its four letters packed into 32 bits. A new one needs letters not used by another
// error, since comparison sees only the number.
inline constexpr McError kMemFullError{MrFourCCSigned("mful")};
inline constexpr McError kInvlaidParameter{MrFourCCSigned("ivpm")};
inline constexpr McError kFileNotFound{MrFourCCSigned("fnfd")};
inline constexpr McError kFileOpen{MrFourCCSigned("fopn")};
inline constexpr McError kFileClose{MrFourCCSigned("fcls")};
inline constexpr McError kFileFirst{MrFourCCSigned("flfr")};
inline constexpr McError kFileWrite{MrFourCCSigned("flwr")};
inline constexpr McError kFileRead{MrFourCCSigned("flrd")};
inline constexpr McError kFileSeek{MrFourCCSigned("fsek")};
inline constexpr McError kVolumeMountError{MrFourCCSigned("vmnt")};
inline constexpr McError kFileInitError{MrFourCCSigned("fint")};
inline constexpr McError kFileBad{MrFourCCSigned("fbad")};
// The status MrGuard starts from, so a body that throws this code counts as having succeeded.
inline constexpr McError _kNoException{MrFourCCSigned("none")};
inline constexpr McError _kUndefinedError{MrFourCCSigned("undf")};
inline constexpr McError _kStdLibError{MrFourCCSigned("msle")};
inline constexpr McError kOutOfRange{MrFourCCSigned("OOfR")};
inline constexpr McError kLenTooLong{MrFourCCSigned("LToL")};
inline constexpr McError kStackFull{MrFourCCSigned("StFl")};
inline constexpr McError kStackEmpty{MrFourCCSigned("StEm")};
inline constexpr McError kNoTypeInfoRegistered{MrFourCCSigned("NTYP")};
inline constexpr McError kCantConstructPureVirtualClass{MrFourCCSigned("NPVC")};
inline constexpr McError kEnumAbort{MrFourCCSigned("eabr")};
inline constexpr McError kDirectoryFull{MrFourCCSigned("fdfl")};
inline constexpr McError kFileIsByNumber{MrFourCCSigned("fibn")};
inline constexpr McError kFileLast{MrFourCCSigned("flst")};
inline constexpr McError kFileNotByNumber{MrFourCCSigned("fnbn")};
inline constexpr McError kClassNotSupported{MrFourCCSigned("ClNs")};
inline constexpr McError kUnableToCreateWindow{MrFourCCSigned("UCWi")};
inline constexpr McError kColorDepthNotSupported{MrFourCCSigned("CdNs")};
inline constexpr McError kResolutionNotSupported{MrFourCCSigned("RsNs")};
inline constexpr McError kScreenManagerInitError{MrFourCCSigned("SMIE")};
inline constexpr McError kInputManagerError{MrFourCCSigned("IMEr")};
inline constexpr McError kThreadDone{MrFourCCSigned("thdn")};
inline constexpr McError kThreadError{MrFourCCSigned("terr")};
inline constexpr McError kOSIError{MrFourCCSigned("osi!")};
inline constexpr McError kCantFindMove{MrFourCCSigned("MVNF")};

inline constexpr McQualifier kNoQualifier{0};
inline constexpr McQualifier kWinVol_Exists{MrFourCCSigned("exst")};
inline constexpr McQualifier kWinVol_Sharing{MrFourCCSigned("shar")};
inline constexpr McQualifier kThreadWrongStatus{MrFourCCSigned("wsta")};

// Raises a McCatchMessage holding error and qualifier.
[[noreturn]] inline void MrThrow(const McError& error, const McQualifier& qualifier = kNoQualifier)
{
    throw McCatchMessage{error, qualifier};
}

// Reverses the first count bytes at data in place and returns data.
inline void* MrEndianSwap(void* data, MtULong count)
{
    auto* bytes = static_cast<unsigned char*>(data);
    // Swaps from both ends towards the middle: 1 2 3 4 becomes 4 3 2 1 in two swaps. An odd count
    // leaves the middle byte in place, and 0 or 1 changes nothing. The range is turned as one
    // value, so an array needs a call per element.
    for (MtULong i = 0; i < count / 2; ++i)
        std::swap(bytes[i], bytes[count - 1 - i]);
    return data;
}

// The guarded block: runs body, turns whatever leaves it into a McCatchMessage status
// (foreign exceptions become _kStdLibError or _kUndefinedError), and when the status is a
// failure calls onFailure(status), which returns true to raise the status again.
// The body never runs twice. Returns the status.
template <class Body, class Handler> McCatchMessage MrGuard(Body&& body, Handler&& onFailure)
{
    McCatchMessage status{_kNoException, kNoQualifier};
    try {
        body();
    } catch (const McCatchMessage& message) {
        status = message;
    } catch (const std::exception&) {
        // Only the code goes on from here; the exception's own type and what() text are dropped.
        status = {_kStdLibError, kNoQualifier};
    } catch (...) {
        status = {_kUndefinedError, kNoQualifier};
    }
    // The handler runs outside the try block, so an exception of its own reaches the caller
    // unconverted. What is raised again is the status, so a foreign exception continues as a
    // McCatchMessage.
    if (status.mError != _kNoException && onFailure(status))
        throw status;
    return status;
}

// A guarded block whose failures are swallowed.
template <class Body> McCatchMessage MrGuard(Body&& body)
{
    // The handler's false means nothing is raised again, which leaves the returned status as the
    // only sign of a failure.
    return MrGuard(static_cast<Body&&>(body), [](const McCatchMessage&) { return false; });
}
