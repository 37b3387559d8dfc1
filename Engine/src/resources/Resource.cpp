#include "resources/Resource.h"

#include "resources/FileSystem.h"

namespace ORX {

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
        return false;
    }
    return true;
}

} // namespace ORX
