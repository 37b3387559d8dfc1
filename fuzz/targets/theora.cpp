// A Theora clip (with or without its Vorbis sound track): headers, duration, the first frames.
#include "FuzzTarget.h"

#include "video/TheoraDecoder.h"
#include "video/TheoraMemoryDataSource.h"

#include <algorithm>
#include <memory>

ORX_FUZZ_TARGET(theora) {
    auto bytes = std::make_unique<std::uint8_t[]>(size);
    std::copy(data, data + size, bytes.get());
    ORX::vesper::ui::TheoraMemoryDataSource source(std::move(bytes), int(size));
    ORX::CTheoraDecoder decoder;
    if (!decoder.Open(&source))
        return 0;
    ORX::SVideoFrame frame;
    std::vector<std::int16_t> audio;
    for (int i = 0; i < 4 && decoder.DecodeFrame(frame); ++i)
        decoder.TakeAudio(audio);
    return 0;
}
