// The script class "GcHive": the script reads and changes a hive's creature count, kind, life
// and spawn period.
#include "Character/Bosses/GfHive.h"

#include "script/osi/MfOSIBinding.h"

namespace {

// Only the low eight bits are kept: 256 stores 0 and -1 stores 255.
void SetMaxCreatures(GcHive* hive, MtLong count)
{
    hive->SetMaxCreatures(MtUInt8(count));
}
MtLong GetMaxCreatures(GcHive* hive)
{
    return hive->mMaxCreatures;
}
void SetCreatureType(GcHive* hive, MtULong kind)
{
    hive->mCreatureID = McIdentifier(kind);
}
MtULong GetCreatureType(GcHive* hive)
{
    return hive->mCreatureID.mIdentifier;
}
// Sets the current life and its maximum together, so the hive is at full life afterwards. The low
// 16 bits are read as signed: 40000 comes back from GetLife as -25536.
void SetLife(GcHive* hive, MtLong life)
{
    hive->mLife = hive->mMaxLife = MtInt16(MtUInt16(life));
}
MtLong GetLife(GcHive* hive)
{
    return hive->mLife;
}
void SetSpawnRate(GcHive* hive, float seconds)
{
    hive->mSpawnRate = seconds;
}
float GetSpawnRate(GcHive* hive)
{
    return float(hive->mSpawnRate);
}

// The constructor registers the methods during static initialisation, so GetGlobalOSISystem must
// already work then.
const struct GcHiveScriptClass {
    GcHiveScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        const char* name = "GcHive";
        MrOSIRegisterMethod<&SetMaxCreatures>(system, name, "SetMaxCreatures");
        MrOSIRegisterMethod<&GetMaxCreatures>(system, name, "GetMaxCreatures");
        MrOSIRegisterMethod<&SetCreatureType>(system, name, "SetCreatureType");
        MrOSIRegisterMethod<&GetCreatureType>(system, name, "GetCreatureType");
        MrOSIRegisterMethod<&SetLife>(system, name, "SetLife");
        MrOSIRegisterMethod<&GetLife>(system, name, "GetLife");
        MrOSIRegisterMethod<&SetSpawnRate>(system, name, "SetSpawnRate");
        MrOSIRegisterMethod<&GetSpawnRate>(system, name, "GetSpawnRate");
    }
} theHiveScriptClass;

} // namespace

// A call to this from another file makes a static link take this object file in, and with it the
// registering object above.
void GrLinkHiveScript() {}
