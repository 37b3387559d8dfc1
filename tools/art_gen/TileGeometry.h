#pragma once
// Every picture of a tile set shares one canvas so body, face and overlays line up whatever
// hot spot the tile widget uses. The top face is 72 x 96 pixels; at the tile's 0.75 scale that
// is a 54 x 72 cell. The body's depth shows on the right and at the bottom, so tiles further
// right, further down and on higher floors (shifted up-left) are drawn later and cover it.
namespace art::tile {

constexpr int kCanvasW = 94;
constexpr int kCanvasH = 118;
constexpr int kMargin = 6;
constexpr int kFaceW = 72;
constexpr int kFaceH = 96;
constexpr int kDepth = 10;
constexpr double kRadius = 9;
constexpr double kFaceCx = kMargin + kFaceW / 2.0;
constexpr double kFaceCy = kMargin + kFaceH / 2.0;

} // namespace art::tile
