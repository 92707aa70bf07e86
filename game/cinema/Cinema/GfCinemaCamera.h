#pragma once
// A cut-scene's camera track: its view angle, up to three cut-scene times at which a mask spin
// plays, and timed keys at which the game camera jumps to a new eye and target. The image: the
// view angle, three spin times, then a vector of 28-byte keys (time, eye, target).

#include "Area/Loading/GfAreaTable.h"
#include "foundation/MfPoint3d.h"

class GcCinemaCamera : public GcAreaTable<GcCinemaCamera> {
public:
    static constexpr MtULong kHeadSize = 24;
    static constexpr MtULong kRowSize = 28;
    // A spin time at or below this is no spin.
    static constexpr float kNoSpin = 0.005f;

    explicit GcCinemaCamera(const char* name) : GcAreaTable(name) {}

    // A fresh image of the table; kFileBad for one shorter than its head or whose keys leave it.
    static McAutoRefPtr<GcCinemaCamera> GetSLKFile(const char* fileName);

    // Starts the first due mask spin (a spin time past t, which is then used up), then places the
    // game camera at the key the time takes, when it takes one.
    void PositionCamera(double t);
    // The time of the last key as stored; 0 without keys.
    float GetDuration() const;
    float GetViewAngle() const { return Root().Float(0); }

    // The index of the key taken at t, or -1: a key at exactly t, else the key before the first
    // later key that is not the first one.
    MtLong ChooseKey(double t) const;
    // The target sent for a key: at least 1.0 from the eye, (0, 0, 1) beyond it when they meet.
    static McPoint3d TargetFor(const McPoint3d& eye, const McPoint3d& target);

    McSLKVector<McSLKRecord> GetKeys() const { return VectorRows(16); }
};
