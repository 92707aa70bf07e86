#pragma once
// The script class "GcCharacter".

// Referenced from the program so that a static link keeps the registrations.
void GrLinkCharacterScript();

// Registers the character's method of that name once more under the class "GcRuk", the hero as
// argument 0, with arguments from minArgs on optional; false when the character has none.
bool GrRegisterCharacterMethodForHero(const char* name, int minArgs);
