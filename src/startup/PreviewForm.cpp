/*
 * Puts the preview inside another window: start gives up without a usable parent, else creates,
 * captions, embeds and shows the window in that order, and hostResized places it again only when
 * the size differs from m_rect.
 */
#include "startup/PreviewForm.h"

namespace quillmere {

bool PreviewForm::start(std::int64_t parent)
{
    m_parent = parent;
    if (m_parent <= 0)
        return false;
    const std::optional<ScreenRect> client = m_host.clientRect(m_parent);
    if (!client)
        return false;
    m_rect = *client;
    m_host.createWindow();
    m_host.setCaption("Preview");
    m_host.embedInto(m_parent);
    m_host.placeAndShow(m_rect.right, m_rect.bottom);
    return true;
}

void PreviewForm::hostResized(std::int32_t width, std::int32_t height)
{
    if (width == m_rect.right && height == m_rect.bottom)
        return;
    m_rect = ScreenRect{0, 0, width, height};
    m_host.placeAndShow(width, height);
}

} // namespace quillmere
