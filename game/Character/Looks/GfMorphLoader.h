#pragma once
// A morph table ("<name>_targets.slb"): @0 capacity (unread), @4 the count of target records,
// @8 the offset of the first; each record is 8 bytes, the target model's identifier (its four
// characters name the file "<directory>/Xs/<id>.x") and the signed target number.

#include "base/MfTypes.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfSLKManager.h"

class GcMorphModel;

class GcMorphLoader : public McSLKFile {
public:
    static constexpr MtULong kRecordSize = 8;

    explicit GcMorphLoader(const char* name) : McSLKFile(name) {}

    // kFileOpen when missing; kFileBad when it lists no target or its records lie outside it.
    static McAutoRefPtr<GcMorphLoader> GetSLKFile(const char* path)
    {
        return McSLKManager::GetSLKFile<GcMorphLoader>(path);
    }
    void AfterConstruction();

    MtULong Count() const { return Root().U32(4); }
    McIdentifier TargetID(MtULong i) const { return McIdentifier(Record(i).U32(0)); }
    MtLong TargetIndex(MtULong i) const { return Record(i).S32(4); }

    // Loads every target into model and makes its draw and index buffers. Targets that do not
    // agree (a number outside the table or twice, slot 0 empty, a model without a mesh, or
    // formats, vertex or face counts that differ) are refused with kFileBad, and the model is
    // left without targets. The morph name plays no part.
    void LoadTargets(const _McBaseString& directory, const _McBaseString& name, GcMorphModel& model) const;
    // The table at path and its targets into model, as GetSLKFile and LoadTargets do; false when
    // the table is missing or refused. Nothing escapes: a missing table is usual and goes
    // unreported, a damaged one was reported where it was refused.
    static bool LoadTable(const char* path, const _McBaseString& directory, const _McBaseString& name,
                          GcMorphModel& model);

private:
    McSLKRecord Record(MtULong i) const { return Root().Follow(8).Record(i * kRecordSize); }
};
