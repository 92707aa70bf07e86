/*
 * Drives the game camera from a keyed table by jumping from key to key, with no blending between
 * them. Each call first fires at most one due mask spin, then picks a key for the time and sends
 * its eye and an adjusted target to the camera. Spent spins are erased in the loaded image itself,
 * so playing them again takes a freshly loaded table.
 */
#include "cinema/Cinema/GfCinemaCamera.h"

#include "Area/GfGame.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"

#include <cmath>

namespace {

McPoint3d Point(const McSLKRecord& record, MtULong at)
{
    return McPoint3d(record.Float(at), record.Float(at + 4), record.Float(at + 8));
}

} // namespace

McAutoRefPtr<GcCinemaCamera> GcCinemaCamera::GetSLKFile(const char* fileName)
{
    McAutoRefPtr<GcCinemaCamera> table = McSLKManager::GetSLKFile<GcCinemaCamera>(fileName);
    // The head has to be known to fit before GetKeys reads the key vector out of it at offset 16.
    if (table->GetDataSize() < kHeadSize)
        MrThrow(kFileBad, kNoQualifier);
    table->CheckRows(table->GetKeys(), kRowSize);
    return table;
}

void GcCinemaCamera::PositionCamera(double t)
{
    const McSLKRecord head = Root();
    for (MtULong at = 4; at <= 12; at += 4) {
        const float spin = head.Float(at);
        if (spin > kNoSpin && double(spin) < t) {
            GcCollisionPhysicsGroup::SpinMask(1.0f);
            // Zero is below kNoSpin, so the spin cannot fire again. Leaving the loop here means a
            // second spin that is also due waits for the next call.
            head.SetU32(at, 0);
            break;
        }
    }
    const MtLong chosen = ChooseKey(t);
    if (chosen < 0 || !GcGame::sCamera)
        return;
    const McSLKRecord key = GetKeys()[MtULong(chosen)];
    const McPoint3d eye = Point(key, 4);
    GcGame::sCamera->SetCameraPosition(eye);
    GcGame::sCamera->SetTargetPosition(TargetFor(eye, Point(key, 16)));
}

// With keys at 1, 2 and 5, time 2 and time 3 both take index 1, and 0.5 takes index 0 because the
// second key is the first later one that counts. Time 6 gives -1, and the camera stays where it
// was. The scan relies on keys in rising time order.
MtLong GcCinemaCamera::ChooseKey(double t) const
{
    const McSLKVector<McSLKRecord> keys = GetKeys();
    for (MtULong i = 0; i < keys.Count(); ++i) {
        const double time = keys[i].Float(0);
        if (time == t)
            return MtLong(i);
        if (time > t && i > 0)
            return MtLong(i - 1);
    }
    return -1;
}

McPoint3d GcCinemaCamera::TargetFor(const McPoint3d& eye, const McPoint3d& target)
{
    const float dx = target.mX - eye.mX, dy = target.mY - eye.mY, dz = target.mZ - eye.mZ;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length >= 1.0f)
        return target;
    if (length > 0.00001f)
        return McPoint3d(eye.mX + dx / length, eye.mY + dy / length, eye.mZ + dz / length);
    return McPoint3d(eye.mX, eye.mY, eye.mZ + 1.0f);
}

float GcCinemaCamera::GetDuration() const
{
    const McSLKVector<McSLKRecord> keys = GetKeys();
    return keys.Count() == 0 ? 0.0f : keys[keys.Count() - 1].Float(0);
}
