#pragma once
// Keeps the picture of this process's window with the title in the window's own pixmap while it
// lives (the Composite extension's automatic redirection): the X server still shows the window,
// and a grab of it (MrGrabWindowNamed) reads what the program drew there rather than the screen,
// which a window standing over it on a shared display would give. Nothing where the server has
// no such extension or there is no such window; the picture is kept from the next frame drawn.

struct _XDisplay;

class McKeptWindowPicture {
public:
    explicit McKeptWindowPicture(const char* title);
    ~McKeptWindowPicture();
    McKeptWindowPicture(const McKeptWindowPicture&) = delete;
    McKeptWindowPicture& operator=(const McKeptWindowPicture&) = delete;

private:
    // The redirection lasts as long as this connection.
    _XDisplay* mDisplay;
};
