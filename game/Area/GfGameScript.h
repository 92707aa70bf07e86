#pragma once
// The script class "GcGame": the game's global state as the scripts see it.

// Referenced from the program so that a static link keeps the registrations.
void GrLinkGameScript();
