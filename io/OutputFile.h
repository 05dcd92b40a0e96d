// -o's file: all of the output or none of it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Writes `bytes` to `name`; 0, or the errno of what stopped it.
//
// A regular file, new or old, is written to a temporary file beside it,
// synced and renamed over it: whole or not at all. The file rewritten keeps
// its permission bits, but never setuid, setgid or sticky. A symbolic link
// to a regular file has its target rewritten, and stays a link.
// A device, FIFO or socket is written as the shell's ">" writes it: opened
// without being created, written, and never replaced by a regular file.
//
// Whatever it is, a file whose mode bits deny the caller writing (the
// owner's, the group's or the others' bits, whichever class the caller is
// in) is refused with EACCES. Root is held to those bits too: a file made
// read-only is not written behind its owner's back.
int WriteOutputFile(const std::string &name, std::string_view bytes);

// The error of a file that is neither a plain file nor a folder.
inline constexpr int NotAPlainFile = -1;

// All of the plain file `name`, at most `limit` bytes; nullopt with `error`
// set otherwise: errno, EISDIR, EFBIG over the limit, or NotAPlainFile. A
// FIFO, a device or a socket is never opened, since opening one may wait or
// act, and what is opened, without waiting, is looked at again.
std::optional<std::string> ReadPlainFile(const std::string &name, std::size_t limit, int &error);
