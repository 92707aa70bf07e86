#pragma once
// The game seconds a run in this process has played, as the game's processes receive them: a
// process of its own sums the step the process manager hands every process each frame (the fixed
// step, or the smoothed real one, capped; 0 while the clock is held).

// For a frame hook of MrRunSampleHere at its first frame: registers the counting process, which
// counts from the next frame, from 0.
void MrCountPlayedSeconds();
// The seconds played since MrCountPlayedSeconds.
double MrPlayedSeconds();
