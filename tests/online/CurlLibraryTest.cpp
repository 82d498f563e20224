#include <gtest/gtest.h>

#include <string>

#include "platform/online/CurlLibrary.hpp"

namespace {

using platform::online::CurlLibrary;

// The client opens libcurl when it first calls out; a library that is missing, or is not libcurl,
// is passed over with its reason, and the first that is whole is taken.
TEST(CurlLibraryTest, TheFirstWholeLibcurlIsTakenAndEveryOtherSaysWhyNot) {
  std::string problem;
  EXPECT_FALSE(CurlLibrary::Open({"libflipstep-no-such-curl.so.4"}, problem));
  EXPECT_NE(problem.find("libflipstep-no-such-curl.so.4"), std::string::npos) << problem;

  EXPECT_FALSE(CurlLibrary::Open({"libz.so.1"}, problem));
  EXPECT_NE(problem.find("libz.so.1 lacks a function the client calls"), std::string::npos) << problem;

  const auto curl = CurlLibrary::Open({"libflipstep-no-such-curl.so.4", "libz.so.1", "libcurl.so.4"}, problem);
  ASSERT_TRUE(curl) << problem;
  EXPECT_TRUE(problem.empty()) << problem;
  EXPECT_STREQ(curl->easyStrerror(CURLE_OK), "No error");
  ASSERT_NE(CurlLibrary::Process(problem), nullptr) << problem;
}

}  // namespace
