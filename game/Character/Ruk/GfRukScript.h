#pragma once
// The script class "GcRuk".

// Referenced from the program so that a static link keeps the registrations.
void GrLinkRukScript();
