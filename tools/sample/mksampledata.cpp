// Builds the sample data set: mksampledata <sources> <sample Data folder> <Data folder>. The
// script image comes from <sources>/base.osa, the string table from <sources>/Art/Strings.txt;
// the model with its bones and material list, its texture and the sample table are made here.
// Every file is written whole or not at all.
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfBoneHierarchyWriter.h"
#include "tools/formats/MfMaterialListWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/formats/MfStringTableWriter.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/osi/MfOSIAssembler.h"
#include "tools/sample/MfSampleAim.h"
#include "tools/sample/MfSampleAsked.h"
#include "tools/sample/MfSampleAudio.h"
#include "tools/sample/MfSampleBoss.h"
#include "tools/sample/MfSampleCharacter.h"
#include "tools/sample/MfSampleCollision.h"
#include "tools/sample/MfSampleConversation.h"
#include "tools/sample/MfSampleCutScene.h"
#include "tools/sample/MfSampleEditorArt.h"
#include "tools/sample/MfSampleEffects.h"
#include "tools/sample/MfSampleHero.h"
#include "tools/sample/MfSampleHud.h"
#include "tools/sample/MfSampleLevel.h"
#include "tools/sample/MfSampleModel.h"
#include "tools/sample/MfSampleParticles.h"
#include "tools/sample/MfSampleShadow.h"
#include "tools/sample/MfSampleStatus.h"
#include "tools/sample/MfSampleVines.h"
#include "tools/xfile/MfXModelWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

bool ReadText(const fs::path& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// Writes beside the target and renames, so a failed run leaves no half file behind.
bool WriteWhole(const fs::path& path, const std::vector<MtUInt8>& bytes)
{
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!file.flush())
            return false;
    }
    fs::rename(temporary, path, error);
    return !error;
}

// A 64 x 64 checkerboard of 8-pixel squares in two warm tones.
std::vector<MtUInt8> CheckerTexture()
{
    constexpr MtUInt16 kSize = 64;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            pixels.push_back(((x / 8 + y / 8) % 2) ? 0xFFD08040u : 0xFF603018u);
    return MrBuildTGA(kSize, kSize, pixels);
}

// The column's two bones in the model's skin order: "Root", and "Upper" one unit above it.
std::vector<MtUInt8> ColumnBones()
{
    McBoneData root{0};
    McBoneData upper{0};
    upper.mMatrix[10] = 1.0f; // the translation row
    return MrWriteBoneHierarchy({root, upper});
}

// A table of three rows, each a name and two numbers: what a game's tuning tables look like.
std::vector<MtUInt8> SampleTable()
{
    struct Row {
        const char* name;
        MtULong count;
        float value;
    };
    const Row rows[] = {{"column", 2, 1.0f}, {"floor", 1, 0.5f}, {"light", 3, 0.25f}};
    McSLKImageBuilder image;
    image.PutVector(MtULong(std::size(rows)), 8);
    std::vector<MtULong> names;
    for (const Row& row : rows) {
        names.push_back(image.PutOffset(0));
        image.PutU32(row.count);
        image.PutFloat(row.value);
    }
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        image.SetU32(names[r], image.Size());
        image.PutText(rows[r].name);
        image.Align(4);
    }
    return image.Bytes();
}

// Lines "group item text | text ...": two numbers, then the entry's texts.
bool ReadStringTable(const fs::path& path, std::vector<McStringTableEntry>& entries, std::string& error)
{
    std::string text;
    if (!ReadText(path, text)) {
        error = "cannot read " + path.string();
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        McStringTableEntry entry{};
        if (!(fields >> entry.mGroup >> entry.mItem)) {
            error = path.string() + ":" + std::to_string(number) + ": expected two numbers";
            return false;
        }
        std::string rest;
        std::getline(fields, rest);
        std::size_t start = 0;
        while (start <= rest.size()) {
            std::size_t end = rest.find('|', start);
            if (end == std::string::npos)
                end = rest.size();
            std::string piece = rest.substr(start, end - start);
            piece.erase(0, piece.find_first_not_of(' '));
            piece.erase(piece.find_last_not_of(' ') + 1);
            entry.mTexts.push_back(piece);
            start = end + 1;
        }
        entries.push_back(entry);
    }
    return true;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "mksampledata: %s\n", message.c_str());
    return 1;
}

// True when both are files (not links) holding the same bytes.
bool SameBytes(const fs::path& one, const fs::path& other)
{
    std::error_code error;
    const auto file = [&error](const fs::path& path) {
        return fs::is_regular_file(fs::symlink_status(path, error));
    };
    if (!file(one) || !file(other) || fs::file_size(one, error) != fs::file_size(other, error) || error)
        return false;
    std::ifstream first(one, std::ios::binary);
    std::ifstream second(other, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}

// Copies each file of the sample below the Data folder where that file is missing or still holds
// what the last copy laid there (laid: the sample it copied), written beside it and renamed. A
// file there that a player or a modder changed, or linked elsewhere, is kept and named in one
// line; the folder's other files (a player's save, a modder's sheets) are left alone.
int CopySample(const fs::path& sample, const fs::path& laid, const fs::path& data)
{
    // A linked Data folder is somebody's game data: never write over it.
    if (fs::is_symlink(data)) {
        std::printf("mksampledata: %s links to other game data; the sample data is not written there\n",
                    data.string().c_str());
        return 0;
    }
    std::error_code error;
    if (!fs::create_directories(data, error) && error)
        return Fail("cannot make " + data.string());
    std::string kept;
    fs::recursive_directory_iterator entry(sample, error), end;
    for (; !error && entry != end; entry.increment(error)) {
        const fs::path relative = fs::relative(entry->path(), sample);
        const fs::path into = data / relative;
        const bool there = fs::exists(fs::symlink_status(into));
        if (there && (fs::is_symlink(into) || entry->is_directory() != fs::is_directory(into))) {
            kept += " " + relative.generic_string();
            entry.disable_recursion_pending();
            continue;
        }
        if (entry->is_directory()) {
            if (!fs::create_directories(into, error) && error)
                return Fail("cannot make " + into.string());
            continue;
        }
        if (SameBytes(entry->path(), into))
            continue;
        if (there && !SameBytes(laid / relative, into)) {
            kept += " " + relative.generic_string();
            continue;
        }
        const fs::path temporary = into.string() + ".part";
        if (!fs::copy_file(entry->path(), temporary, fs::copy_options::overwrite_existing, error))
            return Fail("cannot write " + temporary.string());
        fs::rename(temporary, into, error);
        if (error)
            return Fail("cannot write " + into.string());
    }
    if (error)
        return Fail("cannot read " + sample.string());
    if (!kept.empty())
        std::printf("mksampledata: kept as a player or a modder changed them below %s:%s\n",
                    data.string().c_str(), kept.c_str());
    return 0;
}

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 4)
        return Fail("usage: mksampledata <sources> <sample Data folder> <Data folder>");
    const fs::path sources = arguments[1];
    // The sample as this run makes it, nothing else: the tests play it whatever is saved beside
    // the program, whose Data folder gets a copy.
    const fs::path data = arguments[2];
    // The last run's sample, which it copied beside the program, is kept aside until this run's
    // copy is done: a file there that still holds its bytes is the build's to write over.
    const fs::path laid = data.string() + ".laid";
    std::error_code cleared;
    if (fs::is_symlink(data))
        return Fail("cannot make the sample afresh at " + data.string());
    if (fs::exists(laid))
        fs::remove_all(data, cleared);
    else if (fs::exists(data))
        fs::rename(data, laid, cleared);
    if (cleared)
        return Fail("cannot make the sample afresh at " + data.string());

    std::string script;
    if (!ReadText(sources / "base.osa", script))
        return Fail("cannot read " + (sources / "base.osa").string());
    const MtOSIAssembly assembly = MrOSIAssemble(script);
    if (!assembly.mError.empty())
        return Fail("base.osa: " + assembly.mError);

    std::vector<McStringTableEntry> strings;
    std::string error;
    if (!ReadStringTable(sources / "Art" / "Strings.txt", strings, error))
        return Fail(error);

    McBlockArchiveWriter art;
    art.Add("Column.x", MrXWriteModel(MrSampleColumnModel("Checker.tga"), MeXFileForm::kBinary));
    art.Add("Column.bhd", ColumnBones());
    art.Add("Column.TNG", MrWriteMaterialList({{"Checker"}}));
    art.Add("Checker.tga", CheckerTexture(), true);
    art.Add("Sample.slb", SampleTable());
    art.Add("Strings.slb", MrBuildStringTable(strings), true);
    art.Add("SampleArea.ocl", MrSampleAreaOctree());
    // A resting vine on the hero's way from the ledge to the gate, close enough to the path that
    // the hero's hand catches it in passing; the art archive is searched after the area's own.
    // Its swing rate is 0: once caught it plays on standing still, and a resting vine that plays
    // catches no one, so the way on to the gate stays clear after the let-go, which flings a hero
    // off a still vine back toward the ledge.
    art.Add("are1_vine.slb", MrVineTable({{{0.0f, -400.0f, 1815.0f}, 0.0f, 0, 0, 0.0f}}));
    art.Add("are1_sounds.slb", MrSampleAreaSounds());
    // The script's HUD pictures; the art archive is searched first, whatever archive is current.
    art.Add("HudFace.tga", MrSampleHudFace(), true);
    art.Add("HudFont.tga", MrSampleHudFont(), true);
    MrAddSampleParticleArt(art);
    MrAddSampleEffectArt(art);
    MrAddSampleAskedArt(art);
    // The reticle's left half is also the texture of particle group 2, which only the archives
    // give while an area's archive is current.
    for (auto& [path, bytes] : MrSampleAimPictures())
        if (path == "Art/Particles/LeftReticle.tga")
            art.Add("LeftReticle.tga", std::move(bytes));
    MrAddSampleBossArt(art);
    MrAddSampleEditorArt(art);
    for (auto& [name, bytes] : MrSampleStatusPictures())
        art.Add(name, std::move(bytes));

    for (const auto& [path, bytes] : MrSampleLevel(art))
        if (!WriteWhole(data / path, bytes))
            return Fail("cannot write below " + data.string());
    if (!WriteWhole(data / "base.osi", assembly.mImage) ||
        !WriteWhole(data / "Art" / "Art.blk", art.Bytes()) ||
        !WriteWhole(data / "Characters" / "grub.blk", MrSampleCharacterArchive()) ||
        !WriteWhole(data / "Characters" / "fenu.blk", MrSampleHeroArchive()) ||
        !WriteWhole(data / "Characters" / "mudb.blk", MrSampleBossArchive()) ||
        !WriteWhole(data / "Characters" / "Vine.blk", MrSampleVineArchive()) ||
        !WriteWhole(data / "Art" / "shadow0000.tga", MrSampleShadowTexture()) ||
        !WriteWhole(data / "Particles" / "emitter.all.slb", MrSampleEmitterClasses()) ||
        !WriteWhole(data / "Art" / "Fonts" / "QuarvineFont.col", MrSampleFontArchive()))
        return Fail("cannot write below " + data.string());
    for (const auto& [path, bytes] : MrSampleAudio())
        if (bytes.empty() || !WriteWhole(data / path, bytes))
            return Fail("cannot write " + (data / path).string());
    for (const auto& [path, bytes] : MrSampleAimPictures())
        if (!WriteWhole(data / path, bytes))
            return Fail("cannot write " + (data / path).string());
    // The editors save their tables into these folders and make none themselves.
    for (const char* folder : {"Cinematics/lev1", "Conversations/lev1", "Levels/lev1/are1",
                               "Levels/lev1/are2", "Levels/lev1/are3"}) {
        std::error_code error;
        if (!fs::create_directories(data / folder, error) && error)
            return Fail("cannot make " + (data / folder).string());
    }
    McBlockArchiveWriter language;
    language.Add("lev1_eng.slb",
                 MrBuildStringTable({MrSampleCutSceneStrings(), MrSampleConversationStrings()}));
    language.Add("fluff_eng.slb", MrSampleFluffStrings());
    if (!WriteWhole(data / "conv_Char.slb", MrSampleConversationCharacters()) ||
        !WriteWhole(data / "Languages" / "Lang_eng.blk", language.Bytes()) ||
        !MrWriteSampleMovie(data / "Movies" / "Intro.mkv"))
        return Fail("cannot write the conversation or the movie below " + data.string());
    if (const int failed = CopySample(data, laid, arguments[3]))
        return failed;
    fs::remove_all(laid, cleared);
    return cleared ? Fail("cannot remove " + laid.string()) : 0;
}
