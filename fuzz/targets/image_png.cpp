// One image format's decoder, then the signature dispatch the texture loader uses.
#include "FuzzTarget.h"

#include "resources/Image.h"

ORX_FUZZ_TARGET(image_png) {
    std::string error;
    ORX::DecodePng(data, size, error);
    ORX::DecodeImage(data, size, error);
    return 0;
}
