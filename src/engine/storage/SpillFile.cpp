#include "engine/storage/SpillFile.hpp"

namespace engine {

SpillFile::SpillFile() : file_(std::tmpfile()), failed_(!file_) {}

bool SpillFile::Put(std::string_view bytes) {
  failed_ = failed_ || std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size();
  return !failed_;
}

// The flush makes a full disk show here rather than as a short read later.
bool SpillFile::Rewind() {
  failed_ = failed_ || std::fflush(file_.get()) != 0 || std::fseek(file_.get(), 0, SEEK_SET) != 0;
  return !failed_;
}

bool SpillFile::Take(size_t count, std::string& bytes) {
  bytes.resize(count);
  failed_ = failed_ || std::fread(bytes.data(), 1, count, file_.get()) != count;
  return !failed_;
}

}  // namespace engine
