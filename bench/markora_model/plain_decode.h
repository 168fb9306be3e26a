#pragma once

#include <string>

namespace markora::bench {

/// Decodes every video frame of `path` with FFmpeg on one thread, nothing else: the yardstick
/// for whole-stream work. Returns the number of frames decoded, -1 when the file cannot be read.
int PlainDecode(const std::string& path);

} // namespace markora::bench
