/*
 * Performs one HTTP exchange through function pointers found in a libcurl opened at run time.
 * HttpRequest fetches the process-wide library, sets up a handle of its own for the call, runs it
 * to the end and turns the outcome into an HttpReply, while Collect gathers the answer's bytes
 * into that reply. Failures before or during the transfer come back as text in `error` with
 * `status` left at 0. An answer such as 404 or 503 is a completed exchange, so it arrives as a
 * status with an empty `error`.
 */
#include "platform/online/CurlHttp.hpp"

#include <memory>

#include "engine/storage/Gzip.hpp"
#include "platform/online/CurlLibrary.hpp"

namespace platform::online {
namespace {

constexpr long kConnectSeconds = 3;
constexpr long kTotalSeconds = 20;

// libcurl may call this several times for one answer, so it appends. Returning a count other than
// the one given would make libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* into) {
  static_cast<std::string*>(into)->append(data, size * count);
  return size * count;
}

}  // namespace

HttpReply HttpRequest(const HttpCall& call) {
  HttpReply reply;
  std::string problem;
  const CurlLibrary* library = CurlLibrary::Process(problem);
  if (!library) {
    reply.error = "libcurl could not be loaded: " + problem;
    return reply;
  }
  const CurlLibrary& lib = *library;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(lib.easyInit(), lib.easyCleanup);
  if (!curl) {
    reply.error = "libcurl could not start a request";
    return reply;
  }
  curl_slist* headers = lib.slistAppend(nullptr, "Content-Type: application/json");
  const std::string authorization = "Authorization: Bearer " + call.token;
  if (!call.token.empty()) headers = lib.slistAppend(headers, authorization.c_str());
  const std::string rules = "Flipstep-Rules: " + call.rules;
  if (!call.rules.empty()) headers = lib.slistAppend(headers, rules.c_str());
  if (call.pack) headers = lib.slistAppend(headers, "Content-Encoding: gzip");
  // CURLOPT_POSTFIELDS keeps the pointer without copying, so this string has to live until
  // easyPerform returns.
  const std::string body = call.pack ? engine::Gzip(call.body) : call.body;
  CURL* handle = curl.get();
  lib.easySetopt(handle, CURLOPT_URL, call.url.c_str());
  lib.easySetopt(handle, CURLOPT_CUSTOMREQUEST, call.method.c_str());
  lib.easySetopt(handle, CURLOPT_HTTPHEADER, headers);
  if (call.method != "GET") {
    lib.easySetopt(handle, CURLOPT_POSTFIELDS, body.data());
    // The length is given outright because packed bytes may contain zeros, at which libcurl would
    // otherwise stop measuring.
    lib.easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  }
  lib.easySetopt(handle, CURLOPT_WRITEFUNCTION, Collect);
  lib.easySetopt(handle, CURLOPT_WRITEDATA, &reply.body);
  lib.easySetopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  lib.easySetopt(handle, CURLOPT_TIMEOUT, kTotalSeconds);
  // Threads and signals do not mix: name lookups must not time out with SIGALRM.
  lib.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
  const CURLcode result = lib.easyPerform(handle);
  // The handle refers to this list during the transfer, so it is freed only afterwards, and before
  // the branches so both outcomes release it.
  lib.slistFreeAll(headers);
  if (result != CURLE_OK) {
    reply.error = lib.easyStrerror(result);
    return reply;
  }
  long status = 0;
  lib.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  reply.status = static_cast<int>(status);
  return reply;
}

}  // namespace platform::online
