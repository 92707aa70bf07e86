// Emitter settings, second emitters held in a data word, emission and level of detail.
#include "Area/GfGame.h"
#include "Area/GfGraphicsOptions.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFuncArgs.h"

#include <cmath>

namespace {

bool SetTextureGroup(GcEmitter* e, double, double, MtULong, const GtEmitterArg* a)
{
    e->mTextureID = a[0].mValue;
    return true;
}

bool SetParticlesRelative(GcEmitter* e, double, double, MtULong, const GtEmitterArg*)
{
    e->mFlags |= GcEmitter::kEmitterRelative;
    return true;
}

bool ClearAllParticles(GcEmitter* e, double, double, MtULong, const GtEmitterArg*)
{
    e->ClearParticles();
    return true;
}

bool CreateChildEmitter(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const MtLong classId = a[1].AsInt();
    if (classId < 0 || MtULong(classId) >= GcEmitter::kMaxPools)
        return true;
    GcEmitter* child = GcEmitter::Create(MtULong(classId));
    *a[0].mpWord = child->GetHandle();
    child->Set(kZeroPoint3d, true, nullptr);
    return true;
}

bool ReleaseChildEmitter(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    if (GcEmitter* child = GcEmitter::FromHandle(*a[0].mpWord))
        GcEmitter::Release(&child, true);
    *a[0].mpWord = 0;
    return true;
}

bool PlaceChildEmitter(GcEmitter* e, double, double, MtULong, const GtEmitterArg* a)
{
    if (GcEmitter* child = GcEmitter::FromHandle(*a[0].mpWord))
        child->SetPosition(e->GetPosition() + GrArgVector(a[1]));
    return true;
}

bool AddParticleToChild(GcEmitter* e, double time, double step, MtULong, const GtEmitterArg* a)
{
    GcEmitter* child = GcEmitter::FromHandle(*a[0].mpWord);
    if (!child)
        return true;
    McPoint3d position = GrArgVector(a[1]);
    if (e->mFlags & GcEmitter::kEmitterRelative)
        position = position + e->GetPosition();
    if (child->mFlags & GcEmitter::kEmitterRelative)
        position = position - child->GetPosition();
    GtParticle* record = GcEmitter::CreateParticle(child->mID);
    if (!record)
        return true;
    MtULong* particle = child->ParticleAdd(record, time, step);
    GrSetArgVector({particle, 0}, position);
    return true;
}

bool HasRoom(GcEmitter* e)
{
    return e->GetNumParticles() < e->GetMaxParticles();
}

// Whether the emitter has room for a particle and its class a free record.
bool CanEmit(GcEmitter* e)
{
    return HasRoom(e) && GcEmitter::CanCreateParticle(e->mID);
}

// The fraction of the step at which a particle is born, written before it exists.
void SetBirthFraction(const GtEmitterArg& fraction, double step, float accumulator)
{
    if (fraction.IsPlace())
        GrSetArgFloat(fraction, step != 0.0 ? float((step - accumulator) / step) : 0.0f);
}

// The fraction of a count's particle; with room but no free record every skipped particle
// writes its own, so the last one is what stays.
void SetCountFraction(GcEmitter* e, const GtEmitterArg& fraction, double i, double count)
{
    if (fraction.IsPlace())
        GrSetArgFloat(fraction, float((CanEmit(e) ? i : count - 1.0) / count));
}

void EmitOne(GcEmitter* e, double time, double step)
{
    e->ParticleAdd(GcEmitter::CreateParticle(e->mID), time, step);
}

// A particle that cannot be added is skipped and stays so for the rest of the run, so the runs
// stop there rather than count through intervals or counts the content may make huge.
bool EmitAtInterval(GcEmitter* e, double time, double step, MtULong, const GtEmitterArg* a)
{
    const GtEmitterArg& interval = a[0];
    const GtEmitterArg& accumulator = a[1];
    GrSetArgFloat(accumulator, GrArgFloat(accumulator) + float(step));
    // Without a positive interval nothing is ever due.
    if (!(GrArgFloat(interval) > 0.0f))
        return true;
    while (GrArgFloat(accumulator) >= GrArgFloat(interval)) {
        if (!CanEmit(e)) {
            GrSetArgFloat(accumulator, std::fmod(GrArgFloat(accumulator), GrArgFloat(interval)));
            if (HasRoom(e))
                SetBirthFraction(a[2], step, GrArgFloat(accumulator));
            break;
        }
        GrSetArgFloat(accumulator, GrArgFloat(accumulator) - GrArgFloat(interval));
        SetBirthFraction(a[2], step, GrArgFloat(accumulator));
        EmitOne(e, time, step);
    }
    return true;
}

bool EmitCount(GcEmitter* e, double time, double step, MtULong, const GtEmitterArg* a)
{
    for (MtULong i = 0; i < *a[0].mpWord && HasRoom(e); ++i) {
        SetCountFraction(e, a[1], double(i), double(*a[0].mpWord));
        if (!CanEmit(e))
            break;
        EmitOne(e, time, step);
    }
    return true;
}

bool EmitRandomCount(GcEmitter* e, double time, double step, MtULong, const GtEmitterArg* a)
{
    const MtLong low = GrArgInt(a[0]);
    const MtLong span = MtLong(MtULong(GrArgInt(a[1])) - MtULong(low) + 1);
    // A high end one below the low end has no draw.
    if (span == 0)
        return true;
    const MtLong n = MtLong(MtULong(low) + MtULong(GrEmitterPick(span)));
    for (MtLong i = 0; i < n && HasRoom(e); ++i) {
        SetCountFraction(e, a[2], double(i), double(n));
        if (!CanEmit(e))
            break;
        EmitOne(e, time, step);
    }
    return true;
}

bool SetDistanceLOD(GcEmitter* e, double, double, MtULong, const GtEmitterArg* a)
{
    if (!GcGame::sCamera)
        return true;
    const float nearDistance = a[0].AsFloat();
    const float farDistance = a[1].AsFloat();
    const McPoint3d d = GcGame::sCamera->mCameraPosition - e->GetPosition();
    const float distance = std::sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ);
    float t = farDistance != nearDistance ? (distance - nearDistance) / (farDistance - nearDistance)
              : distance < nearDistance   ? 0.0f
                                          : 1.0f;
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    e->mLOD = float(GcGraphicsOptions::GetParticleDetail() * 0.01 * (1.0f - t));
    return true;
}

} // namespace

void GrAddEmitterSettingFuncs(GtEmitterFuncEntry* table)
{
    GrAddEmitterFunc(table, 0, {SetTextureGroup, "k"});
    GrAddEmitterFunc(table, 1, {SetParticlesRelative, ""});
    GrAddEmitterFunc(table, 2, {ClearAllParticles, ""});
    GrAddEmitterFunc(table, 10, {CreateChildEmitter, "wk"});
    GrAddEmitterFunc(table, 11, {ReleaseChildEmitter, "w"});
    GrAddEmitterFunc(table, 12, {PlaceChildEmitter, "wv"});
    GrAddEmitterFunc(table, 13, {AddParticleToChild, "wv"});
    GrAddEmitterFunc(table, 20, {EmitAtInterval, "wwo"});
    GrAddEmitterFunc(table, 21, {EmitCount, "wo"});
    GrAddEmitterFunc(table, 22, {EmitRandomCount, "wwo"});
    GrAddEmitterFunc(table, 23, {SetDistanceLOD, "kk"});
}
