/*
 * Builds an upright quad from four corners and a facing, and tests points against it. The
 * constructor sorts the corners into perimeter order, and both the angle sum in PointInTrigger and
 * the centre taken in SetTweakable depend on that order. The tweak position is registered by
 * address, so the destructor withdraws it.
 */
#include "Object/PhysicsGroup/GfTriggerPlane.h"

#include "Area/GfTweak.h"

#include <cmath>

namespace {

constexpr float kMinLength = 0.00001f;
constexpr float kFullTurn = 6.2831855f;

// v scaled to length 1, or (0, 0, 1) when it is too short to have a direction.
McPoint3d Unit(const McPoint3d& v)
{
    const float length = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    if (length <= kMinLength)
        return McPoint3d(0.0f, 0.0f, 1.0f);
    return McPoint3d(v.mX / length, v.mY / length, v.mZ / length);
}

float Dot(const McPoint3d& a, const McPoint3d& b)
{
    return a.mX * b.mX + a.mY * b.mY + a.mZ * b.mZ;
}

} // namespace

GcTriggerPlane::GcTriggerPlane(const McPoint3d& c0, const McPoint3d& c1, const McPoint3d& c2,
                               const McPoint3d& c3, const McVector& facing)
{
    const McPoint3d *p, *q, *r, *s;
    // Equal heights make c0 and c1 one horizontal edge; otherwise they are a vertical edge, and
    // c2's height decides which of c2 and c3 joins the top pair.
    if (c0.mY == c1.mY) {
        const bool firstOnTop = c0.mY > c2.mY;
        p = firstOnTop ? &c0 : &c2;
        q = firstOnTop ? &c1 : &c3;
        r = firstOnTop ? &c2 : &c0;
        s = firstOnTop ? &c3 : &c1;
    } else {
        const McPoint3d& top = c0.mY > c1.mY ? c0 : c1;
        p = &top;
        r = c0.mY > c1.mY ? &c1 : &c0;
        q = top.mY > c2.mY ? &c3 : &c2;
        s = top.mY > c2.mY ? &c2 : &c3;
    }
    mTopY = p->mY;
    mBottomY = r->mY;
    // The top pair runs toward greater x and the bottom pair back: (0,2), (4,2), (4,0), (0,0) in x
    // and y.
    const bool pFirst = p->mX < q->mX || (p->mX == q->mX && p->mZ > q->mZ);
    mCorners[0] = pFirst ? *p : *q;
    mCorners[1] = pFirst ? *q : *p;
    const bool rFirst = r->mX > s->mX || (r->mX == s->mX && r->mZ < s->mZ);
    mCorners[2] = rFirst ? *r : *s;
    mCorners[3] = rFirst ? *s : *r;
    const McPoint3d n = Unit(McPoint3d(facing.mX, facing.mY, facing.mZ));
    mNormal = McVector(n.mX, n.mY, n.mZ);
    // With this sign, Dot(n, x) + mDistance is 0 for a point x on the plane.
    mDistance = -Dot(n, c0);
}

GcTriggerPlane::~GcTriggerPlane()
{
    GcTweak::Unregister(&mTweakPosition.mX);
    GcTweak::Unregister(&mTweakPosition.mY);
    GcTweak::Unregister(&mTweakPosition.mZ);
}

bool GcTriggerPlane::PointInTrigger(const McPoint3d& p) const
{
    McPoint3d u[4];
    for (int i = 0; i < 4; ++i)
        u[i] = Unit(mCorners[i] - p);
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i)
        sum += std::acos(Dot(u[i], u[(i + 1) % 4]));
    // From the centre of a square each side spans a quarter turn, four of which make kFullTurn;
    // outside or off the plane the sum falls short.
    return std::fabs(sum - kFullTurn) <= 0.0001f;
}

void GcTriggerPlane::SetTweakable(const _McBaseString& name)
{
    float* axes[] = {&mTweakPosition.mX, &mTweakPosition.mY, &mTweakPosition.mZ};
    for (int i = 0; i < 3; ++i) {
        McFixedStringTemplate<32> tweak;
        tweak.Format("%s %c", name.c_str(), "XYZ"[i]);
        GcTweak::RegisterFloat(tweak, axes[i], false);
    }
    // Corners 0 and 2 are diagonal, so their midpoint is the centre: (0,2,0) and (4,0,0) give
    // (2,1,0).
    mTweakPosition = mCorners[0] + (mCorners[2] - mCorners[0]) * 0.5f;
}
