// strings_build: merges the translators' tables into the game's string table.
//   strings_build [--glossary FILE] OUT_RESOURCES_DIR TABLE.tsv...
//
// Each table is UTF-8, one key per line: key <TAB> note <TAB> en <TAB> ru <TAB> de <TAB> fr <TAB> es.
// Lines starting with "#" and blank lines are skipped. The output is "xml/strings.xml" in the
// XML Spreadsheet 2003 layout (title row, header row, then one heading row per table) and an
// empty "localization/<language>/" folder per language, which is how the game knows a language
// is shipped. A missing translation or a key defined twice fails the build, and so does a word
// the glossary bans in a language (one term, one word: see content/texts/GLOSSARY.md), and a
// straight apostrophe (the texts write ’).

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kLanguages = {"en", "ru", "de", "fr", "es"};

struct Row {
    std::string key, note;
    std::vector<std::string> texts;
};

struct Table {
    std::string title;
    std::vector<Row> rows;
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t'))
        cells.push_back(cell);
    if (!line.empty() && line.back() == '\t')
        cells.emplace_back();
    return cells;
}

// "\n" in a table stands for a line break in the text.
std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool ReadTable(const fs::path& path, Table& table, std::map<std::string, std::string>& seen) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "strings_build: cannot read %s\n", path.c_str());
        return false;
    }
    table.title = path.stem().string();
    bool ok = true;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells = SplitTabs(line);
        const std::string where = path.filename().string() + ":" + std::to_string(number);
        if (cells.size() != 2 + kLanguages.size()) {
            std::fprintf(stderr, "%s: expected %zu columns, found %zu\n", where.c_str(), 2 + kLanguages.size(),
                         cells.size());
            ok = false;
            continue;
        }
        Row row{cells[0], cells[1], {}};
        for (std::size_t i = 0; i < kLanguages.size(); ++i) {
            if (cells[2 + i].empty()) {
                std::fprintf(stderr, "%s: key %s has no %s text\n", where.c_str(), row.key.c_str(),
                             kLanguages[i].c_str());
                ok = false;
            }
            row.texts.push_back(Unescape(cells[2 + i]));
        }
        if (auto [it, inserted] = seen.emplace(row.key, where); !inserted) {
            std::fprintf(stderr, "%s: key %s is already defined at %s\n", where.c_str(), row.key.c_str(),
                         it->second.c_str());
            ok = false;
        }
        table.rows.push_back(std::move(row));
    }
    return ok;
}

struct BannedWord {
    std::size_t language; // index into kLanguages
    std::string word, instead;
};

// Glossary lines: language <TAB> banned word start <TAB> the word to use. "#" lines are notes.
bool ReadGlossary(const fs::path& path, std::vector<BannedWord>& banned) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "strings_build: cannot read the glossary %s\n", path.c_str());
        return false;
    }
    bool ok = true;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> cells = SplitTabs(line);
        const auto language = std::find(kLanguages.begin(), kLanguages.end(), cells.empty() ? "" : cells[0]);
        if (cells.size() != 3 || language == kLanguages.end() || cells[1].empty()) {
            std::fprintf(stderr, "%s:%d: expected language, banned word and the word to use\n",
                         path.filename().c_str(), number);
            ok = false;
            continue;
        }
        banned.push_back({std::size_t(language - kLanguages.begin()), cells[1], cells[2]});
    }
    return ok;
}

// A letter of the text just before position `at`: ASCII letters and any byte of a multi-byte
// UTF-8 character (every non-ASCII letter of our five languages is one).
bool LetterBefore(const std::string& text, std::size_t at) {
    if (at == 0)
        return false;
    const unsigned char c = static_cast<unsigned char>(text[at - 1]);
    return c >= 0x80 || std::isalpha(c);
}

// A banned word counts where a word starts with it ("кост" finds "кости", not "накостный").
bool CheckGlossary(const std::vector<Table>& tables, const std::vector<BannedWord>& banned) {
    bool ok = true;
    for (const Table& table : tables)
        for (const Row& row : table.rows)
            for (const BannedWord& word : banned) {
                const std::string& text = row.texts[word.language];
                for (std::size_t at = text.find(word.word); at != std::string::npos;
                     at = text.find(word.word, at + 1)) {
                    if (LetterBefore(text, at))
                        continue;
                    std::fprintf(stderr, "%s: key %s, %s: \"%s...\" breaks the glossary; write \"%s\"\n",
                                 table.title.c_str(), row.key.c_str(), kLanguages[word.language].c_str(),
                                 word.word.c_str(), word.instead.c_str());
                    ok = false;
                    break;
                }
            }
    return ok;
}

// The display face draws the straight apostrophe as a thin stroke that touches the letter
// before it ("d'été" reads "dété" on a button), so texts take the typographic one.
bool CheckApostrophes(const std::vector<Table>& tables) {
    bool ok = true;
    for (const Table& table : tables)
        for (const Row& row : table.rows)
            for (std::size_t i = 0; i < kLanguages.size(); ++i)
                if (row.texts[i].find('\'') != std::string::npos) {
                    std::fprintf(stderr, "%s: key %s, %s: a straight apostrophe; write \u2019 (U+2019)\n",
                                 table.title.c_str(), row.key.c_str(), kLanguages[i].c_str());
                    ok = false;
                }
    return ok;
}

void AddCell(pugi::xml_node row, const std::string& text) {
    pugi::xml_node data = row.append_child("Cell").append_child("Data");
    data.append_attribute("ss:Type") = "String";
    data.text() = text.c_str();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<BannedWord> banned;
    bool glossaryOk = true;
    if (argc >= 3 && std::string(argv[1]) == "--glossary") {
        glossaryOk = ReadGlossary(argv[2], banned);
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: strings_build [--glossary FILE] OUT_RESOURCES_DIR TABLE.tsv...\n");
        return 2;
    }
    std::vector<fs::path> inputs(argv + 2, argv + argc);
    std::sort(inputs.begin(), inputs.end());
    std::vector<Table> tables;
    std::map<std::string, std::string> seen;
    bool ok = true;
    for (const auto& input : inputs) {
        Table table;
        ok = ReadTable(input, table, seen) && ok;
        tables.push_back(std::move(table));
    }
    ok = glossaryOk && CheckGlossary(tables, banned) && ok;
    ok = CheckApostrophes(tables) && ok;
    if (!ok)
        return 1;

    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node workbook = doc.append_child("Workbook");
    workbook.append_attribute("xmlns") = "urn:schemas-microsoft-com:office:spreadsheet";
    workbook.append_attribute("xmlns:ss") = "urn:schemas-microsoft-com:office:spreadsheet";
    pugi::xml_node sheet = workbook.append_child("Worksheet");
    sheet.append_attribute("ss:Name") = "strings";
    pugi::xml_node table = sheet.append_child("Table");

    AddCell(table.append_child("Row"), "Generated by strings_build from content/texts; edit those tables.");
    pugi::xml_node header = table.append_child("Row");
    AddCell(header, "key");
    AddCell(header, "note");
    for (const auto& language : kLanguages)
        AddCell(header, language);
    for (const auto& source : tables) {
        pugi::xml_node heading = table.append_child("Row");
        AddCell(heading, source.title);
        heading.child("Cell").append_attribute("ss:MergeAcross") = int(1 + kLanguages.size());
        for (const auto& row : source.rows) {
            pugi::xml_node entry = table.append_child("Row");
            AddCell(entry, row.key);
            AddCell(entry, row.note);
            for (const auto& text : row.texts)
                AddCell(entry, text);
        }
    }

    const fs::path out = argv[1];
    std::error_code ec;
    fs::create_directories(out / "xml", ec);
    for (const auto& language : kLanguages)
        fs::create_directories(out / "localization" / language, ec);
    const fs::path target = out / "xml" / "strings.xml";
    if (!doc.save_file((target.string() + ".tmp").c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
        std::fprintf(stderr, "strings_build: cannot write %s\n", target.c_str());
        return 1;
    }
    fs::rename(target.string() + ".tmp", target, ec);
    return ec ? 1 : 0;
}
