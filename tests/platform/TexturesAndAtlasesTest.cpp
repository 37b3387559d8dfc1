#include "core/Log.h"
#include "platform/Render.h"
#include "resources/AtlasRegistry.h"
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/ResourcesManager.h"
#include "platform/Texture.h"
#include "resources/Image.h"
#include "resources/TextureManager.h"
#include "resources/TextureResource.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Textures : public testing::Test {
protected:
    Textures() : files(folder.Str() + "/", editions), resources(files) {
        manager.RegisterKinds(resources);
        logListener = ORX::Log().AddListener([this](const ORX::SLogLine& line) {
            if (line.level == ORX::LOG_ERROR)
                errors.push_back(line.text);
        });
    }
    ~Textures() override { ORX::Log().RemoveListener(logListener); }

    void WriteImage(const std::string& name, int width, int height) {
        ORX::CImage image;
        image.Allocate(width, height);
        std::string error;
        std::filesystem::create_directories(std::filesystem::path(folder.Str() + "/" + name).parent_path());
        ASSERT_TRUE(ORX::WritePng(folder.Str() + "/" + name, image, error)) << error;
    }

    ORX::CTextureResource* Get(const std::string& name) {
        return dynamic_cast<ORX::CTextureResource*>(resources.Get(name));
    }

    TempFolder folder;
    ORX::CEditionsMap editions;
    ORX::CFileSystem files;
    ORX::CResourcesManager resources;
    ORX::CTextureManager manager;
    std::vector<std::string> errors;
    int logListener = 0;
};

TEST_F(Textures, PlaceholderIsRedBandOverYellowAndBlue) {
    const ORX::CImage image = ORX::CTextureManager::BuiltinImage();
    ASSERT_EQ(image.width, 32);
    auto texel = [&](int x, int y) {
        std::uint32_t value;
        std::memcpy(&value, image.Row(y) + x * 4, 4);
        return value;
    };
    EXPECT_EQ(texel(11, 0), 0xFFFFFF00u);
    EXPECT_EQ(texel(12, 0), 0xFFFF0000u);
    EXPECT_EQ(texel(20, 31), 0xFFFF0000u);
    EXPECT_EQ(texel(21, 15), 0xFFFFFF00u);
    EXPECT_EQ(texel(0, 16), 0xFF0000FFu);
}

TEST_F(Textures, ImagesLoadAndReportTheirTexelMemory) {
    WriteImage("images/wide.png", 512, 256);
    ORX::CTextureResource* texture = Get("images/wide.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->IsPlaceholder());
    EXPECT_EQ(texture->width, 512);
    EXPECT_EQ(texture->Texture()->height, 256.0f);
    EXPECT_EQ(texture->ReportSizeKb(), 512);
    EXPECT_EQ(texture->Data(), nullptr) << "the file bytes are dropped once decoded";
    EXPECT_TRUE(errors.empty());
}

TEST_F(Textures, PixelsAreDecodedOnlyWhenFirstUsed) {
    WriteImage("images/later.png", 64, 16);
    ORX::CTextureResource* texture = Get("images/later.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 64) << "the size is known from the header";
    EXPECT_EQ(texture->Texture()->width, 64.0f);
    EXPECT_TRUE(texture->Texture()->IsDecodePending()) << "a texture nobody drew holds no pixels";
    int decodedWidth = 0;
    std::size_t bytes = 0;
    texture->Texture()->WithPixels([&](const ORX::CImage& image, bool& changed) {
        decodedWidth = image.width;
        bytes = image.pixels.size();
        EXPECT_TRUE(changed) << "the device uploads the freshly decoded pixels";
    });
    EXPECT_EQ(decodedWidth, 64);
    EXPECT_EQ(bytes, 64u * 16u * 4u);
    EXPECT_FALSE(texture->Texture()->IsDecodePending());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Textures, ABodyFoundDamagedWhenFirstUsedShowsThePlaceholder) {
    WriteImage("images/cut.png", 64, 64);
    const std::string path = folder.Str() + "/images/cut.png";
    // The header and the closing chunk stay, the pixels between are junk.
    std::string bytes = TempFolder::Read(path);
    ASSERT_GT(bytes.size(), 60u);
    std::fill(bytes.begin() + 41, bytes.end() - 12, '\x13');
    folder.Write("images/cut.png", bytes);
    ORX::CTextureResource* texture = Get("images/cut.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 64);
    const ORX::CTexture& lazy = *texture->Texture();
    const std::vector<bool> mask = ORX::CRender::BuildAlphaMask(lazy, 0, 0, 1, 1).cells;
    EXPECT_EQ(mask, (std::vector<bool>{true, true, true, true})) << "the opaque placeholder stands in";
    EXPECT_EQ(lazy.width, 32.0f) << "with its own size";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("images/cut.png"), std::string::npos) << errors[0];
}

TEST_F(Textures, MissingAndDamagedImagesShowThePlaceholder) {
    folder.Write("images/broken.png", "\x89PNG\r\n\x1a\n but then nothing useful");
    folder.Write("images/noise.jpg", std::string(500, '\x13'));
    for (const char* name : {"images/missing.png", "images/broken.png", "images/noise.jpg"}) {
        errors.clear();
        ORX::CTextureResource* texture = Get(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_TRUE(texture->IsPlaceholder()) << name;
        EXPECT_EQ(texture->Texture(), manager.Builtin()) << name;
        EXPECT_EQ(texture->width, 32) << name;
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
    }
    resources.Purge(); // the placeholder survives its users
    EXPECT_EQ(manager.Builtin()->width, 32.0f);
}

TEST_F(Textures, AlphaMaskReadsTheKeptPixelsAndClipsToTheTexture) {
    ORX::CImage image;
    image.Allocate(2, 2);
    image.pixels[3] = 255;       // (0, 0) opaque
    image.pixels[4 * 3 + 3] = 1; // (1, 1) nearly transparent, still hit
    ORX::CTexture texture(std::move(image));
    const ORX::CAlphaMask mask = ORX::CRender::BuildAlphaMask(texture, 0, 0, 2, 2);
    EXPECT_EQ(mask.columns, 3);
    EXPECT_EQ(mask.rows, 3);
    EXPECT_TRUE(mask.At(0, 0));
    EXPECT_FALSE(mask.At(1, 0));
    EXPECT_TRUE(mask.At(1, 1));
    EXPECT_FALSE(mask.At(2, 2)) << "outside the texture stays false";
    const ORX::CAlphaMask offset = ORX::CRender::BuildAlphaMask(texture, 1, 1, 1, 1);
    EXPECT_TRUE(offset.At(0, 0));
}

TEST_F(Textures, VideoFramesSwapChannelsAndTakeAlphaFromTheRightHalf) {
    const std::uint8_t rgb[] = {10, 20, 30};
    std::unique_ptr<ORX::CTexture> frame(ORX::CRender::UploadFrame(rgb, 3, 1, 1, nullptr));
    frame->WithPixels([](const ORX::CImage& image, bool& changed) {
        EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{30, 20, 10, 255}));
        EXPECT_TRUE(changed) << "the UI thread uploads it before drawing";
    });
    const std::uint8_t rgba[] = {1, 2, 3, 4};
    EXPECT_EQ(ORX::CRender::UploadFrame(rgba, 4, 1, 1, frame.get()), frame.get());
    frame->WithPixels([](const ORX::CImage& image, bool&) {
        EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{3, 2, 1, 4}));
    });
    // Two texels of colour, then their two alpha pixels.
    const std::uint8_t sideBySide[] = {1, 2, 3, 4, 5, 6, 77, 0, 0, 88, 0, 0};
    std::unique_ptr<ORX::CTexture> masked(ORX::CRender::UploadFrameWithAlpha(sideBySide, 4, 1, nullptr));
    EXPECT_EQ(masked->width, 2.0f);
    masked->WithPixels([](const ORX::CImage& image, bool&) {
        EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{3, 2, 1, 77, 6, 5, 4, 88}));
    });
}

class Atlases : public Textures {
protected:
    ORX::CAtlasRegistry atlases;
};

TEST_F(Atlases, FormatAGrowsEachRectangleByHalfATexel) {
    folder.Write("atlases/ui.xml", R"(<atlas width="1024" height="512">
        <image id="button" x="5" y="6" width="100" height="50" u1="0" u2="0.5" v1="0.25" v2="0.5"
               atlas="ui.png" ox="3" oy="4" bwidth="7" bheight="8" cw="9" ch="10"/>
    </atlas>)");
    atlases.LoadAtlases(files, resources, "atlases");
    const ORX::CSprite* sprite = atlases.Find("button");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->textureName, "atlases/ui.png");
    EXPECT_EQ(sprite->atlasName, "ui");
    EXPECT_FLOAT_EQ(sprite->u1, -0.00048828125f);
    EXPECT_FLOAT_EQ(sprite->u2, 0.50048828125f);
    EXPECT_FLOAT_EQ(sprite->v1, 0.25f - 0.0009765625f);
    EXPECT_FLOAT_EQ(sprite->width, 100.0f);
    EXPECT_FLOAT_EQ(sprite->ox, 3.0f);
    EXPECT_FLOAT_EQ(sprite->bheight, 8.0f);
    EXPECT_FLOAT_EQ(sprite->ch, 10.0f);
}

TEST_F(Atlases, FormatBNamesTheTextureAndSkipsOtherFiles) {
    folder.Write("atlases/packed.xml", R"(<ORXTexturePacker>
        <texture id="atlas0.png" width="256" height="256">
            <images><image id="tile" width="32" height="32" u1="0.5" u2="0.625" v1="0" v2="0.125" cw="5"/></images>
        </texture>
        <texture id="atlas1.png" width="128" height="128">
            <images><image id="gem" width="16" height="16" u1="0" u2="1" v1="0" v2="1"/></images>
        </texture>
    </ORXTexturePacker>)");
    folder.Write("atlases/OLD.XML", R"(<atlas width="8" height="8"><image id="stale" atlas="x.png"/></atlas>)");
    folder.Write("atlases/packed.xml.bak", R"(<atlas width="8" height="8"><image id="stale" atlas="x.png"/></atlas>)");
    atlases.LoadAtlases(files, resources, "atlases");
    EXPECT_EQ(atlases.Count(), 2u);
    EXPECT_EQ(atlases.Find("stale"), nullptr);
    const ORX::CSprite* tile = atlases.Find("tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->textureName, "atlases/atlas0.png");
    EXPECT_FLOAT_EQ(tile->u1, 0.5f - 0.5f / 256);
    EXPECT_FLOAT_EQ(tile->cw, 0.0f) << "format B has no cell size";
    ASSERT_NE(atlases.Find("gem"), nullptr);
    EXPECT_EQ(atlases.Find("gem")->textureName, "atlases/atlas1.png");
    EXPECT_FLOAT_EQ(atlases.Find("gem")->v2, 1.0f + 0.5f / 128);
}

TEST_F(Atlases, LaterAtlasWinsAndBrokenDescriptionsGiveNothing) {
    atlases.LoadAtlas(resources, "atlases", "atlases/missing.xml", "missing");
    folder.Write("atlases/broken.xml", "<atlas width=");
    atlases.LoadAtlas(resources, "atlases", "atlases/broken.xml", "broken");
    EXPECT_EQ(atlases.Count(), 0u);
    folder.Write("atlases/a.xml", R"(<atlas width="2" height="2"><image id="s" atlas="a.png"/></atlas>)");
    folder.Write("atlases/b.xml", R"(<atlas width="2" height="2"><image id="s" atlas="b.png"/></atlas>)");
    atlases.LoadAtlas(resources, "atlases", "atlases/a.xml", "a");
    atlases.LoadAtlas(resources, "atlases", "atlases/b.xml", "b");
    ASSERT_NE(atlases.Find("s"), nullptr);
    EXPECT_EQ(atlases.Find("s")->textureName, "atlases/b.png");
}

} // namespace
