#include "shell/ProfileBasePlayer.h"

#include "shell/ProfileXml.h"
#include "shell/ShellRules.h"

#include <pugixml.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <random>

std::string PlayerIdText(std::uint64_t id) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
    return text;
}

std::uint64_t ParsePlayerId(const std::string& text) {
    std::uint64_t id = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, id, 16);
    return text.size() == 16 && error == std::errc() && at == end ? id : 0;
}

std::uint64_t CBasePlayer::NewId() {
    // The clock joins in where random_device is weak, so two players made alike still differ.
    static std::mt19937_64 engine([] {
        std::random_device device;
        const auto now = std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
        std::seed_seq seed{device(), device(), std::uint32_t(now), std::uint32_t(now >> 32)};
        return std::mt19937_64(seed);
    }());
    std::uint64_t id = 0;
    while (id == 0)
        id = engine();
    return id;
}

void CBasePlayer::Reset() {
    m_created = true;
    if (m_id == 0)
        m_id = NewId();
    m_fullscreen = false;
    m_soundVolume = 50.0f;
    m_musicVolume = 50.0f;
    m_customCursor = false;
    m_colorSymbols = false;
}

void CBasePlayer::Save(pugi::xml_node document) const {
    pugi::xml_node system = document.append_child("system");
    ProfileXml::SetValue(system, "name", m_name);
    ProfileXml::SetValue(system, "created", ProfileXml::Bool(m_created));
    ProfileXml::SetValue(system, "fullscreen", ProfileXml::Bool(m_fullscreen));
    ProfileXml::SetValue(system, "sound_volume", ProfileXml::Float(m_soundVolume));
    ProfileXml::SetValue(system, "music_volume", ProfileXml::Float(m_musicVolume));
    ProfileXml::SetValue(system, "custom_cursor", ProfileXml::Bool(m_customCursor));
    ProfileXml::SetValue(system, "color_symbols", ProfileXml::Bool(m_colorSymbols));
    if (m_id != 0) // last, so the elements before stay where older versions read them
        ProfileXml::SetValue(system, "player_id", PlayerIdText(m_id));
}

void CBasePlayer::Load(pugi::xml_node document) {
    pugi::xml_node system = document.child("system");
    m_name = ProfileXml::Value(system, "name").as_string();
    m_id = ParsePlayerId(ProfileXml::Value(system, "player_id").as_string()); // absent before: 0
    m_created = ProfileXml::Value(system, "created").as_bool();
    m_fullscreen = ProfileXml::Value(system, "fullscreen").as_bool();
    // A hand-edited or damaged save may hold any number; the sound groups take 0..100 only.
    m_soundVolume = ShellRules::ClampVolume(ProfileXml::Value(system, "sound_volume").as_float(0.0f));
    m_musicVolume = ShellRules::ClampVolume(ProfileXml::Value(system, "music_volume").as_float(0.0f));
    m_customCursor = ProfileXml::Value(system, "custom_cursor").as_bool();
    m_colorSymbols = ProfileXml::Value(system, "color_symbols").as_bool(); // absent before: off
}

void CBasePlayer::CopySystemSettings(const CBasePlayer& from) {
    m_musicVolume = from.m_musicVolume;
    m_soundVolume = from.m_soundVolume;
    m_fullscreen = from.m_fullscreen;
    m_customCursor = from.m_customCursor;
    m_colorSymbols = from.m_colorSymbols;
}
