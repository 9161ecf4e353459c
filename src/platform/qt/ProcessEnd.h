// The one way this frontend ends its process: at once, with status 0, after
// flushing what was written. Used when the saver's rules end it and when the
// window it lives in goes away.
#pragma once

namespace quillmere {

[[noreturn]] void endProcessNow();

} // namespace quillmere
