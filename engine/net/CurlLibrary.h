#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

/// libcurl's entry points, loaded when the first request is made rather than at program start:
/// mapping libcurl and the two dozen libraries below it took a large share of the start, and a
/// worker thread can do it while the main thread goes on with its frames.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;

    /// Starts loading and initialising the library on a worker thread, once; returns at once.
    static void loadInBackground();
    /// Whether loading has ended, well or not: get() then answers without waiting.
    static bool loadEnded();
    /// The library, loaded on first need (waiting for a load already under way); nullptr when it
    /// cannot be loaded, with the reason in loadError(). Safe to call from any thread.
    static const CurlLibrary* get();
    /// Why the library cannot be used ("" when it can); waits for the load as get() does.
    static const std::string& loadError();
};

}  // namespace engine
