#include "storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int FileCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileCalls::Sync(int fd) { return ::fsync(fd); }
int FileCalls::Close(int fd) { return ::close(fd); }
int FileCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }

FileCalls& SystemFileCalls() {
  static FileCalls calls;
  return calls;
}

std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

namespace {

std::string Failure(const std::string& path, const char* step, int error) {
  return "Can't save " + path + " (" + step + "): " + std::strerror(error);
}

bool WriteAll(FileCalls& calls, int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = calls.Write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {  // no progress and no reason given: treat as a device error
      errno = EIO;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself survive a power loss. The file is whole either way, so a folder
// that cannot be opened or flushed (some file systems refuse) is no reason to fail the save.
void SyncFolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view contents,
                                               FileCalls& calls) {
  const std::string temporary = TemporaryPathFor(path);

  struct stat old {};
  const bool keepMode = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  // A temporary file left by a save cut short is stale; creating it afresh (never following
  // a link in its place) means nothing but our own new file is ever written to.
  ::unlink(temporary.c_str());
  const int fd =
      calls.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return Failure(path, "creating the new file", errno);

  auto abandon = [&](const char* step, int error, bool open) {
    if (open) calls.Close(fd);
    ::unlink(temporary.c_str());
    return Failure(path, step, error);
  };

  if (keepMode) ::fchmod(fd, old.st_mode & 07777);
  if (!WriteAll(calls, fd, contents)) return abandon("writing", errno, true);
  if (calls.Sync(fd) != 0) return abandon("flushing to disk", errno, true);
  if (calls.Close(fd) != 0) return abandon("closing", errno, false);
  if (calls.Rename(temporary.c_str(), path.c_str()) != 0)
    return abandon("replacing the old file", errno, false);
  SyncFolderOf(path);
  return std::nullopt;
}
