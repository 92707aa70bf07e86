#pragma once
// How many threads a movie's picture decoder runs: each holds pictures of its own, so that a
// thread for every CPU (FFmpeg's choice, up to 16) holds three times the memory of one for no
// picture shown sooner. One for each quarter of a 1920 by 1080 picture, begun, up to eight, and
// never more than the CPUs: 640 by 480 takes one, 1280 by 720 two, 1920 by 1080 four.

// The threads for a picture of width by height (0 when unknown: one) on cpus CPUs.
int MrPictureDecoderThreads(int width, int height, int cpus);
