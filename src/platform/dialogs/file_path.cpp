/*
 * Joins and splits paths as text, leaving the resolving of steps and the current directory to pc.
 */
#include "platform/dialogs/file_path.h"

#include "machine/dos/dos_path.h"
#include "runtime/full_path.h"

std::string FullPath(std::string_view name, std::string_view directory) {
  if (directory.empty() && !name.starts_with('/')) return std::string(name);
  std::string dir(directory);
  // One trailing slash goes, "/a/" giving "/a", but the root "/" stays whole.
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return pc::ExpandPath(name, dir);
}

std::string WithSlash(std::string_view path) {
  std::string result(path);
  // An empty path becomes "/".
  if (result.empty() || result.back() != '/') result += '/';
  return result;
}

void SplitPath(std::string_view path, std::string& directory, std::string& name) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    directory.clear();
    name = std::string(path);
    return;
  }
  // Written before `path` is read again, so `path` must not view the text of `directory`.
  directory = std::string(path.substr(0, slash + 1));
  name = std::string(path.substr(slash + 1));
}

std::optional<std::string> CurrentDirectory() {
  std::optional<std::string> directory = pc::DosCurrentDirectory();
  if (!directory) return std::nullopt;
  return WithSlash(pc::ExpandPath(".", *directory));
}
