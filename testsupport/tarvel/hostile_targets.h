#pragma once
// Files a writer must not replace, made in a test's temporary folder, and a full disk: the rows
// of every writer's table of hostile targets. Each row says what the writer's refusal must say
// and checks afterwards that the file (and the link to it) is as it was.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tarvel/test_support.h"

namespace tarvel_test {

struct HostileTarget {
  std::string what;              // the row's name
  std::string path;              // the name the writer is given
  std::string reason;            // what the refusal says about the file
  std::function<bool()> intact;  // the file (and the link) as they were made
  std::string skip;              // why the row cannot be made here (empty: it can)
};

inline mode_t mode_of(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// A FIFO, a character device (the null device's numbers) and a read-only file holding former,
// each by its own name and through a symbolic link, in dir; the names end with name ("fifo-"
// name, "link-to-fifo-" name ...), so that they keep its extension. Only the rows that could
// be made are returned; the others are named on standard output.
inline std::vector<HostileTarget> hostile_targets(const TempDir& dir, const std::string& name,
                                                  const std::string& former) {
  std::vector<HostileTarget> rows;
  auto is_link_to = [](const std::string& link, const std::string& file) {
    return S_ISLNK(mode_of(link)) && std::filesystem::read_symlink(link) == file;
  };
  auto add_with_link = [&](const std::string& what, const std::string& file, const std::string& reason,
                           std::function<bool()> intact, const std::string& skip) {
    rows.push_back({what, file, reason, intact, skip});
    const std::string link =
        (std::filesystem::path(file).parent_path() / ("link-to-" + std::filesystem::path(file).filename().string()))
            .string();
    if (skip.empty() && ::symlink(file.c_str(), link.c_str()) != 0) {
      rows.push_back({"link to a " + what, link, reason, intact, "no symbolic link could be made"});
      return;
    }
    rows.push_back({"link to a " + what, link, reason, [=] { return is_link_to(link, file) && intact(); }, skip});
  };

  const std::string fifo = dir.file("fifo-" + name);
  const bool fifoMade = ::mkfifo(fifo.c_str(), 0666) == 0;
  add_with_link(
      "FIFO", fifo, "it is a FIFO, not a regular file", [=] { return S_ISFIFO(mode_of(fifo)); },
      fifoMade ? "" : std::string("mkfifo refused: ") + std::strerror(errno));

  const std::string device = dir.file("device-" + name);
  const bool deviceMade =
      ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 && ::chmod(device.c_str(), 0666) == 0;
  add_with_link(
      "device node", device, "it is a character device, not a regular file",
      [=] {
        struct stat st {};
        return ::lstat(device.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 3) &&
               (st.st_mode & 07777) == 0666;
      },
      deviceMade ? "" : std::string("mknod refused: ") + std::strerror(errno));

  const std::string locked = dir.file("readonly-" + name);
  { std::ofstream(locked, std::ios::binary) << former; }
  const bool lockedMade = ::chmod(locked.c_str(), 0444) == 0;
  add_with_link(
      "read-only file", locked, "it is read-only",
      [=] { return read_bytes(locked) == former && (mode_of(locked) & 07777) == 0444; },
      lockedMade ? "" : "the file could not be made read-only");
  // A row that cannot be made here is named in the output and left out.
  std::vector<HostileTarget> made;
  for (auto& row : rows) {
    if (row.skip.empty()) {
      made.push_back(std::move(row));
    } else {
      std::printf("skipped row \"%s\": %s\n", row.what.c_str(), row.skip.c_str());
    }
  }
  return made;
}

// The names in a folder: a temporary or partial file left behind shows here.
inline std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    names.insert(entry.path().filename().string());
  return names;
}

// A small file system of its own (a tmpfs, mounted by the super-user) that a test fills up:
// every write into it fails with ENOSPC. skip() says why it cannot be had here.
class FullDisk {
 public:
  explicit FullDisk(size_t bytes = 256 * 1024) : dir_("tarvel_fulldisk") {
    if (!dir_.ok()) {
      skip_ = "no temporary folder";
      return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tarvel-full", dir_.path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
      skip_ = std::string("a tmpfs cannot be mounted here: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~FullDisk() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  const std::string& skip() const { return skip_; }
  std::string file(std::string_view name) const { return dir_.file(name); }
  std::string folder() const { return dir_.path().string(); }
  // Writes a filler file until the disk takes no more byte; the folder is then full.
  // Then frees leaveFree bytes of it again (rounded to the file system's pages).
  bool fill(size_t leaveFree = 0) {
    const std::string filler = dir_.file("filler");
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    char block[4096] = {};
    size_t size = sizeof block;
    for (;;) {
      const ssize_t n = ::write(fd, block, size);
      if (n > 0) continue;
      if (n < 0 && errno == ENOSPC && size > 1) {
        size /= 2;
        continue;
      }
      break;
    }
    bool full = errno == ENOSPC;
    if (full && leaveFree > 0) {
      struct stat st {};
      full = ::fstat(fd, &st) == 0 && (size_t)st.st_size > leaveFree &&
             ::ftruncate(fd, st.st_size - (off_t)leaveFree) == 0;
    }
    ::close(fd);
    return full;
  }

 private:
  TempDir dir_;
  bool mounted_ = false;
  std::string skip_;
};

}  // namespace tarvel_test
