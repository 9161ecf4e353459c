// Prints the settings dialog's form for the conformance runner, one control
// a line: its name as the faces give it, then its place in pixels at 96 dpi
// (left, top, width, height) from the top left of its page, or of the
// dialog's client area for the dialog's own controls. The runner clicks
// controls by these names, so no place of the form is copied by hand.
#include <cstdio>

#include "setup/SetupForm.h"

int main()
{
    using namespace quillmere;
    for (const FormControl& c : setupForm()) {
        const TwipsRect r = rectOnPage(c);
        std::printf("%s %d %d %d %d\n", controlName(c).c_str(), twipsToPixels(r.x, 96), twipsToPixels(r.y, 96),
                    twipsToPixels(r.cx, 96), twipsToPixels(r.cy, 96));
    }
    return 0;
}
