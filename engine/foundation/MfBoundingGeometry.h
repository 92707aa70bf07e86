#pragma once
// The shared interface of the bounding volumes over a point type (McPoint2d or McPoint3d), so
// that any two volumes of one dimension can be tested against each other.

#include "base/MfTypes.h"

template <class T> class McBoundingGeometry {
public:
    constexpr McBoundingGeometry() = default;
    constexpr McBoundingGeometry(const McBoundingGeometry&) = default;
    McBoundingGeometry& operator=(const McBoundingGeometry&) = default;
    virtual ~McBoundingGeometry() = default;

    virtual void ExtendToPoint(const T& point) = 0;
    virtual void Offset(const T& displacement) = 0;
    // Shrinks by an amount per axis.
    virtual void Inset(const T& amount) = 0;
    virtual bool ContainsPoint(const T& point) const = 0;
    // A point with a radius, the radius given squared.
    virtual bool ContainsPoint(const T& point, float radiusSquared) const = 0;
    // Whether the convex hull of the points meets the volume, by each volume's own test.
    virtual bool IntersectsHull(const T* points, MtULong count) const = 0;
    virtual bool Intersects(const McBoundingGeometry<T>& other) const = 0;
    // Bounding volumes draw nothing.
    virtual void Render() = 0;
};
