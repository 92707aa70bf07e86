#pragma once
// The texture cache.

class McImageLoader {
public:
    // Releases every cached texture.
    static void FlushTextures();
};
