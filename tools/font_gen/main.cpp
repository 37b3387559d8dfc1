// font_gen: bitmap fonts (BMFont XML with kerning, white glyphs on a transparent texture) for
// every text style of the screens, and the font list xml/fonts.xml.
//   font_gen <resources folder> [extra text files (XML)...]
//   font_gen --sample <resources folder> <font name> <text> <out.png>   review one line of text
//   font_gen --builtin <out.h>   the engine's compiled-in fallback font
// The character set is the five shipped languages' alphabets plus every character of the text
// files given (the string table), so no translation ever meets a missing glyph.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "BuiltinFont.h"
#include "Charset.h"
#include "FontBuilder.h"
#include "FontSample.h"

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--sample") == 0)
        return fontgen::WriteSample(argv[2], argv[3], argv[4], argv[5]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--builtin") == 0)
        return fontgen::WriteBuiltinFont(argv[2]) ? 0 : 1;
    if (argc < 2) {
        std::fprintf(stderr, "usage: font_gen <resources folder> [text files...]\n");
        return 2;
    }
    const std::string root = argv[1];
    std::set<char32_t> chars = fontgen::BaseCharset();
    for (int i = 2; i < argc; ++i)
        if (!fontgen::AddXmlText(argv[i], chars))
            std::fprintf(stderr, "font_gen: cannot read %s\n", argv[i]);

    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    const std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // The display face for titles and buttons; DejaVu Sans Bold fills any letter it lacks.
    const std::vector<std::string> display = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                              dejavu + "DejaVuSans-Bold.ttf", cjk};
    using fontgen::Effect;
    // name, faces (first that has the glyph wins), pixel size, effect.
    const std::vector<fontgen::FontStyle> fonts = {
        {"title", display, 54, Effect::kOutline},
        {"heading", display, 36, Effect::kOutline},
        {"subheading", display, 28, Effect::kShadow},
        {"button", display, 28, Effect::kShadow},
        {"button_small", display, 22, Effect::kShadow},
        // The same faces without the baked dark edge, for dark text on light panels.
        {"title_plain", display, 54, Effect::kNone},
        {"heading_plain", display, 36, Effect::kNone},
        {"subheading_plain", display, 28, Effect::kNone},
        {"button_plain", display, 28, Effect::kNone},
        {"button_small_plain", display, 22, Effect::kNone},
        {"body", {dejavu + "DejaVuSans.ttf", cjk}, 22, Effect::kNone},
        {"body_outline", {dejavu + "DejaVuSans-Bold.ttf", cjk}, 24, Effect::kOutline},
        {"small", {dejavu + "DejaVuSansCondensed.ttf", cjk}, 17, Effect::kNone},
        {"numbers", {dejavu + "DejaVuSans-Bold.ttf", cjk}, 34, Effect::kOutline},
        {"clue", {dejavu + "DejaVuSansCondensed-Bold.ttf", cjk}, 22, Effect::kNone},
        // The engine's statistics overlay asks for "text".
        {"text", {dejavu + "DejaVuSansCondensed.ttf", cjk}, 18, Effect::kOutline},
    };
    return fontgen::WriteFonts(root, fonts, chars) ? 0 : 1;
}
