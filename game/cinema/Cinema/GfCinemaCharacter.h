#pragma once
// A cut-scene's character track: one 28-byte row per acting character (controller, kind, the
// animation it plays through the scene, the times at which the level's mask comes off and goes
// on, and placement keys of 28 bytes: time, position, angles in degrees). Set-up creates the
// characters the area lacks, hides the other shown ones and takes the listed ones over; each
// frame animates them and switches their masks; the finish gives back what set-up changed.
// What set-up changed lives in the file-level lists below: one cut-scene is set up at a time.

#include "Area/Loading/GfAreaTable.h"
#include "foundation/MfPoint3d.h"

#include <utility>
#include <vector>

class GcCharacter;

class GcCinemaCharacter : public GcAreaTable<GcCinemaCharacter> {
public:
    static constexpr MtULong kRowSize = 28;
    static constexpr MtULong kKeySize = 28;

    explicit GcCinemaCharacter(const char* name) : GcAreaTable(name) {}

    // A fresh image of the table; kFileBad when a row or a row's keys leave it.
    static McAutoRefPtr<GcCinemaCharacter> GetSLKFile(const char* fileName);

    McSLKVector<McSLKRecord> GetRows() const { return VectorRows(0); }
    // The row of the index, which is below the row count.
    McSLKRecord GetCharacter(MtULong index) const { return GetRows()[index]; }

    // Sets the characters up for a playback. A row that names no controller, or whose
    // character cannot be made, is logged and left out.
    void InitCharacters();
    // Moves every listed character's animation to the time.
    void StartAtTime(double seconds);
    // Animates every listed character with the time and step and switches masks by the phase
    // of each row's mask times at the cut-scene time t.
    void PositionCharacters(double t, double time, double step);
    // Gives back what set-up changed: positions and input states, the hero at its second key,
    // created characters removed, hidden ones shown again.
    void FinishCharacters();

    // The rows' indices in set-up order: by kind, equal kinds in table order.
    std::vector<MtULong> ProcessingOrder() const;
    // The level mask for the level's digit, in the area.
    static McIdentifier LevelMask(MtUInt8 levelDigit, McIdentifier area);

private:
    void DressMasks(GcCharacter& character, const McSLKRecord& row, MtUInt8 levelDigit) const;
    void SwitchMasks(GcCharacter& character, const McSLKRecord& row, double t) const;
};

// What set-up changed, kept until the finish.
inline McIdentifier gCinemaCharacterArea = kNoIdentifier;
inline McIdentifier gCinemaMaskID = kNoIdentifier;
inline std::vector<McIdentifier> gCinemaAddedCharacters;
inline std::vector<McIdentifier> gCinemaHiddenCharacters;
// Where each character that set-up found already standing stood, by controller.
inline std::vector<std::pair<McIdentifier, McPoint3d>> gCinemaUsedCharPos;

// The registered character of the controller that has a move interpreter, or null.
GcCharacter* GrCinemaCharacter(McIdentifier controller);
