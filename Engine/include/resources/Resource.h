#pragma once

#include "resources/FileData.h"

#include <pugixml.hpp>

#include <string>
#include <utility>

namespace ORX {

class IFileSystem;

// A named, reference-counted asset. The resources manager owns every instance; users hold
// counted references (see ResourceHandle) and never delete one themselves.
class IResource {
public:
    virtual ~IResource() = default;
    // Reads the file; a resource that fails to load still exists with its fallback content.
    virtual bool Load(IFileSystem& files, const std::string& name);

    const std::string& Name() const { return m_name; }
    // Why the last Load failed; empty when the file was simply not there (or loaded).
    const std::string& LoadError() const { return m_loadError; }
    const std::uint8_t* Data() const { return m_file.data.get(); }
    std::uint32_t Size() const { return m_file.size; }
    int References() const { return m_references; }
    // Kilobytes this resource accounts for in the memory report.
    virtual int ReportSizeKb() const { return int(m_file.size / 1024.0); }

    // Hands the file bytes over to whoever keeps them from now on.
    FileData TakeData() { return std::exchange(m_file, FileData{}); }

protected:
    void FreeData() { m_file = FileData{}; }
    void SetLoadError(std::string why) { m_loadError = std::move(why); }

private:
    friend class CResourcesManager;
    int m_references = 0;
    FileData m_file;
    std::string m_name;
    std::string m_loadError;
};

// "not well-formed XML (<the parser's reason> at line L, column C)" for a document that failed.
std::string XmlParseError(const pugi::xml_parse_result& result, const void* bytes, std::size_t size);

// An XML file parsed once; a missing or broken file leaves an empty document.
class CXMLResource final : public IResource {
public:
    bool Load(IFileSystem& files, const std::string& name) override;
    const pugi::xml_document& Document() const { return m_document; }

private:
    pugi::xml_document m_document;
};

// Ogg Vorbis bytes; the sound manager decodes them.
class COGGResource final : public IResource {};

} // namespace ORX
