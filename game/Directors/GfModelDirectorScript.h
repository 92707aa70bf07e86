#pragma once
// The script class "GcModelDirector".

// Referenced from the program so that a static link keeps the registrations.
void GrLinkModelDirectorScript();
