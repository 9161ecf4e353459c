// The places the dialog's resource script gives its windows, read from the
// compiled template. The script writes them in twips, not dialog units, so
// that each control lands where its twips put it at the monitor's dpi; this
// unit reads them and turns them into pixels. It creates no window.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace quillmere::win32 {

struct TwipsRect {
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogLayout {
    TwipsRect window;              // the client area's size in cx, cy
    std::vector<TwipsRect> items;  // one per control, in the script's order
};

// Reads an extended dialog template (as windres and rc write DIALOGEX);
// nullopt when the bytes are not one or end early.
std::optional<DialogLayout> readDialogLayout(const void* data, std::size_t size);

// The template of dialog `id` in the module's resources.
std::optional<DialogLayout> loadDialogLayout(HINSTANCE instance, int id);

// Twips to pixels at `dpi` (1440 twips an inch), to the nearest pixel with
// halves to the even neighbour.
int twipsToPixels(int twips, int dpi);

// The children of `parent` in creation order, which is the script's order
// as long as nothing has changed their order since.
std::vector<HWND> childrenOf(HWND parent);

// Places each window at the item of the same index, at `dpi`.
void placeWindows(const std::vector<HWND>& windows, const std::vector<TwipsRect>& items, int dpi);

} // namespace quillmere::win32
