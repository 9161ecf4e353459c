// The one table of settings keys: spelling, first-run value, restore value,
// and the defaults the saver and the dialog pass when a key is absent. The
// first-run check, the restore and every reader take their values from here.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace quillmere {

struct SettingsKey {
    const char* name;                   // canonical spelling, as written
    const char* firstRunValue;          // written by SetRegistry; nullptr: never
    std::optional<const char*> restore; // written by the restore button; none for SetReg
    const char* saverDefault;           // what the saver passes when absent
    std::optional<const char*> dialogDefault; // what the dialog passes; none: never read there
};

namespace keys {
inline constexpr const char* SetReg = "SetReg";
inline constexpr const char* BG = "BG";
inline constexpr const char* Delay = "Delay";
inline constexpr const char* MouseSen = "MouseSen";
inline constexpr const char* Music = "Music";
inline constexpr const char* Calendar = "Calendar";
inline constexpr const char* SoundOff = "SoundOff";
// Scale pictures larger than the screen down to fit it (not written by the
// first run nor by the restore: absent means off).
inline constexpr const char* FitLarge = "FitLarge";
// Enlarge pictures smaller than the screen in both directions to fit it.
inline constexpr const char* FitSmall = "FitSmall";
// Show the pictures in a new random order each round.
inline constexpr const char* Shuffle = "Shuffle";
// Give every monitor its own picture and drops, not only the primary.
inline constexpr const char* EveryMonitor = "EveryMonitor";
// Fill what a picture leaves of the screen with the picture itself, blurred.
inline constexpr const char* BlurFill = "BlurFill";
// The caption at the lower right: 0 (or absent) none, 1 the day the picture
// was taken, 2 its name, 3 both.
inline constexpr const char* Caption = "Caption";
// Start the saver after this many minutes without input (the idle watcher;
// absent or 0: off, neither the first run nor the restore writes it).
inline constexpr const char* IdleMinutes = "IdleMinutes";
// The support page address opened by the dialog's Help button.
inline constexpr const char* SupportUrl = "SupportURL";
} // namespace keys

// "MIDI1" .. "MIDI10" under the given prefix ("MIDI" or "Midi"; keys are case-blind).
std::string midiKey(int n, const char* prefix = "MIDI");

// All keys of the table, in the order the first-run initialisation writes them
// (MIDI1..MIDI10, BG, Calendar, Delay, MouseSen, Music, SoundOff, SetReg),
// then the keys it leaves absent (FitLarge, FitSmall, Shuffle, EveryMonitor,
// IdleMinutes, BlurFill, Caption).
std::span<const SettingsKey> settingsTable();

// The row of `name` (case-blind), or nullptr.
const SettingsKey* findKey(const std::string& name);

// The default address of the maker's support page.
inline constexpr const char* DefaultSupportUrl = "https://www.corvalinth.example/quillmere/support";

} // namespace quillmere
