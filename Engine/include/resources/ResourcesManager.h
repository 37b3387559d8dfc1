#pragma once

#include "resources/Resource.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace ORX {

class IFileSystem;
class CResourcesManager;

// A counted reference that releases itself; move-only.
template <typename T>
class ResourceHandle {
public:
    ResourceHandle() = default;
    ResourceHandle(CResourcesManager* owner, T* resource) : m_owner(owner), m_resource(resource) {}
    ResourceHandle(ResourceHandle&& other) noexcept { *this = std::move(other); }
    ResourceHandle& operator=(ResourceHandle&& other) noexcept;
    ResourceHandle(const ResourceHandle&) = delete;
    ResourceHandle& operator=(const ResourceHandle&) = delete;
    ~ResourceHandle() { Reset(); }

    void Reset();
    T* Get() const { return m_resource; }
    T* operator->() const { return m_resource; }
    explicit operator bool() const { return m_resource != nullptr; }

private:
    CResourcesManager* m_owner = nullptr;
    T* m_resource = nullptr;
};

// Registry of every file-backed asset, keyed by the name it was requested with.
// Guarded by its own lock: the preloader's loading thread requests resources too.
class CResourcesManager {
public:
    using Factory = std::function<std::unique_ptr<IResource>()>;

    explicit CResourcesManager(IFileSystem& files);
    ~CResourcesManager();

    // Extensions are compared case-sensitively; "xml" and "ogg" are known from the start.
    void RegisterKind(const std::string& extension, Factory factory);

    // Returns the shared resource with its count raised, or null for an unknown extension.
    IResource* Get(const std::string& name);
    void Release(IResource* resource);

    ResourceHandle<CXMLResource> GetXML(const std::string& name);
    template <typename T>
    ResourceHandle<T> GetAs(const std::string& name) {
        IResource* resource = Get(name);
        T* typed = dynamic_cast<T*>(resource);
        if (resource && !typed)
            Release(resource); // asked for the wrong kind: hand nothing out, hold nothing
        return ResourceHandle<T>(this, typed);
    }

    void Purge();  // deletes every resource nobody holds
    // Deletes the named resource if nobody holds it (a big file read once and done with).
    void Evict(const std::string& name);
    void Forget(); // empties the registry without deleting (developer reload)
    void Report(); // memory report to the log

    int Count() const;

private:
    IFileSystem& m_files;
    mutable std::recursive_mutex m_mutex;
    std::map<std::string, IResource*> m_resources;
    std::map<std::string, Factory> m_kinds;
};

template <typename T>
ResourceHandle<T>& ResourceHandle<T>::operator=(ResourceHandle&& other) noexcept {
    if (this != &other) {
        Reset();
        m_owner = other.m_owner;
        m_resource = other.m_resource;
        other.m_owner = nullptr;
        other.m_resource = nullptr;
    }
    return *this;
}

template <typename T>
void ResourceHandle<T>::Reset() {
    if (m_owner && m_resource)
        m_owner->Release(m_resource);
    m_owner = nullptr;
    m_resource = nullptr;
}

} // namespace ORX
