#include "settings/SettingsKeys.h"

#include <array>

#include "settings/Text.h"

namespace quillmere {

namespace {
constexpr std::array<SettingsKey, 24> kTable{{
    {"MIDI1", "1", "1", "1", "1"},
    {"MIDI2", "1", "1", "1", "1"},
    {"MIDI3", "1", "1", "1", "1"},
    {"MIDI4", "1", "1", "1", "1"},
    {"MIDI5", "1", "1", "1", "1"},
    {"MIDI6", "1", "1", "1", "1"},
    {"MIDI7", "1", "1", "1", "1"},
    {"MIDI8", "1", "1", "1", "1"},
    {"MIDI9", "1", "1", "1", "1"},
    {"MIDI10", "1", "1", "1", "1"},
    {keys::BG, "1", "1", "1", "1"},
    {keys::Calendar, "0", "0", "1", "1"},
    {keys::Delay, "15", "15", "1", "1"},
    {keys::MouseSen, "4", "4", "1", "1"},
    {keys::Music, "1", "1", "1", "1"},
    // The first run never stops the music; the restore button stops it after a minute.
    {keys::SoundOff, "0", "1", "1", ""},
    // Written last, so an initialisation cut short is done again in full.
    {keys::SetReg, "2", std::nullopt, "1", std::nullopt},
    // Scale pictures larger than the screen down to fit: off unless chosen,
    // so neither the first run nor the restore writes it.
    {keys::FitLarge, nullptr, std::nullopt, "0", "0"},
    // The same holds for the other choices added beside it.
    {keys::FitSmall, nullptr, std::nullopt, "0", "0"},
    {keys::Shuffle, nullptr, std::nullopt, "0", "0"},
    {keys::EveryMonitor, nullptr, std::nullopt, "0", "0"},
    {keys::IdleMinutes, nullptr, std::nullopt, "0", "0"},
    {keys::BlurFill, nullptr, std::nullopt, "0", "0"},
    {keys::Caption, nullptr, std::nullopt, "0", "0"},
}};
} // namespace

std::string midiKey(int n, const char* prefix)
{
    return std::string(prefix) + std::to_string(n);
}

std::span<const SettingsKey> settingsTable()
{
    return kTable;
}

const SettingsKey* findKey(const std::string& name)
{
    for (const auto& k : kTable) {
        if (equalsIgnoreCase(k.name, name))
            return &k;
    }
    return nullptr;
}

} // namespace quillmere
