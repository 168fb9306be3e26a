/*
 * Saves in two stages: the bytes go to a randomly named sibling file, and a rename then puts it in
 * the target's place. A failure in either stage removes the sibling and returns CannotWrite.
 */
#include "skelvio/model/atomic_file.h"

#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace skelvio {

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    std::random_device random;
    const std::filesystem::path temp =
        path.parent_path() / ("." + path.filename().string() + ".tmp" + std::to_string(random()));
    const auto failed = [&](const std::string& why) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return Status::Fail(StatusCode::CannotWrite, "can't write \"" + path.string() + "\": " + why);
    };
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return failed("the folder cannot take a new file");
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a full disk may show only here; the test has
        // to follow it and precede the rename.
        out.close();
        if (!out)
            return failed("writing failed");
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec)
        return failed(ec.message());
    return Status::Ok();
}

} // namespace skelvio
