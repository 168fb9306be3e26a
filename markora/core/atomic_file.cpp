/*
 * Replaces a file's content in one step. The bytes go to a temporary file beside the target, which
 * is flushed to disk and closed before it takes the target's name. Every error after the temporary
 * file exists unlinks it and returns the system's reason.
 */
#include "markora/core/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace markora {

namespace {

FileOutcome Failure(const std::filesystem::path& target, const std::string& reason)
{
    return {FileOutcome::Code::CannotWrite, kCannotWrite, target.string() + ": " + reason};
}

bool WriteAll(int fd, std::string_view bytes)
{
    // write may take fewer bytes than asked: if 4096 of 10000 go out, the next round sends the
    // remaining 5904.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

FileOutcome WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes)
{
    if (std::filesystem::is_directory(target))
        return Failure(target, "is a folder");
    // mkstemp fills in the X's in place, so `temp` then holds the real name; staying in the
    // target's folder lets rename work within one file system.
    std::string temp = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Failure(target, std::strerror(errno));

    // mkstemp makes the file private; a saved file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept now because close may overwrite errno.
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : writeError;
        ::unlink(temp.c_str());
        return Failure(target, std::strerror(error));
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failure(target, std::strerror(error));
    }
    return {};
}

} // namespace markora
