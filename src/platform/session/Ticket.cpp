/*
 * Turns a ticket into JSON and back, for both a server's answer and the pool kept on disk. Reading
 * goes through two field readers that return nothing for a missing, mistyped or out-of-range
 * value, and one such field refuses the whole ticket. Writing uses the same keys, so what is
 * written can be read again.
 */
#include "platform/session/Ticket.hpp"

namespace platform::session {
namespace {

constexpr size_t kMaxText = 128;

std::optional<int64_t> WholeNumber(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  // An unsigned value above INT64_MAX would turn negative when read as int64_t, so it is refused
  // first.
  if (found->is_number_unsigned() && found->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  return found->get<int64_t>();
}

std::optional<std::string> ShortText(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  const auto& text = found->get_ref<const std::string&>();
  if (text.empty() || text.size() > kMaxText) return std::nullopt;
  return text;
}

}  // namespace

nlohmann::json Ticket::ToJson() const {
  nlohmann::json json = {{"ticket", id},           {"seed", seed},   {"issuedAt", issuedAt},
                         {"expiresAt", expiresAt}, {"rules", rules}, {"player", player}};
  // The daily keys go in together or not at all, since reading demands a day and a boolean
  // practice once kind is "daily".
  if (!day.empty()) {
    json["kind"] = "daily";
    json["day"] = day;
    json["practice"] = practice;
  }
  return json;
}

std::optional<Ticket> Ticket::FromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto id = ShortText(value, "ticket");
  const auto seed = WholeNumber(value, "seed");
  const auto issued = WholeNumber(value, "issuedAt");
  const auto expires = WholeNumber(value, "expiresAt");
  const auto rules = ShortText(value, "rules");
  const auto player = WholeNumber(value, "player");
  if (!id || !seed || !issued || !expires || !rules || !player) return std::nullopt;
  // The sign is tested first: cast to unsigned, -1 would be a huge number. A seed of exactly
  // kMaxSeed passes.
  if (*seed < 0 || static_cast<uint64_t>(*seed) > kMaxSeed) return std::nullopt;
  Ticket ticket{*id, static_cast<uint64_t>(*seed), *issued, *expires, *rules, *player};
  if (value.value("kind", "") == "daily") {
    const auto day = ShortText(value, "day");
    const auto practice = value.find("practice");
    if (!day || practice == value.end() || !practice->is_boolean()) return std::nullopt;
    ticket.day = *day;
    ticket.practice = practice->get<bool>();
  }
  return ticket;
}

}  // namespace platform::session
