/*
 * Tests the Theora decoder from encoded bytes to pixels. Clips are encoded in memory, wrapped in a
 * data source and decoded, and the centre of each coloured quadrant is compared with the colour
 * the encoder was given. Further tests carry an alpha half through to a texture, convert hand-made
 * planes, feed in damaged or oversized streams, and check the memory source that supplies the
 * bytes.
 */
#include "VideoTestClips.h"

#include "platform/Render.h"
#include "platform/Texture.h"
#include "video/TheoraDecoder.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cstdlib>
#include <string_view>
#include <utility>

using namespace video_test;

namespace {

// Theora compression is lossy, so a channel may differ from its source colour by up to 10 steps.
constexpr int kTolerance = 10;

// The quadrant centres lie 16 pixels from every edge, well away from block boundaries' ringing.
void ExpectQuadrants(const ORX::SVideoFrame& frame, int number) {
    const int stride = frame.width * 3;
    for (int q = 0; q < 4; ++q) {
        // q counts row by row: with a quadrant of 32, q = 3 gives x = 48 and y = 48, the centre of
        // the bottom right one.
        const int x = (q % 2) * kQuadrant + kQuadrant / 2, y = (q / 2) * kQuadrant + kQuadrant / 2;
        const std::uint8_t* p = &frame.rgb[std::size_t(y) * stride + std::size_t(x) * 3];
        const Rgb expected = QuadrantColour(number, q);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], expected[c], kTolerance) << "frame " << number << " quadrant " << q << " channel " << c;
    }
}

class DecoderChromaTest : public testing::TestWithParam<ORX::ChromaFormat> {};

TEST_P(DecoderChromaTest, DecodesEveryFrameWithItsColours) {
    constexpr int kFrames = 12;
    const std::vector<std::uint8_t> file = Encode(kFrames, false, GetParam());
    ASSERT_FALSE(file.empty());
    // Open gets a plain pointer, so the source is declared before the decoder and outlives it.
    auto source = Source(file);
    ORX::CTheoraDecoder decoder;
    ASSERT_TRUE(decoder.Open(source.get())) << decoder.Error();
    EXPECT_EQ(decoder.Width(), 2 * kQuadrant);
    EXPECT_EQ(decoder.Height(), 2 * kQuadrant);
    EXPECT_EQ(decoder.Chroma(), GetParam());
    EXPECT_EQ(decoder.FrameCount(), kFrames);
    EXPECT_NEAR(decoder.Duration(), double(kFrames) / kFps, 1e-9);
    EXPECT_FALSE(decoder.HasAudio());

    ORX::SVideoFrame frame;
    int decoded = 0;
    // The same frame object is refilled on each pass, so its contents must be checked before the
    // next call.
    while (decoder.DecodeFrame(frame)) {
        EXPECT_EQ(frame.number, decoded);
        EXPECT_NEAR(frame.time, decoded / double(kFps), 1e-9);
        ExpectQuadrants(frame, decoded);
        ++decoded;
    }
    EXPECT_EQ(decoded, kFrames);
    EXPECT_TRUE(decoder.AtEnd());

    // A rewind starts over at the first picture.
    ASSERT_TRUE(decoder.Rewind());
    // The decoder had reached its end, so this also shows that decoding resumes after a rewind.
    ASSERT_TRUE(decoder.DecodeFrame(frame));
    EXPECT_EQ(frame.number, 0);
    ExpectQuadrants(frame, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, DecoderChromaTest,
                         testing::Values(ORX::CHROMA_420, ORX::CHROMA_422, ORX::CHROMA_444));

TEST(DecoderAlphaTest, AlphaHalfBecomesTheTextureAlpha) {
    constexpr int kFrames = 6;
    auto source = Source(Encode(kFrames, true));
    ORX::CTheoraDecoder decoder;
    ASSERT_TRUE(decoder.Open(source.get())) << decoder.Error();
    ASSERT_EQ(decoder.Width(), 4 * kQuadrant); // the clip reports both halves
    ORX::SVideoFrame frame;
    // Null on the first upload; afterwards each call receives the texture the previous one
    // returned, and only the last is deleted here.
    ORX::CTexture* texture = nullptr;
    int decoded = 0;
    while (decoder.DecodeFrame(frame)) {
        texture = ORX::CRender::UploadFrameWithAlpha(frame.rgb.data(), frame.width, frame.height, texture);
        ASSERT_NE(texture, nullptr);
        // The texture is half as wide as the frame, because the alpha half moves into the fourth
        // channel.
        EXPECT_EQ(texture->width, 2 * kQuadrant);
        std::as_const(*texture).WithPixels([&](const ORX::CImage& image) {
            for (int q = 0; q < 4; ++q) {
                const int x = (q % 2) * kQuadrant + kQuadrant / 2, y = (q / 2) * kQuadrant + kQuadrant / 2;
                const std::uint8_t* texel = image.Row(y) + x * 4; // blue, green, red, alpha
                const Rgb colour = QuadrantColour(decoded, q);
                // Rgb holds red first while the texel holds blue first, so the indices run in
                // opposite directions.
                EXPECT_NEAR(texel[2], colour[0], kTolerance) << "frame " << decoded << " quadrant " << q;
                EXPECT_NEAR(texel[1], colour[1], kTolerance) << "frame " << decoded << " quadrant " << q;
                EXPECT_NEAR(texel[0], colour[2], kTolerance) << "frame " << decoded << " quadrant " << q;
                EXPECT_NEAR(texel[3], QuadrantAlpha(decoded, q), kTolerance)
                    << "frame " << decoded << " quadrant " << q;
            }
        });
        ++decoded;
    }
    EXPECT_EQ(decoded, kFrames);
    delete texture;
}

// Hand-made planes pin the chroma sample each pixel reads and the studio-range scaling.
TEST(YCbCrTest, EachFormatReadsItsOwnChromaSample) {
    struct Case {
        ORX::ChromaFormat format;
        int chromaWidth, chromaHeight;
    };
    // 4:2:0 halves the chroma in both directions, 4:2:2 only across, and 4:4:4 not at all.
    const Case cases[] = {{ORX::CHROMA_420, 2, 2}, {ORX::CHROMA_422, 2, 4}, {ORX::CHROMA_444, 4, 4}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> luma(16, 126); // (126 - 16) * 255 / 219 = 128
        std::vector<std::uint8_t> cb(std::size_t(c.chromaWidth * c.chromaHeight), 128);
        std::vector<std::uint8_t> cr(cb.size(), 128);
        const int last = c.chromaWidth * c.chromaHeight - 1;
        // Cr 240 is 112 above neutral, which pushes red from 128 past 255, where it is clamped.
        cr[std::size_t(last)] = 240; // only the bottom-right chroma sample is red-shifted
        const ORX::SPlane planes[3] = {{luma.data(), 4, 4, 4},
                                       {cb.data(), c.chromaWidth, c.chromaHeight, c.chromaWidth},
                                       {cr.data(), c.chromaWidth, c.chromaHeight, c.chromaWidth}};
        std::uint8_t rgb[4 * 4 * 3];
        ORX::ConvertYCbCrToRgb(planes, c.format, 0, 0, 4, 4, rgb);
        // The number of pixels sharing one chroma sample: 2 by 2 for 4:2:0, 2 by 1 for 4:2:2, and
        // 1 by 1 for 4:4:4.
        const int spanX = 4 / c.chromaWidth, spanY = 4 / c.chromaHeight;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // True for the pixels covered by the last sample: for 4:2:2 those are x 2 and 3 in
                // row 3.
                const bool shifted = x >= 4 - spanX && y >= 4 - spanY;
                const std::uint8_t* p = rgb + (y * 4 + x) * 3;
                EXPECT_EQ(p[0], shifted ? 255 : 128) << "format " << c.format << " at " << x << "," << y;
                // Blue does not depend on Cr, so it stays at 128 everywhere. Green does depend on
                // it and is not compared.
                EXPECT_EQ(p[2], 128) << "format " << c.format << " at " << x << "," << y;
            }
    }
    // Studio black and white reach the full range.
    for (const auto& [y, expected] : {std::pair{16, 0}, std::pair{235, 255}}) {
        // Neutral chroma leaves only the luma scaling: (235 - 16) * 255 / 219 = 255 in all three
        // channels.
        const std::uint8_t l = std::uint8_t(y), mid = 128;
        const ORX::SPlane planes[3] = {{&l, 1, 1, 1}, {&mid, 1, 1, 1}, {&mid, 1, 1, 1}};
        std::uint8_t rgb[3];
        ORX::ConvertYCbCrToRgb(planes, ORX::CHROMA_444, 0, 0, 1, 1, rgb);
        EXPECT_EQ(rgb[0], expected);
        EXPECT_EQ(rgb[1], expected);
        EXPECT_EQ(rgb[2], expected);
    }
}

TEST(DecoderDamageTest, RefusesDataWithoutTheoraAndSurvivesATruncatedClip) {
    std::vector<std::uint8_t> garbage(5000);
    // Neighbouring bytes differ by 37 modulo 256, so no two are equal and the page mark "OggS",
    // with its double g, cannot occur.
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = std::uint8_t(i * 37 + 11);
    auto noise = Source(garbage);
    ORX::CTheoraDecoder refused;
    EXPECT_FALSE(refused.Open(noise.get()));
    EXPECT_FALSE(refused.Error().empty());
    ORX::SVideoFrame frame;
    // Decoding after a refused Open must report no frame.
    EXPECT_FALSE(refused.DecodeFrame(frame));

    // Cut inside the data after the two header pages: the headers read, the frames run out.
    std::vector<std::uint8_t> clip = Encode(10, false);
    std::size_t dataStart = 0;
    // Searching from dataStart + 1 skips the mark at the current position, so two rounds lead from
    // the first page to the third.
    for (int page = 0; page < 2; ++page)
        dataStart =
            std::string_view(reinterpret_cast<const char*>(clip.data()), clip.size()).find("OggS", dataStart + 1);
    ASSERT_NE(dataStart, std::string_view::npos);
    // Keeps both header pages and half of the bytes after them.
    clip.resize(dataStart + (clip.size() - dataStart) / 2);
    auto cut = Source(clip);
    ORX::CTheoraDecoder decoder;
    ASSERT_TRUE(decoder.Open(cut.get()));
    int decoded = 0;
    // The bound of 100 ends the loop even if the decoder kept returning frames.
    while (decoder.DecodeFrame(frame) && decoded < 100)
        ++decoded;
    EXPECT_LT(decoded, 10);
    EXPECT_TRUE(decoder.AtEnd());
}

// A header claiming a picture larger than any image we accept was once decoded at that size.
TEST(DecoderDamageTest, RefusesAPictureLargerThanTheImageLimit) {
    std::vector<std::uint8_t> clip = Encode(2, false);
    const std::string_view bytes(reinterpret_cast<const char*>(clip.data()), clip.size());
    // The Theora identification header begins with this packet type byte and name; the offsets
    // passed to put count from here.
    const std::size_t info = bytes.find("\x80theora");
    ASSERT_LT(info, std::size_t(200)) << "the identification header sits in the first page";
    // Writes the lowest count bytes of value, highest first, as Theora header fields are stored:
    // 513 in two bytes becomes 2, 1.
    auto put = [&](std::size_t at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            clip[info + at + i] = std::uint8_t(value >> (8 * (count - 1 - i)));
    };
    put(10, 513, 2);  // frame width in macroblocks: 8208 pixels
    put(12, 513, 2);  // frame height
    // The picture must fit inside the frame for the header to be consistent, so 8200 stays below
    // 8208 and the size alone is left to refuse.
    put(14, 8200, 3); // picture width
    put(17, 8200, 3); // picture height
    put(20, 0, 1);    // picture offsets
    put(21, 0, 1);
    ogg_page page;
    page.header = clip.data();
    // An Ogg page header has 27 fixed bytes followed by a segment table, whose length is in byte
    // 26. The table entries add up to the body length.
    page.header_len = 27 + clip[26];
    page.body = clip.data() + page.header_len;
    page.body_len = 0;
    for (int i = 0; i < clip[26]; ++i)
        page.body_len += clip[27 + i];
    // The edited bytes no longer match the page checksum, and libogg drops such a page before the
    // decoder could see the size. The page points into clip, so the new sum is written there.
    ogg_page_checksum_set(&page);

    auto source = Source(clip);
    ORX::CTheoraDecoder decoder;
    EXPECT_FALSE(decoder.Open(source.get()));
    // The message names the frame size in whole macroblocks, not the picture size of 8200.
    EXPECT_NE(decoder.Error().find("8208x8208"), std::string::npos) << decoder.Error();
}

TEST(MemoryDataSourceTest, ReadsAdvanceAndClampAtTheEnd) {
    auto source = Source({1, 2, 3, 4, 5});
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(source->Read(buffer, 3), 3);
    EXPECT_EQ(buffer[2], 3);
    EXPECT_EQ(source->Position(), 3u);
    // Only two bytes remain, so the read is shortened to 4 and 5 and the count tells how many
    // arrived.
    EXPECT_EQ(source->Read(buffer, 8), 2);
    EXPECT_EQ(buffer[1], 5);
    EXPECT_EQ(source->Read(buffer, 8), 0);
    // A seek past the end stops at the size, 5, and a later seek back makes the data readable
    // again.
    source->Seek(100);
    EXPECT_EQ(source->Position(), 5u);
    source->Seek(1);
    EXPECT_EQ(source->Read(buffer, 1), 1);
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(source->Size(), 5u);
}

} // namespace
