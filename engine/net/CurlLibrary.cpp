/*
 * Loads libcurl with dlopen on a worker thread and fills a table of function pointers from it. The
 * public calls all go through one static shared future, so whichever comes first starts the load
 * and the rest share its single result. That result is const and lives in a function-local static,
 * so the pointers and references handed out stay valid between calls.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <chrono>
#include <future>

namespace engine {
namespace {

/// The soname of Debian's libcurl4-openssl-dev: the client hands libcurl OpenSSL contexts.
constexpr const char* curlSoname = "libcurl.so.4";

struct Loaded {
    CurlLibrary library;
    bool ok = false;
    std::string error;
};

// Keeps only the first missing name in error, since later failures do not overwrite it; out is
// left null on failure.
template <typename Fn>
bool resolve(void* handle, const char* name, Fn& out, std::string& error) {
    out = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!out && error.empty()) error = std::string(curlSoname) + " has no " + name;
    return out != nullptr;
}

Loaded load() {
    Loaded l;
    void* handle = dlopen(curlSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        l.error = std::string("cannot load ") + curlSoname + (why ? std::string(": ") + why : "");
        return l;
    }
    CurlLibrary& c = l.library;
    // The &= below does not short-circuit, so every name is looked up even after one has failed.
    bool all = true;
    all &= resolve(handle, "curl_global_init", c.global_init, l.error);
    all &= resolve(handle, "curl_easy_init", c.easy_init, l.error);
    all &= resolve(handle, "curl_easy_cleanup", c.easy_cleanup, l.error);
    all &= resolve(handle, "curl_easy_setopt", c.easy_setopt, l.error);
    all &= resolve(handle, "curl_easy_getinfo", c.easy_getinfo, l.error);
    all &= resolve(handle, "curl_easy_strerror", c.easy_strerror, l.error);
    all &= resolve(handle, "curl_slist_append", c.slist_append, l.error);
    all &= resolve(handle, "curl_slist_free_all", c.slist_free_all, l.error);
    all &= resolve(handle, "curl_multi_init", c.multi_init, l.error);
    all &= resolve(handle, "curl_multi_cleanup", c.multi_cleanup, l.error);
    all &= resolve(handle, "curl_multi_add_handle", c.multi_add_handle, l.error);
    all &= resolve(handle, "curl_multi_remove_handle", c.multi_remove_handle, l.error);
    all &= resolve(handle, "curl_multi_perform", c.multi_perform, l.error);
    all &= resolve(handle, "curl_multi_info_read", c.multi_info_read, l.error);
    // all is tested first because global_init may itself be null when a lookup failed.
    if (all && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        l.error = std::string(curlSoname) + " did not initialise";
    if (!l.error.empty()) return l;
    // Kept loaded for the life of the process: transfers and their callbacks may outlive any
    // one client.
    l.ok = true;
    return l;
}

const Loaded* loadOnce() {
    static const Loaded l = load();
    return &l;
}

const std::shared_future<const Loaded*>& loading() {
    static const std::shared_future<const Loaded*> f = std::async(std::launch::async, loadOnce).share();
    return f;
}

}  // namespace

void CurlLibrary::loadInBackground() {
    loading();
}

// Also starts the load if nothing has yet; the zero wait only asks for the state and does not
// block on the worker.
bool CurlLibrary::loadEnded() {
    return loading().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const CurlLibrary* CurlLibrary::get() {
    const Loaded* l = loading().get();
    return l->ok ? &l->library : nullptr;
}

const std::string& CurlLibrary::loadError() {
    return loading().get()->error;
}

}  // namespace engine
