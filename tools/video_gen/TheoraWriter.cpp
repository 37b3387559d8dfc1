#include "TheoraWriter.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct CTheoraWriter::State {
    th_enc_ctx* encoder = nullptr;
    ogg_stream_state stream;
    std::vector<std::uint8_t> planes[3];
    int planeWidth[3] = {};
    int planeHeight[3] = {};
    bool audio = false;
    ogg_stream_state audioStream;
    vorbis_info vorbisInfo;
    vorbis_comment vorbisComment;
    vorbis_dsp_state vorbisDsp;
    vorbis_block vorbisBlock;
    ~State() {
        if (encoder)
            th_encode_free(encoder);
        ogg_stream_clear(&stream);
        if (audio) {
            vorbis_block_clear(&vorbisBlock);
            vorbis_dsp_clear(&vorbisDsp);
            vorbis_comment_clear(&vorbisComment);
            vorbis_info_clear(&vorbisInfo);
            ogg_stream_clear(&audioStream);
        }
    }
};

CTheoraWriter::CTheoraWriter() = default;
CTheoraWriter::~CTheoraWriter() = default;

bool CTheoraWriter::Begin(const Settings& settings) {
    m_settings = settings;
    m_file.clear();
    m_pending.clear();
    m_state = std::make_unique<State>();
    ogg_stream_init(&m_state->stream, std::rand() & 0x7FFFFFFF);

    th_info info;
    th_info_init(&info);
    info.frame_width = (settings.width + 15) & ~15;
    info.frame_height = (settings.height + 15) & ~15;
    info.pic_width = settings.width;
    info.pic_height = settings.height;
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = settings.fps;
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = settings.chroma == ORX::CHROMA_444   ? TH_PF_444
                     : settings.chroma == ORX::CHROMA_422 ? TH_PF_422
                                                          : TH_PF_420;
    info.target_bitrate = 0;
    info.quality = settings.quality;
    info.keyframe_granule_shift = 6;
    m_state->encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    if (!m_state->encoder) {
        m_error = "the encoder refused the settings";
        return false;
    }
    const int shiftX = settings.chroma == ORX::CHROMA_444 ? 0 : 1;
    const int shiftY = settings.chroma == ORX::CHROMA_420 ? 1 : 0;
    const int frameWidth = (settings.width + 15) & ~15, frameHeight = (settings.height + 15) & ~15;
    for (int i = 0; i < 3; ++i) {
        m_state->planeWidth[i] = i ? frameWidth >> shiftX : frameWidth;
        m_state->planeHeight[i] = i ? frameHeight >> shiftY : frameHeight;
        m_state->planes[i].assign(std::size_t(m_state->planeWidth[i]) * m_state->planeHeight[i], i ? 128 : 16);
    }

    State& s = *m_state;
    ogg_packet audioHeaders[3];
    if (settings.audioChannels == 1 || settings.audioChannels == 2) {
        vorbis_info_init(&s.vorbisInfo);
        if (vorbis_encode_init_vbr(&s.vorbisInfo, settings.audioChannels, settings.audioRate, 0.5f) != 0) {
            vorbis_info_clear(&s.vorbisInfo);
            m_error = "the sound encoder refused the settings";
            return false;
        }
        vorbis_comment_init(&s.vorbisComment);
        vorbis_analysis_init(&s.vorbisDsp, &s.vorbisInfo);
        vorbis_block_init(&s.vorbisDsp, &s.vorbisBlock);
        ogg_stream_init(&s.audioStream, (std::rand() & 0x7FFFFFFF) ^ 0x5A5A);
        s.audio = true;
        vorbis_analysis_headerout(&s.vorbisDsp, &s.vorbisComment, &audioHeaders[0], &audioHeaders[1], &audioHeaders[2]);
    }

    // Every stream's first page (holding only its id header) comes before any other page.
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    int result = th_encode_flushheader(s.encoder, &comment, &packet);
    if (result > 0) {
        ogg_stream_packetin(&s.stream, &packet);
        TakePages(true);
        if (s.audio) {
            ogg_stream_packetin(&s.audioStream, &audioHeaders[0]);
            TakePages(true);
        }
        while ((result = th_encode_flushheader(s.encoder, &comment, &packet)) > 0)
            ogg_stream_packetin(&s.stream, &packet);
    }
    th_comment_clear(&comment);
    if (result < 0) {
        m_error = "the headers could not be written";
        return false;
    }
    if (s.audio) {
        ogg_stream_packetin(&s.audioStream, &audioHeaders[1]);
        ogg_stream_packetin(&s.audioStream, &audioHeaders[2]);
    }
    TakePages(true); // the headers end on pages of their own
    return true;
}

void CTheoraWriter::EncodeAudioBlocks() {
    State& s = *m_state;
    ogg_packet packet;
    while (vorbis_analysis_blockout(&s.vorbisDsp, &s.vorbisBlock) == 1) {
        vorbis_analysis(&s.vorbisBlock, nullptr);
        vorbis_bitrate_addblock(&s.vorbisBlock);
        while (vorbis_bitrate_flushpacket(&s.vorbisDsp, &packet) == 1)
            ogg_stream_packetin(&s.audioStream, &packet);
    }
}

bool CTheoraWriter::AddAudio(const float* samples, int frames) {
    if (!m_state || !m_state->audio || frames <= 0)
        return false;
    State& s = *m_state;
    float** buffer = vorbis_analysis_buffer(&s.vorbisDsp, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < m_settings.audioChannels; ++c)
            buffer[c][i] = samples[i * m_settings.audioChannels + c];
    vorbis_analysis_wrote(&s.vorbisDsp, frames);
    EncodeAudioBlocks();
    TakePages(false);
    return true;
}

void CTheoraWriter::TakePages(bool flush) {
    // Pages go out as they fill, picture and sound alternating, so a reader meets the sound
    // near the frames it belongs to.
    ogg_page page;
    ogg_stream_state* streams[2] = {&m_state->stream, m_state->audio ? &m_state->audioStream : nullptr};
    for (ogg_stream_state* stream : streams)
        while (stream && (flush ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page))) {
            m_file.insert(m_file.end(), page.header, page.header + page.header_len);
            m_file.insert(m_file.end(), page.body, page.body + page.body_len);
        }
}

bool CTheoraWriter::EncodePending(bool last) {
    State& s = *m_state;
    const int width = m_settings.width, height = m_settings.height;
    const int shiftX = m_settings.chroma == ORX::CHROMA_444 ? 0 : 1;
    const int shiftY = m_settings.chroma == ORX::CHROMA_420 ? 1 : 0;
    // Chroma is the average of the pixels each sample covers.
    std::vector<int> sums[2], counts(std::size_t(s.planeWidth[1]) * s.planeHeight[1], 0);
    sums[0].assign(counts.size(), 0);
    sums[1].assign(counts.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = m_pending.data() + (std::size_t(y) * width + x) * 3;
            std::uint8_t luma, cb, cr;
            ORX::RgbToYCbCr(p[0], p[1], p[2], luma, cb, cr);
            s.planes[0][std::size_t(y) * s.planeWidth[0] + x] = luma;
            const std::size_t c = std::size_t(y >> shiftY) * s.planeWidth[1] + (x >> shiftX);
            sums[0][c] += cb;
            sums[1][c] += cr;
            ++counts[c];
        }
    for (std::size_t c = 0; c < counts.size(); ++c)
        if (counts[c]) {
            s.planes[1][c] = std::uint8_t((sums[0][c] + counts[c] / 2) / counts[c]);
            s.planes[2][c] = std::uint8_t((sums[1][c] + counts[c] / 2) / counts[c]);
        }
    th_ycbcr_buffer buffer;
    for (int i = 0; i < 3; ++i) {
        buffer[i].width = s.planeWidth[i];
        buffer[i].height = s.planeHeight[i];
        buffer[i].stride = s.planeWidth[i];
        buffer[i].data = s.planes[i].data();
    }
    if (th_encode_ycbcr_in(s.encoder, buffer) != 0) {
        m_error = "a frame was refused";
        return false;
    }
    ogg_packet packet;
    while (th_encode_packetout(s.encoder, last ? 1 : 0, &packet) > 0)
        ogg_stream_packetin(&s.stream, &packet);
    TakePages(last);
    return true;
}

bool CTheoraWriter::AddFrame(const std::uint8_t* rgb) {
    if (!m_state || !m_state->encoder)
        return false;
    if (!m_pending.empty() && !EncodePending(false))
        return false;
    m_pending.assign(rgb, rgb + std::size_t(m_settings.width) * m_settings.height * 3);
    return true;
}

bool CTheoraWriter::Finish(std::vector<std::uint8_t>& out) {
    if (!m_state || !m_state->encoder || m_pending.empty()) {
        if (m_error.empty())
            m_error = "no frame to write";
        return false;
    }
    if (m_state->audio) {
        vorbis_analysis_wrote(&m_state->vorbisDsp, 0);
        EncodeAudioBlocks();
    }
    if (!EncodePending(true))
        return false;
    out = std::move(m_file);
    m_file.clear();
    m_state.reset();
    return true;
}
