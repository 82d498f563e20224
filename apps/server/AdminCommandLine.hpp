/*
 * Builds the "admin" subcommand tree on the server's CLI11 parser and carries out the command the
 * operator picks. Parsing only records: the chosen leaf's callback stores its action in action_,
 * and the arguments land in fields the leaves share. Run then settles who is acting, readies the
 * database and calls the stored action, whose int it returns. The order is therefore construct,
 * parse, ask chosen(), then Run.
 */
#pragma once

// `flipstep-server admin ...`: the operator's commands, with the server's own database settings.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "apps/CommandLine.hpp"
#include "platform/server/Admin.hpp"
#include "platform/server/Database.hpp"
#include "platform/server/Migrations.hpp"
#include "platform/server/Scoreboard.hpp"
#include "platform/server/ServerOptions.hpp"

namespace apps {

// The parser keeps references to these fields and callbacks that capture this, so the object has
// to stay in place until parsing is over.
class AdminCommandLine {
 public:
  explicit AdminCommandLine(CLI::App& app) {
    app.fallthrough();  // the server's --database and --replay-budget may come after "admin" too
    admin_ = app.add_subcommand("admin", "the operator's commands (each written to the audit table)");
    admin_->add_option("--operator", operator_, "who is acting (default: $FLIPSTEP_OPERATOR)");
    admin_->add_option("--reason", reason_, "why, for the audit table");
    admin_->require_subcommand(1);
    auto* review = Group("review", "runs held for review");
    Command(
        review, "list", "the runs waiting, with their figures", [](auto& a, int64_t) { return a.ReviewList(); }, false);
    Command(review, "approve", "puts the run on the boards", [](auto& a, int64_t id) { return a.ReviewApprove(id); });
    Command(review, "reject", "keeps the run off the boards", [](auto& a, int64_t id) { return a.ReviewReject(id); });
    auto* player = Group("player", "a player");
    Command(player, "ban", "takes their runs off every board", [](auto& a, int64_t id) { return a.PlayerBan(id); });
    Command(player, "unban", "lets them back", [](auto& a, int64_t id) { return a.PlayerUnban(id); });
    Command(player, "export", "their data as JSON", [](auto& a, int64_t id) { return a.PlayerExport(id); });
    Command(player, "delete", "their runs, names and bests", [](auto& a, int64_t id) { return a.PlayerDelete(id); });
    // Positionals fill in the order they are added, so "rename 7 Bob" gives id_ 7 and name_ "Bob".
    // The lambda captures this because name_ is still empty here and is read only when the action
    // runs.
    auto* rename = Command(player, "rename", "gives them another name",
                           [this](auto& a, int64_t id) { return a.PlayerRename(id, name_); });
    rename->add_option("NAME", name_, "the new name")->required();
    auto* run = Group("run", "a run");
    Command(run, "remove", "takes it off the boards", [](auto& a, int64_t id) { return a.RunRemove(id); });
    Command(run, "show", "its kept recording", [](auto& a, int64_t id) { return a.RunShow(id); });
    Command(
        admin_, "verify", "re-plays every kept run of this build's rules version",
        [this](auto& a, int64_t) { return a.Verify(rules_, limits_); }, false);
    auto* boards = Group("boards", "the boards");
    Command(
        boards, "rebuild", "every board again from the kept runs", [](auto& a, int64_t) { return a.BoardsRebuild(); },
        false);
  }

  bool chosen() const { return admin_->parsed(); }

  int Run(const platform::server::ServerOptions& options) {
    // --operator wins over the variable, and an empty value of either counts as not given.
    if (operator_.empty()) {
      if (const char* from = std::getenv("FLIPSTEP_OPERATOR")) operator_ = from;
    }
    if (operator_.empty()) {
      std::cerr << "flipstep-server admin: say who is acting, with --operator NAME or FLIPSTEP_OPERATOR\n";
      return kUsageError;
    }
    try {
      // Comes before the action whatever the command is, so even "review list" first applies
      // pending migrations.
      platform::server::ApplyMigrations(options.databaseUrl, platform::server::AllMigrations());
      std::vector<platform::server::Statement> statements = platform::server::Scoreboard::Statements();
      for (const auto& statement : platform::server::Admin::Statements()) statements.push_back(statement);
      platform::server::PgConnection db(options.databaseUrl, statements);
      if (!db.IsOpen()) {
        std::cerr << "flipstep-server admin: cannot reach the database\n";
        return platform::server::Admin::kFailed;
      }
      platform::server::Admin admin(db, operator_, reason_, std::cout, std::cerr);
      // Filled here because the options are final only after parsing, and before action_, since
      // "verify" reads both.
      rules_ = options.rulesVersion;
      limits_.cpuSeconds = options.rePlayCpuSeconds;
      return action_(admin, id_);
    } catch (const platform::server::DatabaseError& error) {
      std::cerr << "flipstep-server admin: database: " << error.what() << "\n";
      return platform::server::Admin::kFailed;
    }
  }

 private:
  using Action = std::function<int(platform::server::Admin&, int64_t)>;

  CLI::App* Group(const char* name, const char* what) {
    auto* group = admin_->add_subcommand(name, what);
    group->require_subcommand(1);
    return group;
  }

  CLI::App* Command(CLI::App* parent, const char* name, const char* what, const Action& action, bool takesId = true) {
    auto* command = parent->add_subcommand(name, what);
    // One id_ serves every leaf because require_subcommand(1) lets one leaf through at each level.
    // An id of 0 or below is a parse error.
    if (takesId) command->add_option("ID", id_, "its id")->required()->check(CLI::PositiveNumber);
    // The action is captured by value: the parameter is a reference to a temporary that is gone by
    // the time the callback runs.
    command->callback([this, action] { action_ = action; });
    return command;
  }

  CLI::App* admin_ = nullptr;
  std::string operator_;
  std::string reason_;
  std::string name_;
  std::string rules_;
  platform::headless::RePlayLimits limits_;
  int64_t id_ = 0;
  Action action_;
};

}  // namespace apps
