#pragma once
// The boss arenas, written as the game reads them: a boss's block archive "Characters/<kind>.blk"
// (its striped body on a skeleton, its hit targets, on request an idle move and an AI table), the
// elder's archive, and the conversation tables in which the elder closes the fight with the hero.

#include "base/MfTypes.h"

#include <filesystem>
#include <string>
#include <vector>

struct MtBossArt {
    // The boss's four characters.
    std::string mKind;
    // The skin's light and dark stripes.
    MtULong mLight = 0xFF808080u;
    MtULong mDark = 0xFF404040u;
    // Without bones, the sample body ("root", "Dummy01", "Dummy02"); with them, one triangle skinned
    // to each named bone in a chain of mBoneCount bones (a bone "DummyNN" sits in slot NN).
    std::vector<std::string> mBones;
    MtULong mBoneCount = 0;
    // The hit targets' model names ("targ" becomes "targ.x"), each the sample body.
    std::vector<std::string> mTargets;
    // A move list whose move 0 is the forceable "idle", with its sway and the body's cylinder.
    bool mIdleMove = false;
    // The AI table's hit points; 0 writes none.
    MtUInt16 mHitPoints = 0;
};

std::vector<MtUInt8> MrBossArchive(const MtBossArt& art);

// The talkers' table "conv_Char.slb" for the hero and the elder.
std::vector<MtUInt8> MrArenaTalkers(const std::string& hero, const std::string& elder);
// An area's conversation table in which the elder talks with the hero, two frames long.
std::vector<MtUInt8> MrElderConversation(const std::string& hero, const std::string& elder);

// The pictures of the bosses' health meter below root: the caps and sockets of its row and its
// lit light in "art/Hud", its star in "art/particles". False when a file could not be written.
bool MrWriteBossMeterArt(const std::filesystem::path& root);

struct MtBossArena {
    MtBossArt mBoss;
    // The elder's four characters; empty writes no elder and no conversation.
    std::string mElder;
    std::string mHero = "fenu";
    // The level and area whose conversation table holds the closing talk.
    std::string mLevel;
    std::string mArea;
};

// Writes the arena's files below root: "Data/Characters/<kind>.blk", the meter's pictures, the
// elder's archive, "Data/conv_Char.slb" and "Data/Conversations/<level>/<area>_CONV.slb". False
// when a file could not be written.
bool MrWriteBossArena(const std::filesystem::path& root, const MtBossArena& arena);
