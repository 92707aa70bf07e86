#pragma once
// Keeps the light script classes in a program that links the game statically.

void GrLinkLightScript();
