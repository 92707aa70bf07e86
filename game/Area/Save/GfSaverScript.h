#pragma once
// The script class "GcSaver".

// Referenced from the program so that a static link keeps the registrations.
void GrLinkSaverScript();
