#pragma once
// An infinite plane n . p + d = 0; the side the normal points to (n . p + d > 0) is the front.

#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"

class McPlane {
public:
    McVector mNormal{1.0f, 1.0f, 1.0f};
    float mDistance = 0.0f;

    // n = (1, 1, 1), d = 0: not a unit normal; every user overwrites it.
    McPlane() = default;
    // Through three points, the normal towards the side from which they run counter-clockwise;
    // collinear or coincident points give the normal (0, 0, 1).
    McPlane(const McPoint3d& p1, const McPoint3d& p2, const McPoint3d& p3);
    // Stored as given, not normalised.
    McPlane(const McVector& normal, float distance) : mNormal(normal), mDistance(distance) {}

    // The foot of the perpendicular from p; works for normals of any length.
    McPoint3d PointProjection(const McPoint3d& p) const;
    // v mirrored at the plane.
    McVector VectorReflection(const McVector& v) const;
    // Where the ray origin + s * direction (s >= 0) meets the front of the plane. A non-null t
    // is the upper limit of s on input (a hit must be nearer than it, with a tolerance in the
    // new hit's favour) and the hit's s on output, so one ray can be cast against many planes
    // keeping the nearest hit. reflected receives the mirrored direction. Nothing is written
    // when the result is false.
    bool LineIntersect(const McPoint3d& origin, const McVector& direction, McPoint3d& hit, float* t,
                       McVector* reflected) const;
};
