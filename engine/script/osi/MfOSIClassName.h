#pragma once
// The script name of a native class, alone, so that a class header can name itself to the
// scripts without the whole binding machinery.

template <class C> struct McOSIClassName; // defines kName for each scriptable class

#define OSI_SCRIPT_CLASS(Class)                                                                              \
    template <> struct McOSIClassName<Class> {                                                               \
        static constexpr const char* kName = #Class;                                                         \
    }
