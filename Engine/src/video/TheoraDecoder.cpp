#include "video/TheoraDecoder.h"

#include "core/Image.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>

namespace ORX {

struct CTheoraDecoder::State {
    ogg_sync_state sync;
    ogg_stream_state theoraStream;
    ogg_stream_state vorbisStream;
    int theoraHeaders = 0; // header packets read; 0 = no Theora stream
    int vorbisHeaders = 0;
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    vorbis_info vorbisInfo;
    vorbis_comment vorbisComment;
    vorbis_dsp_state vorbisDsp;
    vorbis_block vorbisBlock;
    bool vorbisReady = false;

    State() {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
        vorbis_info_init(&vorbisInfo);
        vorbis_comment_init(&vorbisComment);
    }
    ~State() {
        if (decoder)
            th_decode_free(decoder);
        th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (vorbisReady) {
            vorbis_block_clear(&vorbisBlock);
            vorbis_dsp_clear(&vorbisDsp);
        }
        vorbis_comment_clear(&vorbisComment);
        vorbis_info_clear(&vorbisInfo);
        if (theoraHeaders)
            ogg_stream_clear(&theoraStream);
        if (vorbisHeaders)
            ogg_stream_clear(&vorbisStream);
        ogg_sync_clear(&sync);
    }
};

namespace {

constexpr int kReadChunk = 4096;

bool NextPage(ogg_sync_state& sync, IVideoDataSource& source, ogg_page& page) {
    while (ogg_sync_pageout(&sync, &page) != 1) {
        char* buffer = ogg_sync_buffer(&sync, kReadChunk);
        const int read = source.Read(buffer, kReadChunk);
        if (read <= 0)
            return false;
        ogg_sync_wrote(&sync, read);
    }
    return true;
}

} // namespace

CTheoraDecoder::CTheoraDecoder() = default;
CTheoraDecoder::~CTheoraDecoder() = default;

bool CTheoraDecoder::Open(IVideoDataSource* source) {
    m_source = source;
    if (!m_source) {
        m_error = "no data source";
        return false;
    }
    if (!Rewind())
        return false;
    MeasureDuration();
    return Rewind();
}

bool CTheoraDecoder::Rewind() {
    if (!m_source)
        return false;
    m_state = std::make_unique<State>();
    m_source->Seek(0);
    m_atEnd = false;
    m_decoded = 0;
    m_audio.clear();
    if (ReadHeaders())
        return true;
    m_state.reset();
    m_atEnd = true;
    return false;
}

// Routes a page to the stream it belongs to; pages of other streams are dropped.
static void QueuePage(ogg_stream_state* theora, ogg_stream_state* vorbis, ogg_page& page) {
    if (theora && ogg_page_serialno(&page) == theora->serialno)
        ogg_stream_pagein(theora, &page);
    else if (vorbis && ogg_page_serialno(&page) == vorbis->serialno)
        ogg_stream_pagein(vorbis, &page);
}

bool CTheoraDecoder::ReadHeaders() {
    State& s = *m_state;
    ogg_page page;
    ogg_packet packet;
    // The first page of every stream comes before any other page.
    while (NextPage(s.sync, *m_source, page)) {
        if (!ogg_page_bos(&page)) {
            QueuePage(s.theoraHeaders ? &s.theoraStream : nullptr, s.vorbisHeaders ? &s.vorbisStream : nullptr, page);
            break;
        }
        ogg_stream_state test;
        ogg_stream_init(&test, ogg_page_serialno(&page));
        ogg_stream_pagein(&test, &page);
        if (ogg_stream_packetout(&test, &packet) == 1) {
            if (!s.theoraHeaders && th_decode_headerin(&s.info, &s.comment, &s.setup, &packet) >= 0) {
                std::memcpy(&s.theoraStream, &test, sizeof test);
                s.theoraHeaders = 1;
                continue;
            }
            if (!s.vorbisHeaders && vorbis_synthesis_headerin(&s.vorbisInfo, &s.vorbisComment, &packet) >= 0) {
                std::memcpy(&s.vorbisStream, &test, sizeof test);
                s.vorbisHeaders = 1;
                continue;
            }
        }
        ogg_stream_clear(&test);
    }
    if (!s.theoraHeaders) {
        m_error = "no Theora stream";
        return false;
    }
    // The remaining header packets may span several pages.
    while (s.theoraHeaders < 3 || (s.vorbisHeaders && s.vorbisHeaders < 3)) {
        int result = 0;
        while (s.theoraHeaders < 3 && (result = ogg_stream_packetout(&s.theoraStream, &packet)) != 0) {
            if (result < 0 || th_decode_headerin(&s.info, &s.comment, &s.setup, &packet) <= 0) {
                m_error = "damaged Theora headers";
                return false;
            }
            ++s.theoraHeaders;
        }
        while (s.vorbisHeaders && s.vorbisHeaders < 3 &&
               (result = ogg_stream_packetout(&s.vorbisStream, &packet)) != 0) {
            if (result < 0 || vorbis_synthesis_headerin(&s.vorbisInfo, &s.vorbisComment, &packet) != 0) {
                m_error = "damaged Vorbis headers";
                return false;
            }
            ++s.vorbisHeaders;
        }
        if (s.theoraHeaders >= 3 && (!s.vorbisHeaders || s.vorbisHeaders >= 3))
            break;
        if (!NextPage(s.sync, *m_source, page)) {
            m_error = "the data ends inside the headers";
            return false;
        }
        QueuePage(&s.theoraStream, s.vorbisHeaders ? &s.vorbisStream : nullptr, page);
    }
    // The decoder allocates its frames at the coded size: checked first, as images are.
    if (s.info.frame_width > std::uint32_t(kMaxImageSide) || s.info.frame_height > std::uint32_t(kMaxImageSide)) {
        m_error = "the picture is " + std::to_string(s.info.frame_width) + "x" + std::to_string(s.info.frame_height) +
                  ", larger than " + std::to_string(kMaxImageSide) + " on a side";
        return false;
    }
    s.decoder = th_decode_alloc(&s.info, s.setup);
    if (!s.decoder || s.info.pic_width == 0 || s.info.pic_height == 0 || s.info.fps_numerator == 0 ||
        s.info.pixel_fmt == TH_PF_RSVD) {
        m_error = "unsupported Theora picture";
        return false;
    }
    m_width = int(s.info.pic_width);
    m_height = int(s.info.pic_height);
    m_picX = int(s.info.pic_x);
    m_picY = int(s.info.pic_y);
    m_frameDuration = double(s.info.fps_denominator) / double(s.info.fps_numerator);
    m_chroma = s.info.pixel_fmt == TH_PF_444 ? CHROMA_444 : s.info.pixel_fmt == TH_PF_422 ? CHROMA_422 : CHROMA_420;
    if (s.vorbisHeaders >= 3 && vorbis_synthesis_init(&s.vorbisDsp, &s.vorbisInfo) == 0) {
        vorbis_block_init(&s.vorbisDsp, &s.vorbisBlock);
        s.vorbisReady = true;
        m_hasAudio = true;
        m_audioChannels = s.vorbisInfo.channels;
        m_audioRate = int(s.vorbisInfo.rate);
    } else {
        m_hasAudio = false;
    }
    return true;
}

bool CTheoraDecoder::MeasureDuration() {
    // The last granule position of the Theora stream names its last frame.
    State& s = *m_state;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    m_source->Seek(0);
    ogg_page page;
    ogg_int64_t lastFrame = -1;
    while (NextPage(sync, *m_source, page)) {
        if (ogg_page_serialno(&page) != s.theoraStream.serialno)
            continue;
        const ogg_int64_t granule = ogg_page_granulepos(&page);
        if (granule > 0)
            lastFrame = std::max(lastFrame, th_granule_frame(s.decoder, granule));
    }
    ogg_sync_clear(&sync);
    m_frameCount = int(lastFrame + 1);
    m_duration = m_frameCount * m_frameDuration;
    return m_frameCount > 0;
}

bool CTheoraDecoder::FeedPage() {
    State& s = *m_state;
    ogg_page page;
    if (!NextPage(s.sync, *m_source, page))
        return false;
    QueuePage(&s.theoraStream, s.vorbisReady ? &s.vorbisStream : nullptr, page);
    return true;
}

void CTheoraDecoder::DecodeAudioPackets() {
    State& s = *m_state;
    if (!s.vorbisReady)
        return;
    ogg_packet packet;
    int result;
    while ((result = ogg_stream_packetout(&s.vorbisStream, &packet)) != 0) {
        if (result < 0)
            continue;
        if (vorbis_synthesis(&s.vorbisBlock, &packet) == 0)
            vorbis_synthesis_blockin(&s.vorbisDsp, &s.vorbisBlock);
        float** pcm = nullptr;
        int samples;
        while ((samples = vorbis_synthesis_pcmout(&s.vorbisDsp, &pcm)) > 0) {
            for (int i = 0; i < samples; ++i)
                for (int c = 0; c < m_audioChannels; ++c)
                    m_audio.push_back(std::int16_t(std::clamp(pcm[c][i] * 32767.0f, -32768.0f, 32767.0f)));
            vorbis_synthesis_read(&s.vorbisDsp, samples);
        }
    }
}

void CTheoraDecoder::TakeAudio(std::vector<std::int16_t>& out) {
    out.insert(out.end(), m_audio.begin(), m_audio.end());
    m_audio.clear();
}

bool CTheoraDecoder::DecodeFrame(SVideoFrame& frame) {
    if (!m_state || m_atEnd)
        return false;
    State& s = *m_state;
    ogg_packet packet;
    for (;;) {
        const int result = ogg_stream_packetout(&s.theoraStream, &packet);
        if (result < 0)
            continue; // a gap in the data: go on with the next packet
        if (result == 0) {
            if (!FeedPage()) {
                m_atEnd = true;
                DecodeAudioPackets();
                return false;
            }
            DecodeAudioPackets();
            continue;
        }
        ogg_int64_t granule = 0;
        const int decoded = th_decode_packetin(s.decoder, &packet, &granule);
        if (decoded != 0 && decoded != TH_DUPFRAME)
            continue;
        th_ycbcr_buffer buffer;
        if (th_decode_ycbcr_out(s.decoder, buffer) != 0)
            continue;
        SPlane planes[3];
        for (int i = 0; i < 3; ++i)
            planes[i] = {buffer[i].data, buffer[i].width, buffer[i].height, buffer[i].stride};
        frame.width = m_width;
        frame.height = m_height;
        frame.rgb.resize(std::size_t(m_width) * m_height * SVideoFrame::kBytesPerPixel);
        ConvertYCbCrToRgb(planes, m_chroma, m_picX, m_picY, m_width, m_height, frame.rgb.data());
        frame.number = m_decoded++;
        frame.time = frame.number * m_frameDuration;
        DecodeAudioPackets();
        return true;
    }
}

} // namespace ORX
