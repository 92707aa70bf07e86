#pragma once
// The script class "GcAreaDirector".

// Referenced from the program so that a static link keeps the registrations.
void GrLinkAreaDirectorScript();
