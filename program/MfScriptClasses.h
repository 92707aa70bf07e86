#pragma once
// Every script class the game registers at static initialisation. A static link keeps only the
// objects something refers to: calling this from the application keeps all of the classes,
// so the program and the tests that run the application see the same script interface.
void MrLinkScriptClasses();
