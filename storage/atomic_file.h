#pragma once
// Replacing a file so that at every instant it is either the old file or the new one whole:
// the new contents go to a file beside it, are flushed to disk, and are renamed over it.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

// The system calls a save goes through. The real ones by default; a test derives from this
// to make one step fail the way a full disk or a failing device would.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual int Sync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
};

// The real system calls.
FileCalls& SystemFileCalls();

// The name of the file the new contents are written to before they replace `path`.
std::string TemporaryPathFor(const std::string& path);

// Writes `contents` as the new `path`. On failure returns a message saying which file could
// not be saved and why; the old file is then untouched and no temporary file is left.
// The new file keeps the old one's permissions.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view contents,
                                               FileCalls& calls = SystemFileCalls());
