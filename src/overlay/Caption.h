// The caption: what a picture's strip at the lower right of its monitor
// says (the day it was taken, its name, or both), how wide that strip is and
// where it lies beside the date line. Composes and measures through the
// ports it is given; drawing it is the window's business.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/LocaleNames.h"
#include "base/PhotoDate.h"
#include "base/PixelRect.h"

namespace quillmere {

// The Caption setting: absent, 0 and any other value show none.
enum class CaptionShows { Nothing, Date, Name, Both };
CaptionShows captionShows(int setting);

// The name a caption gives the file at `path` (a path as the picture list
// holds it): the file's own name, or "folder/name" when the name alone says
// nothing (see nameSaysNothing) and the file lies in a folder.
std::string captionName(const std::string& path);

// A name that says nothing is one a camera or phone numbers its files by:
// its part before the last dot is made only of runs of ASCII digits, runs of
// at most five ASCII capitals (IMG, DSC, DSCF, PXL, MVIMG, MP), or the one
// followed by the other, between blanks, '_', '-', '.', '~', '(' and ')' --
// with at least three digits in all. "IMG_0042.jpg", "DSC01234.JPG",
// "PXL_20240101_123456789.MP.jpg", "20240101_123456.jpg" and "IMG_0042 (1).jpg"
// say nothing; "Beach.jpg", "IMG_0042-edited.jpg" and "Tom 2024.jpg" do.
bool nameSaysNothing(const std::string& fileName);

// The caption's text for a picture taken on `taken` (none: not known) at
// `path`: the locale's long date, the name, or both with " | " between;
// empty when it has nothing to say.
std::string captionText(CaptionShows shows, const std::optional<CalendarDate>& taken, const std::string& path,
                        const LocaleNames& locale);

// How wide a text is drawn in the date line's font, in pixels.
using TextWidth = std::function<int(const std::string&)>;

// What is cut off a text too long for its strip: the end, with this after it.
inline constexpr const char* kCaptionEllipsis = "...";

// The longest start of `text` (whole UTF-8 characters) that, with the
// ellipsis after it, is at most `maxWidth` wide; `text` itself when it fits
// whole; empty when not even the ellipsis fits.
std::string fitCaptionText(const std::string& text, int maxWidth, const TextWidth& width);

struct CaptionStrip {
    PixelRect strip;   // in its monitor's pixels
    PixelRect label;   // where the text is drawn, in the strip's pixels
    std::string text;  // as it is shown: cut with the ellipsis when too long
    bool shown() const { return !text.empty(); }
};

// The caption strip on a monitor `screenW` x `screenH` at `dpi`: as high as
// the date strip, its label set in it as the date line's is, as wide as its
// text needs up to half the monitor, its right edge as far from the
// monitor's as the date strip's left edge is from the left one, on the date
// strip's row. Where it would reach the date strip (`dateStrip`, when the
// monitor shows one) it sits on the row above it instead. Nothing to show
// (empty text, or a monitor too narrow for the ellipsis) gives no strip.
CaptionStrip captionStrip(const std::string& text, int screenW, int screenH, double dpi,
                          const std::optional<PixelRect>& dateStrip, const TextWidth& width);

} // namespace quillmere
