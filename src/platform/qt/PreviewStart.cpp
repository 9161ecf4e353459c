#include "ModeStarts.h"

#include <QApplication>

namespace quillmere {

int runPreview(QApplication&, const std::string&)
{
    return 0;
}

} // namespace quillmere
