#include "platform/online/CurlLibrary.hpp"

#include <dlfcn.h>

namespace platform::online {
namespace {

template <class Function>
bool Find(void* library, const char* name, Function& into) {
  // POSIX gives a function's address as a data pointer; the cast back is how dlsym is used.
  into = reinterpret_cast<Function>(dlsym(library, name));
  return into != nullptr;
}

}  // namespace

std::optional<CurlLibrary> CurlLibrary::Open(std::initializer_list<const char*> names, std::string& problem) {
  problem.clear();
  for (const char* name : names) {
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      problem += std::string(problem.empty() ? "" : "; ") + dlerror();
      continue;
    }
    CurlLibrary curl;
    CURLcode (*globalInit)(long) = nullptr;
    const bool complete =
        Find(library, "curl_global_init", globalInit) && Find(library, "curl_easy_init", curl.easyInit) &&
        Find(library, "curl_easy_cleanup", curl.easyCleanup) && Find(library, "curl_easy_setopt", curl.easySetopt) &&
        Find(library, "curl_easy_perform", curl.easyPerform) && Find(library, "curl_easy_getinfo", curl.easyGetinfo) &&
        Find(library, "curl_easy_strerror", curl.easyStrerror) &&
        Find(library, "curl_slist_append", curl.slistAppend) &&
        Find(library, "curl_slist_free_all", curl.slistFreeAll) && Find(library, "curl_escape", curl.escape) &&
        Find(library, "curl_free", curl.free);
    if (!complete) {
      problem += std::string(problem.empty() ? "" : "; ") + name + " lacks a function the client calls";
      dlclose(library);
      continue;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      problem += std::string(problem.empty() ? "" : "; ") + name + " could not set itself up";
      continue;
    }
    problem.clear();
    return curl;
  }
  if (names.size() == 0) problem = "no library was named";
  return std::nullopt;
}

const CurlLibrary* CurlLibrary::Process(std::string& problem) {
  // libcurl's set-up is not safe to race, and its rules make it once a process: the first caller
  // opens it while any other waits.
  struct Opened {
    std::optional<CurlLibrary> library;
    std::string why;
  };
  static const Opened opened = [] {
    Opened result;
    result.library = Open({"libcurl.so.4", "libcurl-gnutls.so.4"}, result.why);
    return result;
  }();
  problem = opened.why;
  return opened.library ? &*opened.library : nullptr;
}

}  // namespace platform::online
