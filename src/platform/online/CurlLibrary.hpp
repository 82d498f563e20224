#pragma once

#include <curl/curl.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace platform::online {

// The libcurl functions the client calls, opened when its first call needs them rather than at
// the program's start: a game that plays without an online board never loads libcurl and the
// thirty libraries it brings (their loading was a tenth of the desktop's way to its first frame).
struct CurlLibrary {
  CURL* (*easyInit)() = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
  void (*slistFreeAll)(curl_slist*) = nullptr;
  char* (*escape)(const char*, int) = nullptr;
  void (*free)(void*) = nullptr;

  // The first of `names` that opens and has every function, set up for use; none, with why, when
  // none does. The library stays loaded for the rest of the process.
  static std::optional<CurlLibrary> Open(std::initializer_list<const char*> names, std::string& problem);
  // The process's libcurl (Debian's OpenSSL build, else its GnuTLS one), opened and set up once;
  // null, with why, when it cannot be. Safe to call from any thread.
  static const CurlLibrary* Process(std::string& problem);
};

}  // namespace platform::online
