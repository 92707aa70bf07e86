#pragma once
// Emitter tables (the particle system's classes, or an area's emitters) written as the
// converter lays them out. Header only: it needs the game's class record, which the format
// library does not link.
#include "overlay/Particles/GtEmitterClass.h"
#include "tools/formats/MfSLKImageBuilder.h"

#include <utility>
#include <vector>

// A function's parameters: an emitter data word, a particle data word, a float constant and an
// integer constant.
inline GtEmitterClass::Parm E(float word)
{
    return {0, word};
}
inline GtEmitterClass::Parm P(float word)
{
    return {1, word};
}
inline GtEmitterClass::Parm K(float value)
{
    return {2, value};
}
inline GtEmitterClass::Parm N(float value)
{
    return {3, value};
}

// The classes' records first, then each list's entries, then each entry's parameters.
inline std::vector<MtUInt8> MrEmitterTable(const std::vector<GtEmitterClass>& classes)
{
    McSLKImageBuilder image;
    image.PutU32(MtULong(classes.size()));
    const MtULong rows = image.PutVector(MtULong(classes.size()), 0);
    image.SetU32(rows + 4, image.Size());
    std::vector<std::pair<MtULong, const std::vector<GtEmitterClass::Func>*>> lists;
    for (const GtEmitterClass& c : classes) {
        for (MtULong value : {c.classId, c.superClassId, c.emitterSize, c.particleSize, c.maxParticles})
            image.PutU32(value);
        for (const auto* list : {&c.initList, &c.processList, &c.dieList, &c.particleInitList,
                                 &c.particleProcessList, &c.particleDieList}) {
            image.PutU32(MtULong(list->size()));
            lists.emplace_back(image.PutVector(MtULong(list->size()), 0), list);
        }
    }
    std::vector<std::pair<MtULong, const std::vector<GtEmitterClass::Parm>*>> parms;
    for (const auto& [header, list] : lists) {
        image.SetU32(header + 4, image.Size());
        for (const GtEmitterClass::Func& func : *list) {
            image.PutU32(func.id);
            image.PutU32(MtULong(func.parmList.size()));
            parms.emplace_back(image.PutVector(MtULong(func.parmList.size()), 0), &func.parmList);
        }
    }
    for (const auto& [header, list] : parms) {
        image.SetU32(header + 4, image.Size());
        for (const GtEmitterClass::Parm& parm : *list) {
            image.PutU32(parm.type);
            image.PutFloat(parm.val);
        }
    }
    return image.Bytes();
}
