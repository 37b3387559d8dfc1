#include "resources/ResourcesManager.h"

#include "core/Log.h"

#include <algorithm>
#include <vector>

namespace ORX {

CResourcesManager::CResourcesManager(IFileSystem& files) : m_files(files) {
    RegisterKind("xml", [] { return std::make_unique<CXMLResource>(); });
    RegisterKind("ogg", [] { return std::make_unique<COGGResource>(); });
}

CResourcesManager::~CResourcesManager() {
    for (auto& [name, resource] : m_resources)
        delete resource;
}

void CResourcesManager::RegisterKind(const std::string& extension, Factory factory) {
    std::lock_guard lock(m_mutex);
    m_kinds[extension] = std::move(factory);
}

IResource* CResourcesManager::Get(const std::string& name) {
    std::lock_guard lock(m_mutex);
    if (auto found = m_resources.find(name); found != m_resources.end()) {
        ++found->second->m_references;
        return found->second;
    }
    const std::size_t dot = name.rfind('.');
    auto kind = dot == std::string::npos ? m_kinds.end() : m_kinds.find(name.substr(dot + 1));
    if (kind == m_kinds.end()) {
        Log().Error("Resouce type don't registered - " + name);
        return nullptr;
    }
    std::unique_ptr<IResource> resource = kind->second();
    if (!resource->Load(m_files, name)) {
        if (resource->LoadError().empty())
            Log().Error("No such file - " + name);
        else
            Log().Error("Cannot read " + name + ": " + resource->LoadError());
    }
    resource->m_name = name;
    // A failed resource stays registered, so later requests neither retry nor log again.
    resource->m_references = 1;
    IResource* raw = resource.release();
    m_resources[name] = raw;
    return raw;
}

void CResourcesManager::Release(IResource* resource) {
    if (!resource)
        return;
    std::lock_guard lock(m_mutex);
    if (--resource->m_references < 0) {
        resource->m_references = 0;
        Log().Error(resource->Name() + " - something try to unsubscribe unused resource!");
    }
}

ResourceHandle<CXMLResource> CResourcesManager::GetXML(const std::string& name) { return GetAs<CXMLResource>(name); }

void CResourcesManager::Purge() {
    std::lock_guard lock(m_mutex);
    for (auto it = m_resources.begin(); it != m_resources.end();) {
        if (it->second->m_references == 0) {
            delete it->second;
            it = m_resources.erase(it);
        } else {
            ++it;
        }
    }
}

void CResourcesManager::Evict(const std::string& name) {
    std::lock_guard lock(m_mutex);
    auto found = m_resources.find(name);
    if (found == m_resources.end() || found->second->m_references > 0)
        return;
    delete found->second;
    m_resources.erase(found);
}

void CResourcesManager::Forget() {
    std::lock_guard lock(m_mutex);
    m_resources.clear(); // deliberately leaks: live widgets may still point at these
}

void CResourcesManager::Report() {
    std::lock_guard lock(m_mutex);
    std::vector<std::pair<int, IResource*>> sized;
    for (auto& [name, resource] : m_resources)
        sized.emplace_back(resource->ReportSizeKb(), resource);
    std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    long long totalKb = 0;
    for (auto& [kb, resource] : sized) {
        Log().Message("Resource: " + resource->Name());
        Log().Message("Size: " + std::to_string(kb) + "kb. Refs: " + std::to_string(resource->References()));
        totalKb += kb;
    }
    Log().Info("-------------------------------------------");
    Log().Info("Total size: " + std::to_string(int(totalKb / 1024.0)) + "mb");
}

int CResourcesManager::Count() const {
    std::lock_guard lock(m_mutex);
    return int(m_resources.size());
}

} // namespace ORX
