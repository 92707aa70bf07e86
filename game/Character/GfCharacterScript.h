#pragma once
// The script class "GcCharacter".

// Referenced from the program so that a static link keeps the registrations.
void GrLinkCharacterScript();
