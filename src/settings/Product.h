// The product's names as the user sees them: the title of its messages and
// windows. Stated once, for the core and every frontend.
#pragma once

namespace quillmere {

// The saver window's title and the start of the dialog's and about box's.
inline constexpr const char* kProductName = "Quillmere";
// The title of the restore message and the dialog's warnings.
inline constexpr const char* kProductTitle = "Corvalinth Quillmere";

} // namespace quillmere
