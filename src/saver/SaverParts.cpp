/*
 * Takes over the platform's services and wires each object to those built before it.
 */
#include "saver/SaverParts.h"

#include <utility>

namespace quillmere {

// The store, clock and locale are dereferenced here, so they must not be null; a null player
// becomes a NullMidiPlayer.
SaverParts::SaverParts(SaverPlatform p)
    : m_store(std::move(p.store)), m_settings(*m_store), m_folder(std::move(p.folder)),
      m_player(p.player ? std::move(p.player) : std::make_unique<NullMidiPlayer>()),
      m_music(*m_player, m_settings, m_folder), m_clock(std::move(p.clock)), m_locale(std::move(p.locale)),
      m_main(frmMain::Services{p.host, m_settings, m_folder, m_music, *m_clock, *m_locale, p.hosted})
{
}

} // namespace quillmere
