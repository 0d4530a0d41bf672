/*
 * Loads libcurl with dlopen on the first call, looks up each function the client needs, and runs
 * the global initialisation. Everything happens in one function-local static, so every later call
 * gets the same table or the same error.
 */
#include "platform/curl_library.h"

#include <dlfcn.h>

namespace {

constexpr const char* kSoname = "libcurl.so.4";

template <class T>
bool Resolve(void* library, const char* name, T& function, std::string& error) {
  function = reinterpret_cast<T>(dlsym(library, name));
  if (!function && error.empty()) error = std::string("libcurl (") + kSoname + ") lacks " + name;
  return function != nullptr;
}

struct TLoaded {
  TCurlLibrary functions{};
  std::string error;
  bool ok = false;

  TLoaded() {
    // RTLD_NOW resolves the library's symbols at load, so an unmet dependency fails here rather
    // than at the first request. RTLD_LOCAL keeps the library's symbols out of the global
    // namespace.
    void* library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      error = std::string("Cannot load libcurl (") + kSoname + "): " + (why ? why : "not found");
      return;
    }
    TCurlLibrary& f = functions;
    // Resolve stands left of &&, so every lookup still runs after a failure, while all keeps track
    // of whether any failed.
    bool all = Resolve(library, "curl_easy_init", f.EasyInit, error);
    all = Resolve(library, "curl_easy_cleanup", f.EasyCleanup, error) && all;
    all = Resolve(library, "curl_easy_setopt", f.EasySetopt, error) && all;
    all = Resolve(library, "curl_easy_getinfo", f.EasyGetinfo, error) && all;
    all = Resolve(library, "curl_easy_strerror", f.EasyStrerror, error) && all;
    all = Resolve(library, "curl_multi_init", f.MultiInit, error) && all;
    all = Resolve(library, "curl_multi_cleanup", f.MultiCleanup, error) && all;
    all = Resolve(library, "curl_multi_add_handle", f.MultiAddHandle, error) && all;
    all = Resolve(library, "curl_multi_remove_handle", f.MultiRemoveHandle, error) && all;
    all = Resolve(library, "curl_multi_perform", f.MultiPerform, error) && all;
    all = Resolve(library, "curl_multi_poll", f.MultiPoll, error) && all;
    all = Resolve(library, "curl_multi_info_read", f.MultiInfoRead, error) && all;
    all = Resolve(library, "curl_slist_append", f.SlistAppend, error) && all;
    all = Resolve(library, "curl_slist_free_all", f.SlistFreeAll, error) && all;
    // The global init function is needed only here, so it is not kept in the table.
    decltype(&curl_global_init) globalInit = nullptr;
    all = Resolve(library, "curl_global_init", globalInit, error) && all;
    // If any function is missing, ok stays false and the error names the first missing one.
    if (!all) return;
    // Once for the process; the library stays loaded until the end.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      error = "libcurl could not be initialised";
      return;
    }
    ok = true;
  }
};

}  // namespace

const TCurlLibrary* CurlLibrary(std::string& error) {
  static const TLoaded loaded;  // thread-safe, once
  // The reason is copied out on each failing call.
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}
