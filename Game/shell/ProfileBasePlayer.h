#pragma once

#include <cstdint>
#include <string>

namespace pugi {
class xml_node;
}

// A player id as 16 lowercase hex digits, and back; anything else reads as 0.
std::string PlayerIdText(std::uint64_t id);
std::uint64_t ParsePlayerId(const std::string& text);

// The system settings every profile carries, whatever the game. Names are UTF-8.
class CBasePlayer {
public:
    explicit CBasePlayer(int slot) : m_slot(slot) {}
    virtual ~CBasePlayer() = default;

    virtual void Reset();
    // Adds this profile's elements to an empty document (or reads them from one).
    virtual void Save(pugi::xml_node document) const;
    virtual void Load(pugi::xml_node document);

    bool IsCreated() const { return m_created; }
    void SetCreated(bool created) { m_created = created; }
    bool IsCorrupted() const { return m_corrupted; }
    void SetCorrupted(bool corrupted) { m_corrupted = corrupted; }
    // Stable for the player's life, whatever their name or slot; 0 = none yet (an old save).
    std::uint64_t GetId() const { return m_id; }
    void SetId(std::uint64_t id) { m_id = id; }
    static std::uint64_t NewId(); // random, never 0
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int GetSlot() const { return m_slot; }
    void SetSlot(int slot) { m_slot = slot; }
    bool IsFullscreen() const { return m_fullscreen; }
    void SetFullscreen(bool fullscreen) { m_fullscreen = fullscreen; }
    float GetSoundVolume() const { return m_soundVolume; }
    void SetSoundVolume(float volume) { m_soundVolume = volume; }
    float GetMusicVolume() const { return m_musicVolume; }
    void SetMusicVolume(float volume) { m_musicVolume = volume; }
    bool IsCustomCursor() const { return m_customCursor; }
    void SetCustomCursor(bool on) { m_customCursor = on; }
    // Nonograms: palette entries also show a shape, for players who confuse colours.
    bool IsColorSymbols() const { return m_colorSymbols; }
    void SetColorSymbols(bool on) { m_colorSymbols = on; }

    // Volumes, window mode, cursor and colour symbols: what a new player inherits from the one before.
    void CopySystemSettings(const CBasePlayer& from);

protected:
    bool m_created = false;
    bool m_corrupted = false;
    std::uint64_t m_id = 0;
    std::string m_name = "Player";
    int m_slot = -1;
    bool m_fullscreen = false;
    float m_soundVolume = 50.0f;
    float m_musicVolume = 50.0f;
    bool m_customCursor = false;
    bool m_colorSymbols = false;
};
