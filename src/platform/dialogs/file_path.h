#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths of the host's file system as the file dialog handles them: "/" separates the steps,
// letters keep their case.

// The full path of `name` relative to the directory `directory` ("." and ".." resolved); a
// relative name stays as it is when there is no directory.
std::string FullPath(std::string_view name, std::string_view directory);
// `path` with a "/" at its end.
std::string WithSlash(std::string_view path);
// The directory part of `path` up to and including its last "/", and the name after it.
void SplitPath(std::string_view path, std::string& directory, std::string& name);
// The current directory of the process, with a "/" at its end; none when DOS cannot report
// it (its path is too long for DOS, say).
std::optional<std::string> CurrentDirectory();
