#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Bytes set aside on disk until a writer's end, in a file of the system's temporary folder that has
// no name and goes with its process: for a file whose start is only known once all the rest is
// (colours chosen from every picture, a count written ahead of what it counts).
class SpillFile {
 public:
  SpillFile();

  // All three false once anything has failed (no temporary file, a full disk).
  bool Put(std::string_view bytes);
  // Back to the start, to take what was put in the order it went in.
  bool Rewind();
  bool Take(size_t count, std::string& bytes);

 private:
  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Close> file_;
  bool failed_ = false;
};

}  // namespace engine
