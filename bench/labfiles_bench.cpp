// Writing and reading a long C3D and TRC file (100 000 frames of ten markers), each against a
// bare write or read of the same bytes through the same file calls: the file written from lab
// data, or read into lab data, against its bytes written from memory, or read into memory.
// And the same trial in C3D files of the DEC and MIPS processor types read against an Intel one.
#include "bench_ratio.h"
#include "c3d_test_writer.h"

#include "labfiles/c3d_file.h"
#include "labfiles/trc_file.h"

#include "common/file_io.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

const labfiles::LabData& Walk()
{
    static const labfiles::LabData walk = [] {
        labfiles::LabData data;
        data.frameRate = 100;
        data.markers = {"L_HIP", "L_KNEE", "L_ANKLE", "L_HEEL", "L_TOES", "R_HIP", "R_KNEE", "R_ANKLE", "R_HEEL", "R_TOES"};
        data.frameCount = 100000;
        for (std::size_t f = 0; f < data.frameCount; ++f)
            for (std::size_t m = 0; m < 10; ++m)
                if ((f + m) % 97 == 0)
                    data.samples.emplace_back();
                else
                    data.samples.push_back(common::Point3<double>{0.001 * double(f % 5000) + 0.01 * double(m),
                                                              0.9 - 0.08 * double(m % 5) + 0.0001 * double(f % 13), 0});
        return data;
    }();
    return walk;
}

/// A file of this run's own: other runs of the benchmark on the machine use the same names.
std::filesystem::path BenchFile(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::string(name) + "." + std::to_string(std::random_device{}()));
}

template <class Format>
void WriteBench(benchmark::State& state, const char* name, Format format)
{
    const auto path = BenchFile(name);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = format(Walk());
        bytes = text.size();
        if (!common::WriteFileAtomically(path, text).ok())
            state.SkipWithError("cannot write");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    std::filesystem::remove(path);
}

template <class Format>
void BareWriteBench(benchmark::State& state, const char* name, Format format)
{
    const auto path = BenchFile(name);
    const std::string text = format(Walk());
    for (auto _ : state)
        if (!common::WriteFileAtomically(path, text).ok())
            state.SkipWithError("cannot write");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    std::filesystem::remove(path);
}

/// Writes the walk as `format` to `path` for a read benchmark; false (the benchmark skipped)
/// when it cannot.
template <class Format>
bool PutWalk(benchmark::State& state, const std::filesystem::path& path, Format format, std::size_t& bytes)
{
    const std::string text = format(Walk());
    bytes = text.size();
    if (common::WriteFileAtomically(path, text).ok())
        return true;
    state.SkipWithError("cannot write");
    return false;
}

/// Reading the file into lab data, as the programs do.
template <class Format, class Read>
void ReadBench(benchmark::State& state, const char* name, Format format, Read read)
{
    const auto path = BenchFile(name);
    std::size_t size = 0;
    if (!PutWalk(state, path, format, size))
        return;
    for (auto _ : state) {
        const auto outcome = read(path);
        if (!outcome.value || outcome.value->frameCount != Walk().frameCount) {
            state.SkipWithError("walk not read");
            break;
        }
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    std::filesystem::remove(path);
}

/// Reading the same file's bytes into memory and no further.
template <class Format>
void BareReadBench(benchmark::State& state, const char* name, Format format)
{
    const auto path = BenchFile(name);
    std::size_t size = 0;
    if (!PutWalk(state, path, format, size))
        return;
    for (auto _ : state) {
        std::string bytes;
        if (!common::ReadFileBytes(path, bytes).ok()) {
            state.SkipWithError("cannot read");
            break;
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    std::filesystem::remove(path);
}

std::string C3d(const labfiles::LabData& d) { return labfiles::FormatC3d(d); }
common::Outcome<labfiles::LabData> ReadC3d(const std::filesystem::path& p) { return labfiles::ReadC3dFile(p); }
std::string Trc(const labfiles::LabData& d) { return labfiles::FormatTrc(d, "walk.trc"); }

void BM_WriteC3d(benchmark::State& s) { WriteBench(s, "gait-bench-walk.c3d", C3d); }
void BM_BareWriteC3dBytes(benchmark::State& s) { BareWriteBench(s, "gait-bench-bare.c3d", C3d); }
void BM_ReadC3d(benchmark::State& s) { ReadBench(s, "gait-bench-walk.c3d", C3d, ReadC3d); }
void BM_BareReadC3dBytes(benchmark::State& s) { BareReadBench(s, "gait-bench-bare.c3d", C3d); }
void BM_WriteTrc(benchmark::State& s) { WriteBench(s, "gait-bench-walk.trc", Trc); }
void BM_BareWriteTrcBytes(benchmark::State& s) { BareWriteBench(s, "gait-bench-bare.trc", Trc); }
void BM_ReadTrc(benchmark::State& s) { ReadBench(s, "gait-bench-walk.trc", Trc, labfiles::ReadTrcFile); }
void BM_BareReadTrcBytes(benchmark::State& s) { BareReadBench(s, "gait-bench-bare.trc", Trc); }
/// The walk's 100 000 frames of ten markers as a C3D file of `processor`'s type.
std::string MadeUpWalk(int processor)
{
    labfiles::test::MadeUpC3d c3d;
    c3d.processor = processor;
    c3d.labels = Walk().markers;
    c3d.frames = Walk().frameCount;
    return c3d.Bytes();
}
void BM_ReadC3dIntel(benchmark::State& s) { ReadBench(s, "gait-bench-intel.c3d", [](const auto&) { return MadeUpWalk(84); }, ReadC3d); }
void BM_ReadC3dDec(benchmark::State& s) { ReadBench(s, "gait-bench-dec.c3d", [](const auto&) { return MadeUpWalk(85); }, ReadC3d); }
void BM_ReadC3dMips(benchmark::State& s) { ReadBench(s, "gait-bench-mips.c3d", [](const auto&) { return MadeUpWalk(86); }, ReadC3d); }

BENCHMARK(BM_WriteC3d)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWriteC3dBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadC3d)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadC3dBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTrc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWriteTrcBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTrc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadTrcBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadC3dIntel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadC3dDec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadC3dMips)->Unit(benchmark::kMillisecond);

GAIT_BENCH_RATIO("C3D write vs bare write of its bytes", "BM_WriteC3d", "BM_BareWriteC3dBytes", 0.5);
GAIT_BENCH_RATIO("C3D read vs bare read of its bytes", "BM_ReadC3d", "BM_BareReadC3dBytes", 0.5);
GAIT_BENCH_RATIO("TRC write vs bare write of its bytes", "BM_WriteTrc", "BM_BareWriteTrcBytes", 0.5);
GAIT_BENCH_RATIO("TRC read vs bare read of its bytes", "BM_ReadTrc", "BM_BareReadTrcBytes", 0.5);
GAIT_BENCH_RATIO("DEC C3D read vs the Intel file's", "BM_ReadC3dDec", "BM_ReadC3dIntel", 1 / 1.2);
GAIT_BENCH_RATIO("MIPS C3D read vs the Intel file's", "BM_ReadC3dMips", "BM_ReadC3dIntel", 1 / 1.2);

} // namespace
