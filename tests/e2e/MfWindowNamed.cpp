/*
 * Walks the window tree depth first from the default screen's root, testing a window's title
 * before listing its children. A match owned by this process ends the walk at once; any other is
 * only remembered, so the fallback is settled once the walk has run out.
 */
#include "tests/e2e/MfWindowNamed.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
// Xlib's macro would rename the device's Status() in a source compiled after this one.
#undef Status

#include <cstring>
#include <unistd.h>

namespace {

bool OfThisProcess(Display* display, Window window)
{
    // True looks the atom up without creating it: if it does not exist, no window can carry the
    // property.
    const Atom pid = XInternAtom(display, "_NET_WM_PID", True);
    if (pid == 0)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* value = nullptr;
    // Xlib returns format 32 items as longs, eight bytes each where long is 64 bits, hence the
    // read as unsigned long.
    const bool ours = XGetWindowProperty(display, window, pid, 0, 1, False, XA_CARDINAL, &type, &format,
                                         &items, &left, &value) == Success &&
                      value && format == 32 && items == 1 &&
                      *reinterpret_cast<unsigned long*>(value) == static_cast<unsigned long>(getpid());
    if (value)
        XFree(value);
    return ours;
}

// This process's window with the title under parent, or 0; `first` is given the first with the
// title, whoever's it is.
Window FindOurs(Display* display, Window parent, const char* title, Window& first)
{
    char* name = nullptr;
    if (XFetchName(display, parent, &name) && name) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match && OfThisProcess(display, parent))
            return parent;
        // With foreign matches A, then B, this stays A; the walk still goes on into A's children.
        if (match && !first)
            first = parent;
    }
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window ours = 0;
    for (unsigned i = 0; i < count && !ours; ++i)
        ours = FindOurs(display, children[i], title, first);
    if (children)
        XFree(children);
    return ours;
}

} // namespace

unsigned long MrFindWindowNamed(Display* display, const char* title)
{
    Window first = 0;
    const Window ours = FindOurs(display, DefaultRootWindow(display), title, first);
    return ours ? ours : first;
}
