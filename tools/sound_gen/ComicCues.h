#pragma once
// Sound cues of the comic panels, one per story beat (named in the comic files' "audio").
#include "Dsp.h"

namespace synth {

Mono ComicChimes();    // a wind chime on a calm evening
Mono ComicStorm();     // gusts and a roll of thunder
Mono ComicFireworks(); // rockets bursting and crackling
Mono ComicSplash();    // a glass of water tipping over the page
Mono ComicBrush();     // quick brush strokes on paper
Mono ComicPages();     // album pages fanning over
Mono ComicLullaby();   // a music box winding down

} // namespace synth
