// Encodes the game's video clips: video_gen <output folder>.
#include "LogoClip.h"
#include "OggWriter.h"
#include "TheoraWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool EncodeLogo(const std::string& path, bool alphaHalf) {
    CTheoraWriter writer;
    CTheoraWriter::Settings settings;
    settings.width = alphaHalf ? LogoClip::kWidth * 2 : LogoClip::kWidth;
    settings.height = LogoClip::kHeight;
    settings.fps = LogoClip::kFps;
    settings.quality = 48;
    bool ok = writer.Begin(settings);
    for (int frame = 0; ok && frame < LogoClip::kFrames; ++frame)
        ok = writer.AddFrame(LogoClip::Render(frame, alphaHalf).data());
    std::vector<std::uint8_t> file;
    ok = ok && writer.Finish(file);
    if (!ok || !synth::WriteFile(path, file)) {
        std::fprintf(stderr, "video_gen: cannot write %s: %s\n", path.c_str(),
                     writer.Error().empty() ? "write failed" : writer.Error().c_str());
        return false;
    }
    std::printf("video_gen: %s, %d frames, %zu bytes\n", path.c_str(), LogoClip::kFrames, file.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: video_gen <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "video_gen: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    const bool ok =
        EncodeLogo((folder / "logo.ogv").string(), false) && EncodeLogo((folder / "logo_alpha.ogv").string(), true);
    return ok ? 0 : 1;
}
