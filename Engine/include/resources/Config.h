#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace pugi {
class xml_document;
}

namespace ORX {

class CResourcesManager;

// Typed key-value store read from an <elements><element id type value/></elements> file.
// Getters never fail: a missing key leaves the caller's default untouched. The four types
// are separate name spaces.
class CConfig {
public:
    // False when the file is missing, does not parse or holds no <elements>: every key then
    // reads as missing, and LoadError says why.
    bool Load(CResourcesManager& resources, const std::string& fileName);
    const std::string& LoadError() const { return m_loadError; }
    void LoadFromDocument(const pugi::xml_document& document);
    // Adds or replaces the document's keys, keeping the others.
    void OverlayDocument(const pugi::xml_document& document);

    void GetInt(const std::string& id, int& value) const { Lookup(m_ints, id, value); }
    void GetFloat(const std::string& id, float& value) const { Lookup(m_floats, id, value); }
    void GetBool(const std::string& id, bool& value) const { Lookup(m_bools, id, value); }
    void GetString(const std::string& id, std::string& value) const { Lookup(m_strings, id, value); }

    // The getter of a value's type, for templates.
    void GetValue(const std::string& id, int& value) const { GetInt(id, value); }
    void GetValue(const std::string& id, float& value) const { GetFloat(id, value); }

    // Conveniences for call sites that write their default inline.
    int Int(const std::string& id, int fallback = 0) const {
        GetInt(id, fallback);
        return fallback;
    }
    float Float(const std::string& id, float fallback = 0.0f) const {
        GetFloat(id, fallback);
        return fallback;
    }
    bool Bool(const std::string& id, bool fallback = false) const {
        GetBool(id, fallback);
        return fallback;
    }
    std::string String(const std::string& id, std::string fallback = {}) const {
        GetString(id, fallback);
        return fallback;
    }

    const std::string& FileName() const { return m_fileName; }

private:
    template <typename T>
    static void Lookup(const std::map<std::string, T>& map, const std::string& id, T& value) {
        if (auto found = map.find(id); found != map.end())
            value = found->second;
    }

    std::map<std::string, std::int32_t> m_ints;
    std::map<std::string, float> m_floats;
    std::map<std::string, bool> m_bools;
    std::map<std::string, std::string> m_strings;
    std::string m_fileName;
    std::string m_loadError;
};

} // namespace ORX
