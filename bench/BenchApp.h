#pragma once

#include "application/GameApplication.h"
#include "core/Log.h"
#include "platform/Platform.h"

#include <cstdlib>

// One headless application over the built content (build/Resources), made once per benchmark
// program and never torn down. With loadEngine it also loads fonts, atlases and sounds.
inline ORX::CGameApplication& BenchApp(bool loadEngine) {
    static ORX::CGameApplication* app = [loadEngine] {
        setenv("ORX_HEADLESS", "1", 1);
        ORX::Log().SetConsoleEnabled(false);
        auto* a = new ORX::CGameApplication();
        ORX::SetCurrentApplication(a);
        a->Screen().resourceRoot = ORX::ExecutableFolder() + "/../Resources/";
        a->Init();
        a->Render().Init(a->OS().CreateRenderDevice());
        if (loadEngine)
            a->LoadEngine();
        return a;
    }();
    return *app;
}
