/*
 * Reads whole files into memory and replaces files in one step, using C streams held by an owning
 * pointer that closes them on early returns. Failures come back as a Status naming the path and
 * the system's reason, not as exceptions from the file calls.
 */
#include "common/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

namespace common {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

Status Failure(StatusCode code, const std::filesystem::path& path, const char* what, int error)
{
    return {code, path.string() + ": " + what + ": " + std::strerror(error)};
}

} // namespace

Status ReadFileBytes(const std::filesystem::path& path, std::string& bytes)
{
    bytes.clear();
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return Failure(StatusCode::CannotOpen, path, "cannot open the file", errno);
    // Sized from the file where the system tells its size, so a small file costs a small buffer.
    constexpr std::size_t maxChunk = 1 << 20;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The extra byte lets a file of known size end in one pass: 10000 bytes give a chunk of 10001,
    // and the short read stops the loop. The lower bound still leaves room when the reported size
    // is 0.
    const std::size_t chunk = ec ? maxChunk : std::clamp<std::size_t>(size + 1, 4096, maxChunk);
    for (;;) {
        const std::size_t used = bytes.size();
        bytes.resize(used + chunk);
        const std::size_t got = std::fread(bytes.data() + used, 1, chunk, file.get());
        bytes.resize(used + got);
        if (got < chunk)
            break;
    }
    // A short read means either end of file or an error; only ferror tells them apart. On an
    // error, bytes keeps what was read so far.
    if (std::ferror(file.get()))
        return Failure(StatusCode::CannotOpen, path, "cannot read the file", errno);
    return {};
}

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view text)
{
    std::random_device rd;
    std::filesystem::path temp = path;
    temp += ".tmp" + std::to_string(rd());
    {
        File file(std::fopen(temp.c_str(), "wb"));
        if (!file)
            return Failure(StatusCode::CannotWrite, path, "cannot create the file", errno);
        const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
        const int error = errno;
        // Closing flushes buffered data, so a failed close counts as a failed write. release()
        // gives up ownership first, or the deleter would close the stream a second time.
        if (!written || std::fclose(file.release()) != 0) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return Failure(StatusCode::CannotWrite, path, "cannot write the file", written ? errno : error);
        }
    }
    std::error_code ec;
    // The stream is already closed here, and the temporary lies in the target's own folder, so the
    // rename stays within one directory.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return {StatusCode::CannotWrite, path.string() + ": cannot replace the file: " + ec.message()};
    }
    return {};
}

} // namespace common
