/*
 * Turns an advertisement mode into its name and back; both directions share one set of names, and
 * an unknown name leaves the caller's mode as it was.
 */
#include "platform/session/SessionOptions.hpp"

namespace platform::session {

const char* SessionOptions::AdsName(Ads ads) {
  switch (ads) {
    case Ads::Ready:
      return "ready";
    case Ads::Never:
      return "never";
    case Ads::Skip:
      return "skip";
  }
  return "ready";
}

bool SessionOptions::ParseAds(const std::string& name, Ads& ads) {
  for (Ads candidate : {Ads::Ready, Ads::Never, Ads::Skip}) {
    if (name == AdsName(candidate)) {
      ads = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace platform::session
