#include "platform/session/Outbox.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/session/FreshDataFolder.hpp"
#include "platform/session/RefusalWords.hpp"

namespace {

using platform::session::Outbox;

class OutboxTest : public ::testing::Test {
 protected:
  std::unique_ptr<platform::session::FreshDataFolder> data = platform::session::FreshDataFolder::Create();
  Outbox outbox{data->path()};
  std::filesystem::path Entry(const std::string& name) const { return outbox.folder() / (name + ".json"); }
};

// A run the server refused for good leaves the runs waiting but stays, with its reason, until the
// player has dismissed it or a week has gone by.
TEST_F(OutboxTest, ARefusedRunIsKeptWithItsReasonUntilDismissedOrAWeekOld) {
  ASSERT_TRUE(outbox.Put("1-run1", "{\"score\": 3}"));
  ASSERT_TRUE(outbox.Put("2-run2", "{\"score\": 4}"));
  outbox.SetAside("1-run1", "ticket-expired", 1000);
  outbox.Tell("run-17", "rejected", 2000);
  EXPECT_EQ(outbox.Waiting(2000), std::vector<std::string>{"2-run2"});
  const auto notices = outbox.Notices(3000);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].name, "1-run1");
  EXPECT_EQ(notices[0].code, "ticket-expired");
  EXPECT_EQ(notices[1].code, "rejected");
  EXPECT_TRUE(std::filesystem::exists(outbox.folder() / "refused" / "1-run1.json")) << "the run itself is kept";

  outbox.Dismiss("1-run1");
  EXPECT_FALSE(std::filesystem::exists(outbox.folder() / "refused" / "1-run1.json"));
  ASSERT_EQ(outbox.Notices(3000).size(), 1u);
  EXPECT_TRUE(outbox.Notices(2000 + Outbox::kNoticeSeconds + 1).empty()) << "a week on, it goes by itself";
  EXPECT_TRUE(outbox.Notices(0).empty());
}

// An entry no run can be read from is set aside with its reason instead of being tried for ever
// or dropped without a word.
TEST_F(OutboxTest, EntriesThatCanNeverBeSentAreSetAsideWithTheirReason) {
  std::filesystem::create_directories(Entry("a-folder"));
  std::filesystem::create_directories(outbox.folder());
  std::filesystem::create_symlink("/dev/zero", Entry("b-device"));
  { std::ofstream(Entry("c-huge")) << ' '; }
  std::filesystem::resize_file(Entry("c-huge"), Outbox::kMaxRunBytes + 1);
  ASSERT_TRUE(outbox.Put("d-fine", "{}"));

  EXPECT_EQ(outbox.Waiting(50), std::vector<std::string>{"d-fine"});
  std::vector<std::string> said;
  for (const auto& notice : outbox.Notices(60)) said.push_back(notice.name + " " + notice.code);
  EXPECT_EQ(said, (std::vector<std::string>{"a-folder not-a-file", "b-device not-a-file", "c-huge too-large"}));
  EXPECT_EQ(outbox.Waiting(70), std::vector<std::string>{"d-fine"}) << "set aside once";
  EXPECT_EQ(platform::session::RefusalKey("too-large"), "refusal.too-large");
  EXPECT_EQ(platform::session::RefusalKey("something-new"), "refusal.other");
  EXPECT_EQ(platform::session::NameKey("name-taken"), "name.taken");
  EXPECT_EQ(platform::session::NameKey("name-new"), "name.unavailable");
}

}  // namespace
