#pragma once

#include "markora/model/avi_fixtures.h"
#include "markora/model/frame_source.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace markora::test {

/// Writes an uncompressed AVI of `frames` pictures; frame f is blue-grey (blue 150, green 100,
/// red 50: no pixel is redder than green) with whatever `paint(f, picture)` draws on it.
/// `options` other than the picture size choose another codec or container.
void WriteRecording(const std::filesystem::path& path, int frames, int width, int height,
                    const std::function<void(int, Picture&)>& paint = {}, aviwriter::Options options = {});

/// The pictures of WriteRecording held in memory, as a source open on them.
std::unique_ptr<CFrameSource> RecordingSource(int frames, int width, int height,
                                              const std::function<void(int, Picture&)>& paint = {});

} // namespace markora::test
