// The preview mode's window logic: which host window to fill, and the order
// in which the still picture is embedded, sized and shown there. It owns no
// window itself; the toolkit side implements PreviewHost and draws the
// picture. Nothing here reads settings, pictures or music.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillmere {

// Left, top, right, bottom in pixels; for a client area left and top are 0.
struct ScreenRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

class PreviewHost {
public:
    virtual ~PreviewHost() = default;
    // The host window's client area, or nothing when `parent` names no window.
    virtual std::optional<ScreenRect> clientRect(std::int64_t parent) = 0;
    // Creates the preview window, not yet shown.
    virtual void createWindow() = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // Makes the window a child of `parent` (and `parent` its owner).
    virtual void embedInto(std::int64_t parent) = 0;
    // Places the window at the parent's top-left with this size and shows it
    // without activating it or taking the focus.
    virtual void placeAndShow(std::int32_t width, std::int32_t height) = 0;
};

class PreviewForm {
public:
    explicit PreviewForm(PreviewHost& host) : m_host(host) {}

    // Embeds the preview into the host window `parent` (the number the
    // command ends in). Returns false, having created nothing, when it names
    // no window: nothing could ever close a window made then, so the mode
    // ends at once instead.
    bool start(std::int64_t parent);

    // The host window took a new size: the preview covers it again.
    void hostResized(std::int32_t width, std::int32_t height);

    std::int64_t parentHandle() const { return m_parent; }
    const ScreenRect& screenRect() const { return m_rect; }

private:
    PreviewHost& m_host;
    std::int64_t m_parent = 0;
    ScreenRect m_rect;
};

} // namespace quillmere
