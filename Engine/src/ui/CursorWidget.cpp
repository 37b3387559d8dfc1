#include "ui/CursorWidget.h"

#include "core/Image.h"
#include "resources/AtlasRegistry.h"
#include "resources/FileSystem.h"
#include "resources/Image.h"
#include "resources/PictureLookup.h"
#include "ui/ImageWidget.h"
#include "ui/UiContext.h"
#include "ui/WidgetFactory.h"

#include <algorithm>
#include <cmath>

namespace ORX::vesper::ui {

void CCursorWidget::OnCreate() {
    // A pointer never takes part in input itself.
    SetCatchTouch(false);
    SetCatchKeys(false);
    m_image = CreateWidgetOf<CImageWidget>();
    // Upper-left to upper-left: the picture hangs from the pointer whatever the container's size.
    m_image->SetHotSpot(HS_UL);
    m_image->SetAnchor(HS_UL);
    AddChild(m_image);
}

void CCursorWidget::SetPicture(const std::string& texture) { m_image->SetTexture(texture); }

const std::string& CCursorWidget::PictureName() const { return m_image->GetTexturePath(); }

namespace {

// Bilinear resampling on premultiplied alpha, so clear pixels lend no colour to the edge, as
// the renderer's linear filtering of the same picture shows it.
CImage Resample(const CImage& source, int width, int height) {
    CImage out;
    out.Allocate(width, height);
    out.hasAlpha = true;
    auto texel = [&](int x, int y, int channel) {
        x = std::clamp(x, 0, source.width - 1);
        y = std::clamp(y, 0, source.height - 1);
        const std::uint8_t* p = source.Row(y) + x * 4;
        return channel == 3 ? float(p[3]) : float(p[channel]) * float(p[3]) / 255.0f;
    };
    const float sx = float(source.width) / float(width), sy = float(source.height) / float(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float fx = (float(x) + 0.5f) * sx - 0.5f, fy = (float(y) + 0.5f) * sy - 0.5f;
            const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
            const float ax = fx - float(x0), ay = fy - float(y0);
            float value[4];
            for (int c = 0; c < 4; ++c)
                value[c] = (texel(x0, y0, c) * (1 - ax) + texel(x0 + 1, y0, c) * ax) * (1 - ay) +
                           (texel(x0, y0 + 1, c) * (1 - ax) + texel(x0 + 1, y0 + 1, c) * ax) * ay;
            std::uint8_t* p = out.Row(y) + x * 4;
            p[3] = std::uint8_t(std::lround(std::clamp(value[3], 0.0f, 255.0f)));
            for (int c = 0; c < 3; ++c)
                p[c] = value[3] > 0.0f ? std::uint8_t(std::lround(std::clamp(value[c] * 255.0f / value[3], 0.0f, 255.0f)))
                                       : 0;
        }
    return out;
}

} // namespace

bool CCursorWidget::BuildPicture(float pixelsPerUnit, CImage& out) const {
    out = CImage();
    if (!Ui() || PictureName().empty() || !(pixelsPerUnit > 0.0f))
        return false;
    // The texture's own pixels are the driver's once uploaded, so the file is read again.
    const CPicture picture = LookUpPicture(PictureName(), Ui()->Pictures());
    if (!picture.found)
        return false;
    FileData file = Ui()->Files().LoadFile(PictureTextureName(PictureName(), Ui()->Pictures()));
    std::string error;
    std::optional<CImage> decoded =
        file.failed ? std::nullopt : DecodeImage(file.data.get(), std::size_t(file.size), error);
    if (!decoded || decoded->width <= 0 || decoded->height <= 0)
        return false;
    // The part of the file that is the picture, placed in its untrimmed box (in file pixels).
    const auto& uv = picture.uv;
    const int left = std::clamp(int(std::lround(uv[0] * float(decoded->width))), 0, decoded->width);
    const int top = std::clamp(int(std::lround(uv[1] * float(decoded->height))), 0, decoded->height);
    const int right = std::clamp(int(std::lround(uv[2] * float(decoded->width))), left, decoded->width);
    const int bottom = std::clamp(int(std::lround(uv[3] * float(decoded->height))), top, decoded->height);
    if (right <= left || bottom <= top || !(picture.size.x > 0.0f))
        return false;
    const float filePixelsPerUnit = float(right - left) / picture.size.x;
    const Vector box = picture.sprite && picture.untrimmed.x > 0.0f ? picture.untrimmed : picture.size;
    const Vector offset = picture.sprite ? picture.trimOffset : Vector();
    CImage canvas;
    canvas.Allocate(std::max(1, int(std::lround(box.x * filePixelsPerUnit))),
                    std::max(1, int(std::lround(box.y * filePixelsPerUnit))));
    const int dx = int(std::lround(offset.x * filePixelsPerUnit)), dy = int(std::lround(offset.y * filePixelsPerUnit));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const int cx = x - left + dx, cy = y - top + dy;
            if (cx >= 0 && cy >= 0 && cx < canvas.width && cy < canvas.height)
                std::copy_n(decoded->Row(y) + x * 4, 4, canvas.Row(cy) + cx * 4);
        }
    const float scale = std::fabs(GetScale().x * m_image->GetScale().x) * pixelsPerUnit;
    const int width = std::max(1, int(std::lround(box.x * scale)));
    const int height = std::max(1, int(std::lround(box.y * scale)));
    if (width > 256 || height > 256)
        return false; // no window system shows a pointer that large
    out = width == canvas.width && height == canvas.height ? std::move(canvas) : Resample(canvas, width, height);
    return true;
}

} // namespace ORX::vesper::ui
