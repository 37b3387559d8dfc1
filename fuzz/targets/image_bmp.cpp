// One image format's decoder, then the signature dispatch the texture loader uses.
#include "FuzzTarget.h"

#include "resources/Image.h"

ORX_FUZZ_TARGET(image_bmp) {
    std::string error;
    ORX::DecodeBmp(data, size, error);
    ORX::DecodeImage(data, size, error);
    return 0;
}
