// An Ogg Vorbis sound, decoded whole and read again looped.
#include "FuzzTarget.h"

#include "sound/OggDecoder.h"

ORX_FUZZ_TARGET(ogg_sound) {
    ORX::COggDecoder decoder;
    if (!decoder.Open(data, size))
        return 0;
    decoder.TotalFrames();
    decoder.ReadAll();
    if (decoder.Rewind()) {
        std::vector<char> out;
        bool ended = false;
        decoder.Read(out, 1 << 16, true, ended);
    }
    return 0;
}
