// Qt's decoders behind the core's picture rules: every file type the dialog
// offers decodes here (its twin runs against WIC under Wine).
#include <gtest/gtest.h>

#include "PictureDecoder.h"
#include "support/OfferedTypes.h"

namespace quillmere {
namespace {

TEST(QtPictureCodec, DecodesEveryOfferedType)
{
    testsupport::expectEveryOfferedTypeDecodes(QtPictureCodec{}, QUILLMERE_SOURCE_DIR);
}

} // namespace
} // namespace quillmere
