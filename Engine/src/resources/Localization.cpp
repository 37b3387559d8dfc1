#include "resources/Localization.h"

#include "core/Utf.h"
#include "core/Console.h"
#include "resources/FileSystem.h"
#include "resources/ResourcesManager.h"

#include <algorithm>
#include <cstdlib>

namespace ORX {
namespace {

// Longer chains of "#" references than this are taken as a loop.
constexpr int kMaxReferenceDepth = 8;

const pugi::xml_node& AsNode(const void* p) { return *static_cast<const pugi::xml_node*>(p); }

} // namespace

std::string CLocalization::EnvironmentLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string language(value);
        language = language.substr(0, language.find_first_of("_.@"));
        if (language == "C" || language == "POSIX")
            return {};
        return language;
    }
    return {};
}

void CLocalization::ChooseLocale(IFileSystem& files, const std::string& preferred, const std::string& configured) {
    m_locale = !preferred.empty() ? preferred : configured;
    // An empty locale would name the folder "localization/" itself and every text would be
    // missing; the player's own language is the better guess.
    if (m_locale.empty())
        m_locale = EnvironmentLanguage();
    if (m_locale.empty() || !files.HasDirectory("localization/" + m_locale))
        m_locale = "en";
}

void CLocalization::Load(CResourcesManager& resources, IFileSystem& files, const std::string& path,
                         const std::string& preferred, const std::string& configured) {
    std::lock_guard lock(m_mutex);
    ChooseLocale(files, preferred, configured);
    m_texts.clear();
    m_keys.clear();
    m_nextKey = 0;
    m_unreadable = false;
    m_keyTexts.clear();

    m_path = path;
    auto file = resources.GetXML(path);
    pugi::xml_node root = file ? file->Document().document_element() : pugi::xml_node();
    if (root) {
        if (std::string(root.attribute("version").as_string()) == "QVT")
            ReadNative(&root);
        else
            ReadSpreadsheet(&root);
    }
    if (m_keys.empty() || m_texts.empty()) {
        // The resources said why; this says what it costs.
        const std::string why = !file                        ? "not an XML file"
                                : !file->LoadError().empty() ? file->LoadError()
                                : root                       ? "no texts in it"
                                                             : "no such file";
        ConsoleError("The texts in " + path + " cannot be read (" + why +
                     "); every text shows its key in plain words instead.");
        m_unreadable = true;
        return;
    }
    if (!m_texts.count(m_locale))
        ConsoleError("The texts in " + path + " have no column for the language \"" + m_locale +
                     "\"; the English texts are shown.");
}

std::u16string CLocalization::ReadableKey(const std::string& key) {
    std::u16string text = Utf8ToUtf16(key);
    for (char16_t& c : text)
        if (c == u'_')
            c = u' ';
    if (!text.empty() && text[0] >= u'a' && text[0] <= u'z')
        text[0] = char16_t(text[0] - u'a' + u'A');
    return text;
}

int CLocalization::AddKey(const std::string& key) {
    m_keys[key] = m_nextKey; // a key seen again takes the later row's number
    return m_nextKey++;
}

void CLocalization::ReadSpreadsheet(const void* document) {
    pugi::xml_node table = AsNode(document).child("Worksheet").child("Table");
    std::vector<std::string> columns; // language code per cell position, "" for none
    int rowNumber = 0;
    for (pugi::xml_node row : table.children("Row")) {
        ++rowNumber;
        if (rowNumber == 1)
            continue; // title row
        std::vector<pugi::xml_node> cells;
        for (pugi::xml_node cell : row.children("Cell"))
            cells.push_back(cell);
        if (rowNumber == 2) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                std::string language = i >= 2 ? cells[i].child("Data").text().as_string() : "";
                if (!language.empty() && m_texts.count(language)) {
                    ReportRepeatedLanguage(language);
                    language.clear();
                }
                if (!language.empty())
                    m_texts[language];
                columns.push_back(std::move(language));
            }
            continue;
        }
        if (cells.empty() || cells[0].attribute("ss:MergeAcross") || !*cells[0].child("Data").text().as_string())
            continue; // section heading or blank row
        AddKey(cells[0].child("Data").text().as_string());
        for (std::size_t i = 2; i < columns.size(); ++i) {
            if (columns[i].empty())
                continue;
            const char* text = i < cells.size() ? cells[i].child("Data").text().as_string() : "";
            // A missing trailing cell counts as empty, so every language keeps one text per key.
            m_texts[columns[i]].push_back(*text ? Utf8ToUtf16(text) : u"!no_text!");
        }
    }
}

void CLocalization::ReadNative(const void* document) {
    const pugi::xml_node& root = AsNode(document);
    std::vector<std::string> languages;
    for (pugi::xml_node language : root.child("languages").children("language")) {
        const std::string name = language.attribute("name").as_string();
        if (std::find(languages.begin(), languages.end(), name) != languages.end())
            ReportRepeatedLanguage(name);
        else
            languages.push_back(name);
    }
    for (pugi::xml_node entry : root.child("strings").children("s")) {
        const std::string key = entry.attribute("key").as_string();
        AddKey(key);
        for (const auto& language : languages) {
            const char* text = entry.attribute(language.c_str()).as_string();
            m_texts[language].push_back(*text ? Utf8ToUtf16(text) : Utf8ToUtf16("!!!TRANSLATE ME - " + key + "!!!"));
        }
    }
}

// A language listed twice would get two texts per key and shift every later key onto the text
// of the one before; its first column is kept.
void CLocalization::ReportRepeatedLanguage(const std::string& language) const {
    ConsoleError("Texts " + m_path + ": the language \"" + language +
                 "\" is listed more than once; only its first column is read.");
}

const std::u16string& CLocalization::GetText(const std::string& key) {
    std::lock_guard lock(m_mutex);
    return Resolve(key, 0);
}

bool CLocalization::HasText(const std::string& key) {
    std::lock_guard lock(m_mutex);
    return !m_unreadable && &Resolve(key, 0) != &m_defaultText;
}

const std::u16string& CLocalization::Resolve(const std::string& key, int depth) {
    if (m_unreadable) {
        auto known = m_keyTexts.find(key);
        if (known == m_keyTexts.end())
            known = m_keyTexts.emplace(key, ReadableKey(key)).first;
        return known->second;
    }
    auto index = m_keys.find(key);
    auto texts = m_texts.find(m_locale);
    if (texts == m_texts.end())
        texts = m_texts.find("en");
    if (index == m_keys.end() || texts == m_texts.end() || index->second < 0 ||
        index->second >= int(texts->second.size()))
        return m_defaultText;
    std::u16string& text = texts->second[index->second];
    if (!text.empty() && text[0] == u'#') {
        if (depth >= kMaxReferenceDepth)
            return m_defaultText;
        // Store the target's text in place so the next lookup is direct.
        const std::u16string& target = Resolve(Utf16ToUtf8(text.substr(1)), depth + 1);
        if (&target == &m_defaultText)
            return m_defaultText;
        text = target;
    }
    return text;
}

} // namespace ORX
