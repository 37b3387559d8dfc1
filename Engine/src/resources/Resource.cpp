#include "resources/Resource.h"

#include "resources/FileSystem.h"

#include <algorithm>

namespace ORX {

std::string XmlParseError(const pugi::xml_parse_result& result, const void* bytes, std::size_t size) {
    // The line and column where the parser stopped, counted over the bytes it read.
    const auto* text = static_cast<const char*>(bytes);
    const std::size_t at = std::min(std::size_t(std::max<std::ptrdiff_t>(result.offset, 0)), size);
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return std::string("not well-formed XML (") + result.description() + " at line " + std::to_string(line) +
           ", column " + std::to_string(at - lineStart + 1) + ")";
}

bool IResource::Load(IFileSystem& files, const std::string& name) {
    m_name = name;
    m_file = files.LoadFile(name);
    return !m_file.failed;
}

bool CXMLResource::Load(IFileSystem& files, const std::string& name) {
    if (!IResource::Load(files, name))
        return false;
    pugi::xml_parse_result parsed = m_document.load_buffer(Data(), Size());
    if (!parsed) {
        m_document.reset(); // a half-parsed tree would be worse than none
        SetLoadError(XmlParseError(parsed, Data(), Size()));
        return false;
    }
    return true;
}

} // namespace ORX
