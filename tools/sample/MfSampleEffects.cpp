#include "tools/sample/MfSampleEffects.h"

#include "tools/formats/MfTGAWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr float kPi = 3.14159265f;

MtULong WithAlpha(MtULong rgb, float alpha)
{
    return MtULong(std::lround(255.0f * std::clamp(alpha, 0.0f, 1.0f))) << 24 | (rgb & 0xFFFFFFu);
}

// 1 well inside the shape, 0 outside, over a rim `soft` wide; `inside` is below 0 inside.
float Edge(float inside, float soft)
{
    return std::clamp(0.5f - inside / soft, 0.0f, 1.0f);
}

// Below 0 inside the ellipse of half sizes a and b about (cx, cy).
float Ellipse(float x, float y, float cx, float cy, float a, float b)
{
    const float dx = (x - cx) / a, dy = (y - cy) / b;
    return std::sqrt(dx * dx + dy * dy) - 1.0f;
}

// A soft band round the circle of radius r, `width` wide.
float Band(float distance, float r, float width)
{
    const float d = (distance - r) / width;
    return std::exp(-d * d);
}

// A glow of the hue, white at its heart, fading out to its rim.
std::vector<MtUInt8> Glow(int n, MtULong rgb)
{
    return MrBuildTGAPicture(n, [rgb](float x, float y) {
        const float r = std::hypot(x, y);
        const float heart = std::clamp(1.0f - r / 0.35f, 0.0f, 1.0f);
        MtULong colour = 0;
        for (int shift : {0, 8, 16}) {
            const float channel = float((rgb >> shift) & 0xFF);
            colour |= MtULong(std::lround(channel + (255.0f - channel) * heart)) << shift;
        }
        const float fade = std::clamp(1.0f - r, 0.0f, 1.0f);
        return WithAlpha(colour, 1.2f * fade * fade);
    });
}

// The shot's ring particle: a thin white ring the emitter's colours tint.
std::vector<MtUInt8> ShotRing(MtULong rgb)
{
    return MrBuildTGAPicture(
        16, [rgb](float x, float y) { return WithAlpha(rgb, Band(std::hypot(x, y), 0.72f, 0.16f)); });
}

// A blast particle: a white flare of eight rays round a bright middle.
std::vector<MtUInt8> Blast()
{
    return MrBuildTGAPicture(32, [](float x, float y) {
        const float r = std::hypot(x, y);
        const float rays = std::pow(std::fabs(std::cos(4.0f * std::atan2(y, x))), 6.0f);
        const float alpha = std::clamp(1.0f - r / 0.3f, 0.0f, 1.0f) + rays * std::clamp(1.0f - r, 0.0f, 1.0f);
        return WithAlpha(0xFFFFFF, alpha);
    });
}

// A bubble particle: a clear ball with a bright rim and a highlight at its upper left.
std::vector<MtUInt8> Bubble()
{
    return MrBuildTGAPicture(16, [](float x, float y) {
        const float r = std::hypot(x, y);
        const float rim = r < 0.95f ? Band(r, 0.8f, 0.15f) : 0.0f;
        const float shine = Edge(Ellipse(x, y, -0.35f, -0.35f, 0.18f, 0.12f), 0.3f);
        return WithAlpha(0xFFFFFF, std::max({rim, shine, r < 0.8f ? 0.15f : 0.0f}));
    });
}

// Frame `frame` of `frames` of the hero's whirlwind: a grey funnel, wide at the top, whose
// streaks wind round it a little further each frame.
std::vector<MtUInt8> Whirlwind(int frame, int frames)
{
    const float phase = 2.0f * kPi * float(frame) / float(frames);
    return MrBuildTGAPicture(32, [phase](float x, float y) {
        // y from -1 (top) to 1 (foot); the funnel's half width narrows toward the foot.
        const float half = 0.2f + 0.75f * (1.0f - y) * 0.5f;
        const float across = x / half;
        if (std::fabs(across) >= 1.0f)
            return 0u;
        const float around = std::asin(across);
        const float streak = 0.5f + 0.5f * std::sin(3.0f * around + 6.0f * y - phase);
        const float body = std::sqrt(1.0f - across * across);
        return WithAlpha(0xD8DCE0, body * (0.25f + 0.55f * streak) * Edge(std::fabs(y) - 0.9f, 0.2f));
    });
}

// Frame `frame` of `frames` of the storm cloud over the hurricane, seen from below: dark grey
// arms spiralling round a clear eye, turning a little each frame, fading out at the rim.
std::vector<MtUInt8> StormCloud(int frame, int frames)
{
    const float phase = 2.0f * kPi * float(frame) / float(frames);
    return MrBuildTGAPicture(64, [phase](float x, float y) {
        const float r = std::hypot(x, y);
        if (r >= 1.0f)
            return 0u;
        const float arms = 0.5f + 0.5f * std::sin(3.0f * std::atan2(y, x) + 5.0f * r - phase);
        const float eye = std::clamp((r - 0.1f) / 0.2f, 0.0f, 1.0f);
        const float rim = std::clamp((1.0f - r) / 0.3f, 0.0f, 1.0f);
        const MtULong grey = arms > 0.5f ? 0x50545Cu : 0x7A7E86u;
        return WithAlpha(grey, eye * rim * (0.45f + 0.4f * arms));
    });
}

// The camera's hint to move the mouse: a white mouse between arrows to the left and right.
std::vector<MtUInt8> MouseHint()
{
    return MrBuildTGAPicture(32, [](float x, float y) {
        const float body = Ellipse(x, y, 0.0f, 0.1f, 0.32f, 0.5f);
        const bool outline = body < 0.0f && body > -0.25f;
        const bool buttons = body < 0.0f && y < -0.05f && std::fabs(x) < 0.03f;
        const bool wheel = std::fabs(y + 0.2f) < 0.12f && std::fabs(x) < 0.05f;
        const float ax = std::fabs(x);
        const bool arrow = ax > 0.55f && ax < 0.95f && std::fabs(y) < 0.35f * (0.95f - ax) / 0.4f;
        return WithAlpha(0xFFFFFF, outline || buttons || wheel || arrow ? 0.9f : 0.0f);
    });
}

} // namespace

std::vector<MtUInt8> MrSampleFootprint()
{
    return MrBuildTGAPicture(64, [](float x, float y) {
        // The sole: heel and ball joined by a narrower arch; five toes in an arc above.
        float inside =
            std::min({Ellipse(x, y, 0.02f, 0.55f, 0.24f, 0.28f), Ellipse(x, y, -0.02f, 0.0f, 0.32f, 0.34f),
                      Ellipse(x, y, 0.08f, 0.3f, 0.17f, 0.3f)});
        constexpr float kToes[5][3] = {{-0.22f, -0.56f, 0.12f},
                                       {-0.02f, -0.64f, 0.1f},
                                       {0.15f, -0.6f, 0.085f},
                                       {0.28f, -0.51f, 0.075f},
                                       {0.37f, -0.39f, 0.065f}};
        for (const auto& toe : kToes)
            inside = std::min(inside, Ellipse(x, y, toe[0], toe[1], toe[2], toe[2] * 1.2f));
        return WithAlpha(0x3A2816, 0.8f * Edge(inside, 0.06f));
    });
}

std::vector<MtUInt8> MrSampleRipple()
{
    return MrBuildTGAPicture(64, [](float x, float y) {
        const float r = std::hypot(x, y);
        if (r >= 1.0f)
            return 0u;
        return WithAlpha(0xE8F4FF, Band(r, 0.84f, 0.07f) + 0.45f * Band(r, 0.56f, 0.05f));
    });
}

std::vector<MtUInt8> MrSampleDeathMask(int frame)
{
    const float t =
        float(std::clamp(frame, 0, kSampleDeathMaskFrames - 1)) / float(kSampleDeathMaskFrames - 1);
    const float scale = 0.9f - 0.35f * t;
    const float tilt = 0.3f * std::sin(4.0f * kPi * t);
    const float fade = 1.0f - t * t;
    return MrBuildTGAPicture(32, [=](float px, float py) {
        // The mask turned by the tilt and shrunk by the scale, drawn in its own upright frame.
        const float x = (px * std::cos(tilt) + py * std::sin(tilt)) / scale;
        const float y = (py * std::cos(tilt) - px * std::sin(tilt)) / scale;
        const float face = Ellipse(x, y, 0.0f, 0.05f, 0.7f, 0.9f);
        const float eyes =
            std::min(Ellipse(x, y, -0.3f, -0.15f, 0.2f, 0.12f), Ellipse(x, y, 0.3f, -0.15f, 0.2f, 0.12f));
        const float mouth = Ellipse(x, y, 0.0f, 0.5f, 0.28f, 0.07f);
        const float holes = std::min(eyes, mouth);
        const float solid = Edge(face, 0.1f) * (1.0f - Edge(holes, 0.1f));
        if (solid > 0.0f) {
            // Violet, darker toward its rim.
            const float shade = std::clamp(1.0f + 0.6f * face, 0.4f, 1.0f);
            const MtULong rgb = MtULong(std::lround(150.0f * shade)) << 16 |
                                MtULong(std::lround(60.0f * shade)) << 8 |
                                MtULong(std::lround(190.0f * shade));
            return WithAlpha(rgb, fade * solid);
        }
        // The sickly green light in its holes and round it, pulsing.
        const float pulse = 0.6f + 0.4f * std::sin(6.0f * kPi * t);
        const float glow = std::max(Edge(holes, 0.1f), std::clamp(0.4f - 0.8f * face, 0.0f, 1.0f) * pulse);
        return WithAlpha(0x80FF60, fade * glow);
    });
}

void MrAddSampleEffectArt(McBlockArchiveWriter& art)
{
    art.Add("footprint.tga", MrSampleFootprint());
    art.Add("ripple.tga", MrSampleRipple());
    for (int frame = 0; frame < kSampleDeathMaskFrames; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "Inf_Vask%04d.tga", frame);
        art.Add(name, MrSampleDeathMask(frame));
    }
    // The shot in flight, a pale yellow glow, also the texture of its particle group.
    art.Add("uvnoprojectile.tga", Glow(16, 0xFFE070));
    art.Add("uvnoring.tga", ShotRing(0xFFFFFF));
    art.Add("uvnosparks.tga", Glow(8, 0xFFFFFF));
    // The other heroes' shot rings and sparks, each in its hero's hue: water, earth and ice.
    const struct {
        const char* ring;
        const char* sparks;
        MtULong rgb;
    } heroes[] = {{"vyraring.tga", "vyrasparks.tga", 0x70A0FF},
                  {"dravekring.tga", "draveksparks.tga", 0xFFB060},
                  {"yselinring.tga", "yselinspark.tga", 0xC8F0FF}};
    for (const auto& hero : heroes) {
        art.Add(hero.ring, ShotRing(hero.rgb));
        art.Add(hero.sparks, Glow(8, hero.rgb));
    }
    art.Add("blast.tga", Blast());
    art.Add("bubble.tga", Bubble());
    // The hero's glyph power, the hurricane: its whirlwinds and the cloud above them.
    constexpr int kWhirlwindFrames = 24, kCloudFrames = 25;
    for (int frame = 0; frame < kWhirlwindFrames; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "whrlwnd%04d.tga", frame);
        art.Add(name, Whirlwind(frame, kWhirlwindFrames));
    }
    for (int frame = 0; frame < kCloudFrames; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "hurricane%04d.tga", frame);
        art.Add(name, StormCloud(frame, kCloudFrames));
    }
    art.Add("MouseMov.tga", MouseHint());
}
