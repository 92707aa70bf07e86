#pragma once
// The hero's blow on a creature, as the hero's powers strike: a combat hit from 'cnt1' naming the
// creature, whose force is the hero's damage times the scale. The hero (GcGame::sRuk) must exist.

class GcCharacter;

void GrRukHitCreature(GcCharacter& creature, float scale);
