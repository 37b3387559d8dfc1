// atlas_pack: packs the generated pictures into sprite atlases (ORXTexturePacker descriptions).
//   atlas_pack <resources folder>
// Sprites keep their resource names ("images/ui/buttons/close/normal.png"), so an image widget
// finds the atlas sprite under the same name it would load as a file; the loose files stay
// beside the atlases as the fallback.
//
// Which folders become atlases, and why:
//   tiles_1, tiles_2  every picture of one tile set: a board draws from one texture. Not
//                     trimmed: body, face and overlays share one canvas and must stay aligned.
//   ui                buttons, checkbox, slider, stars, hearts, arrows, counters, HUD pictures
//                     and the cursor: the common screens draw from one texture. Trimmed
//                     symmetrically (equal amounts from opposite sides) so a centred picture
//                     stays centred even where the trim offset is ignored; the cursor and the
//                     nine-slice panels are not trimmed (tip position, corner geometry).
//   nonograms         the Nonogram cell pictures and tutorial arrow; not trimmed, the cell
//                     layers overlap exactly.
// Large pictures (backgrounds, splash, comics, trophies, editor sheets) stay loose files: they
// fill most of a page on their own and are shown one at a time. So do the logos and the pack
// pictures, which only the title and the pack window show, one edition's at a time: in the ui
// atlas they doubled its page to 2048 x 2048 (16 MB in the driver instead of 8) and made every
// screen upload both editions' pictures.
#include <cstdio>
#include <string>
#include <vector>

#include "AtlasPacker.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: atlas_pack <resources folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    using atlas::Source;
    const std::vector<atlas::AtlasRecipe> atlases = {
        {"tiles_1", {{"images/game/tiles/1", false}}},
        {"tiles_2", {{"images/game/tiles/2", false}}},
        {"ui",
         {{"images/ui/buttons", true},
          {"images/ui/tabs", true},
          {"images/ui/checkbox", true},
          {"images/ui/slider", true},
          {"images/ui/hint_meter", false},
          {"images/ui/panels", false},
          {"images/ui/star_full.png", true},
          {"images/ui/star_empty.png", true},
          {"images/ui/star_big_full.png", true},
          {"images/ui/star_big_empty.png", true},
          {"images/ui/heart_full.png", true},
          {"images/ui/heart_empty.png", true},
          {"images/ui/arrow_left.png", true},
          {"images/ui/arrow_right.png", true},
          {"images/ui/counter.png", true},
          {"images/ui/divider.png", false},
          {"images/ui/curtain.png", false},
          {"images/ui/white.png", false},
          {"images/hud", true},
          {"images/cursor.png", false}}},
        {"nonograms",
         {{"images/nonograms/game/tiles", false},
          {"images/nonograms/game/symbols", false},
          {"images/nonograms/tutorial_arrow.png", false}}},
    };
    bool ok = true;
    for (const auto& recipe : atlases)
        ok &= atlas::PackAtlas(root, recipe);
    return ok ? 0 : 1;
}
