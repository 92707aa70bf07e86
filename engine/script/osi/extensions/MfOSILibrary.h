#pragma once
// How a script library announces its native functions: one static registration object per
// method, constructed in the order the methods are declared, and one link anchor per library
// file so that a static link keeps the registrations.

#include "script/osi/MfOSISystem.h"

#define OSI_NATIVE(Class, Method)                                                                            \
    McOSIVariant OSI##Class##Method(McOSIVirtualMachine*, MtOSIWord a0, MtOSIWord a1, MtOSIWord a2,          \
                                    MtOSIWord a3, MtOSIWord a4, MtOSIWord a5, MtOSIWord a6, MtOSIWord a7,    \
                                    MtOSIWord a8, MtOSIWord a9)

#define OSI_AUTO_REGISTER(Class, Method, MaxArgs, MinArgs, ...)                                              \
    struct OSIAutoRegister##Class##Method {                                                                  \
        OSIAutoRegister##Class##Method()                                                                     \
        {                                                                                                    \
            const MtUInt16 types[kOSIMaxArguments] = {__VA_ARGS__};                                          \
            GetGlobalOSISystem().RegisterFunction(#Class, #Method, OSI##Class##Method, MaxArgs, MinArgs,     \
                                                  types);                                                    \
        }                                                                                                    \
    } OSIAutoRegisterInstance##Class##Method

// Referencing every library file's anchor keeps all of them in a statically linked program.
void MrOSILinkLibraries();
