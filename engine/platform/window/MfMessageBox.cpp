#include "platform/window/MfMessageBox.h"

#include "platform/window/MfSDLWindow.h"

#include <cstdio>
#include <string>

namespace {

MtMessageBoxEcho sEcho = nullptr;

// Windows texts end their lines with CR LF; SDL and the terminal want LF alone.
std::string WithoutCarriageReturns(const char* text)
{
    std::string result;
    for (const char* c = text ? text : ""; *c; ++c)
        if (*c != '\r')
            result += *c;
    return result;
}

} // namespace

void MrSetMessageBoxEcho(MtMessageBoxEcho echo)
{
    sEcho = echo;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    const std::string body = WithoutCarriageReturns(text);
    const std::string title = WithoutCarriageReturns(caption ? caption : "Error");
    if (sEcho)
        sEcho(title.c_str(), body.c_str());
    if (MrStartSDLVideo()) {
        const SDL_MessageBoxButtonData okCancel[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"},
        };
        const SDL_MessageBoxButtonData ok[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"},
        };
        const bool withCancel = (type & 0xF) == MB_OKCANCEL;
        const SDL_MessageBoxData box{
            SDL_MESSAGEBOX_INFORMATION, MrGetSDLWindow(owner),      title.c_str(), body.c_str(),
            withCancel ? 2 : 1,         withCancel ? okCancel : ok, nullptr};
        int answer = 0;
        if (SDL_ShowMessageBox(&box, &answer) == 0 && answer > 0)
            return answer;
    }
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), body.c_str());
    return IDOK;
}
