#pragma once

#include "core/TimeManager.h"
#include "core/Types.h"
#include "platform/InputState.h"
#include "platform/Render.h"
#include "platform/Screen.h"
#include "resources/AtlasRegistry.h"
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/FontManager.h"
#include "resources/Localization.h"
#include "resources/PictureLookup.h"
#include "resources/ResourcesManager.h"
#include "resources/TextureManager.h"
#include "sound/SoundManager.h"

namespace ORX::vesper::ui {

// The services widgets use, filled in by whoever runs them (the application, a tool, a test
// fixture). Widgets read them through Ui() and never reach for the application itself.
struct CUiContext {
    CRender* render = nullptr;
    CScreen* screen = nullptr;
    const Vector* designSize = nullptr; // the design size the screen fit maps onto
    CInputState* input = nullptr;
    IFileSystem* files = nullptr;
    CResourcesManager* resources = nullptr;
    const CEditionsMap* editions = nullptr;
    const CAtlasRegistry* atlases = nullptr;
    CTextureManager* textures = nullptr;
    CLocalization* localization = nullptr;
    CFontManager* fonts = nullptr;
    ITimeManager* time = nullptr;
    CSoundManager* sound = nullptr;

    CRender& Render() const { return *render; }
    CScreen& Screen() const { return *screen; }
    Vector DesignSize() const { return *designSize; }
    CInputState& Input() const { return *input; }
    IFileSystem& Files() const { return *files; }
    CResourcesManager& Resources() const { return *resources; }
    const CEditionsMap& Editions() const { return *editions; }
    const CAtlasRegistry& Atlases() const { return *atlases; }
    CTextureManager& TextureManager() const { return *textures; }
    CLocalization& Localization() const { return *localization; }
    CFontManager& Fonts() const { return *fonts; }
    ITimeManager& Time() const { return *time; }
    CSoundManager& Sound() const { return *sound; }
    // Where pictures named in layouts come from, in the widgets' current language.
    CPictureSources Pictures() const;
};

// The context of the running program; null when nothing runs (every field is set otherwise).
const CUiContext* Ui();
void SetUi(const CUiContext* context);

} // namespace ORX::vesper::ui
