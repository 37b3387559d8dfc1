#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ORX {

class CResourcesManager;
class IFileSystem;

// Every text the player sees, looked up by key in the current language. All languages sit
// side by side in one table file (spreadsheet or native layout).
class CLocalization {
public:
    // Chooses the language, then reads the whole table. `preferred` is the locale chosen
    // earlier in the run (may be empty), `configured` the configuration's `locale`.
    void Load(CResourcesManager& resources, IFileSystem& files, const std::string& path, const std::string& preferred,
              const std::string& configured);

    // The text of a key; unknown keys and loops of "#" references give "default_text". A
    // language the table lacks reads the English texts; a table that cannot be read gives
    // each key made readable ("button_ok" shows "Button ok").
    const std::u16string& GetText(const std::string& key);
    // Whether the table gives the key a text of its own, not one of the stand-ins above.
    bool HasText(const std::string& key);
    static std::u16string ReadableKey(const std::string& key);
    const std::string& GetLocale() const { return m_locale; }
    bool IsCJK() const { return m_locale == "jp" || m_locale == "zh"; }

    // The language of the user's environment (LC_ALL, LC_MESSAGES, LANG): "de_DE.UTF-8" is "de".
    static std::string EnvironmentLanguage();

private:
    void ChooseLocale(IFileSystem& files, const std::string& preferred, const std::string& configured);
    void ReadSpreadsheet(const void* document);
    void ReadNative(const void* document);
    int AddKey(const std::string& key);
    void ReportRepeatedLanguage(const std::string& language) const;
    const std::u16string& Resolve(const std::string& key, int depth);

    std::mutex m_mutex;
    std::string m_locale;
    std::string m_path; // the table being read, for messages
    std::u16string m_defaultText = u"default_text";
    std::map<std::string, std::vector<std::u16string>> m_texts;
    std::map<std::string, int> m_keys;
    int m_nextKey = 0;
    bool m_unreadable = false;                        // the table could not be read at all
    std::map<std::string, std::u16string> m_keyTexts; // readable keys handed out since
};

} // namespace ORX
