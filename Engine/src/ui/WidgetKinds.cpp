#include "ui/WidgetKinds.h"

#include "ui/UiContext.h"
#include "core/Utf.h"
#include "resources/FontManager.h"
#include "ui/AreaWidget.h"
#include "ui/ButtonWidget.h"
#include "ui/CheckboxWidget.h"
#include "ui/ClipWidget.h"
#include "ui/EmitterWidget.h"
#include "ui/ImageWidget.h"
#include "ui/InputTextWidget.h"
#include "ui/ListViewWidget.h"
#include "ui/SliderWidget.h"
#include "ui/SpriteAnimationWidget.h"
#include "ui/TextButtonWidget.h"
#include "ui/TextWidget.h"
#include "ui/VideoWidget.h"
#include "ui/WidgetFactory.h"

namespace ORX::vesper::ui {
namespace {

UiSoundPlayer& SoundPlayer() {
    static UiSoundPlayer player;
    return player;
}

WidgetLocaleProvider& LocaleProvider() {
    static WidgetLocaleProvider provider;
    return provider;
}

WidgetClock& Clock() {
    static WidgetClock clock;
    return clock;
}

} // namespace

void RegisterWidgetKinds() { RegisterWidgetKinds(CWidgetFactory::Instance()); }

void RegisterWidgetKinds(CWidgetFactory& factory) {
    factory.Register<CAreaWidget>("area");
    factory.Register<CButtonWidget>("button");
    factory.Register<CCheckboxWidget>("checkbox");
    factory.Register<CImageWidget>("image");
    factory.Register<CListViewWidget>("list");
    factory.Register<CSliderWidget>("slider");
    factory.Register<CInputTextWidget>("input_text");
    factory.Register<CTextButtonWidget>("text_button");
    factory.Register<CTextWidget>("text");
    factory.Register<CSpriteAnimationWidget>("sprite_animation");
    factory.Register<CClipWidget>("clip");
    factory.Register<particles::CEmmiterWidget>("particle");
    factory.Register<CVideoWidget>("video");
}

void SetUiSoundPlayer(UiSoundPlayer player) { SoundPlayer() = std::move(player); }

void PlayUiSound(const std::string& name) {
    if (!name.empty() && SoundPlayer())
        SoundPlayer()(name);
}

void SetWidgetLocaleProvider(WidgetLocaleProvider provider) { LocaleProvider() = std::move(provider); }

std::string WidgetLocaleName() {
    if (LocaleProvider()) {
        std::string locale = LocaleProvider()();
        if (!locale.empty())
            return locale;
    }
    if (Ui() && !Ui()->Localization().GetLocale().empty())
        return Ui()->Localization().GetLocale();
    return "en";
}

std::u16string WidgetLocalizedText(const std::string& key) {
    return Ui() ? Ui()->Localization().GetText(key) : Utf8ToUtf16(key);
}

std::u16string WidgetDeviceText(const std::string& key) {
    if (Ui() && Ui()->input && Ui()->Input().PadIsLastDevice()) {
        const std::u16string& pad = Ui()->Localization().GetText(key + "_pad");
        if (pad != u"default_text")
            return pad;
    }
    return WidgetLocalizedText(key);
}

void OnInputDeviceChange(std::weak_ptr<bool> alive, std::function<void()> changed) {
    if (!Ui() || !Ui()->input)
        return;
    Ui()->Input().listeners.AddListener(CInputState::EV_DEVICE_CHANGED, 0,
                                        [alive = std::move(alive), changed = std::move(changed)](const CEvent&) {
                                            if (const auto token = alive.lock(); token && *token)
                                                changed();
                                        });
}

const SFont& WidgetFont(const std::string& name) {
    static const SFont kEmpty;
    return Ui() ? Ui()->Fonts().GetFont(name) : kEmpty;
}

void SetWidgetClock(WidgetClock clock) { Clock() = std::move(clock); }

double WidgetTimeSeconds() {
    if (Clock())
        return Clock()();
    return Ui() ? Ui()->Time().GetTime() / 1000.0 : 0.0;
}

} // namespace ORX::vesper::ui
