// Importing a folder of phone photos: photos per second for the import as
// built (a glance at each photo's preview or a reduced decode, its hash and
// its reading) against a full-resolution decode of the same photos, on one
// core and on all; and the peak resident memory of an import of 2,000.
//
// The photos are made first, outside the timed part, in a temporary folder:
// 200 12-megapixel JPEGs with an EXIF preview, 200 without, 20 HEICs with a
// thumbnail item. Set QUILLOW_BENCH_PHOTOS=DIR to keep and reuse them.
//
//   photo_import_bench [--benchmark_…]
//   photo_import_bench --import-peak FOLDER COUNT   (the memory run alone)

#include "photos/PhotoSurvey.h"
#include "platform/foundation/BlockingRunLoop.h"
#include "tests/platform/camera/HeifWriter.h"
#include "tests/platform/camera/PhotoWriter.h"

#include <benchmark/benchmark.h>
#include <libheif/heif.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace quillow;
using namespace quillow::platform::photo_testing;

constexpr int kWidth = 4000, kHeight = 3000;  // 12 megapixels
constexpr int kJpegsEach = 200, kHeics = 20;
// The full decode takes about a third of a second a photo: it is timed on a
// sample of each set, the import on the whole set.
constexpr int kFullDecodeSample = 24;

// A phone-like scene: a smooth gradient with fine texture, so the files are
// a few megabytes like a phone's.
Rgb sceneAt(int x, int y, int seed) {
    const unsigned h = (static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^
                        static_cast<unsigned>(seed) * 83492791u) *
                       2654435761u;
    const int grain = static_cast<int>(h >> 28) - 8;
    const auto c = [&](int v) { return std::clamp(v + grain, 0, 255); };
    return Rgb{c(60 + x * 120 / kWidth + seed % 40), c(100 + y * 90 / kHeight),
               c(50 + (x + y) * 60 / (kWidth + kHeight))};
}

std::vector<unsigned char> heicPhoto(int seed) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_encoder_set_lossy_quality(encoder, 60);
    heif_encoder_set_parameter_string(encoder, "preset", "ultrafast");
    heif_image* image = nullptr;
    heif_image_create(kWidth, kHeight, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, kWidth, kHeight, 8);
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = sceneAt(x, y, seed);
            std::uint8_t* p = plane + y * stride + 3 * x;
            p[0] = static_cast<std::uint8_t>(c.r), p[1] = static_cast<std::uint8_t>(c.g),
            p[2] = static_cast<std::uint8_t>(c.b);
        }
    }
    heif_image_handle* handle = nullptr;
    heif_context_encode_image(context, image, encoder, nullptr, &handle);
    heif_image_handle* thumbnail = nullptr;
    heif_context_encode_thumbnail(context, image, handle, encoder, nullptr, 320, &thumbnail);
    if (thumbnail) heif_image_handle_release(thumbnail);
    PhotoExif exif;
    exif.brightness = Fraction{5 + seed % 4, 1};
    const auto block = exifBlock(exif);
    heif_context_add_exif_metadata(context, handle, block.data() + 6, static_cast<int>(block.size() - 6));
    heif_writer writer{1, collect};
    HeicBytes out;
    heif_context_write(context, &writer, &out);
    heif_image_handle_release(handle);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return out.bytes;
}

struct PhotoSets {
    fs::path root;
    bool keep = false;
    std::vector<fs::path> withPreview, withoutPreview, heic;

    std::vector<fs::path> all() const {
        std::vector<fs::path> every = withPreview;
        every.insert(every.end(), withoutPreview.begin(), withoutPreview.end());
        every.insert(every.end(), heic.begin(), heic.end());
        return every;
    }
};

PhotoSets makePhotos() {
    PhotoSets sets;
    if (const char* kept = std::getenv("QUILLOW_BENCH_PHOTOS")) {
        sets.root = kept;
        sets.keep = true;
    } else {
        sets.root = fs::temp_directory_path() / ("quillow-photo-bench-" + std::to_string(::getpid()));
    }
    fs::create_directories(sets.root);
    struct Job {
        fs::path path;
        int kind;  // 0 preview, 1 none, 2 HEIC
        int seed;
    };
    std::vector<Job> jobs;
    for (int i = 0; i < kJpegsEach; ++i) {
        jobs.push_back({sets.root / ("preview-" + std::to_string(i) + ".jpg"), 0, i});
        jobs.push_back({sets.root / ("plain-" + std::to_string(i) + ".jpg"), 1, i});
    }
    for (int i = 0; i < kHeics; ++i) jobs.push_back({sets.root / ("phone-" + std::to_string(i) + ".heic"), 2, i});
    for (const Job& job : jobs) {
        (job.kind == 0 ? sets.withPreview : job.kind == 1 ? sets.withoutPreview : sets.heic).push_back(job.path);
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            const Job& job = jobs[i];
            if (fs::exists(job.path)) continue;
            if (job.kind == 2) {
                writeFile(job.path, heicPhoto(job.seed));
                continue;
            }
            PhotoExif exif;
            exif.brightness = Fraction{40 + job.seed % 40, 10};
            exif.dateTimeOriginal = "2024:05:01 14:03:22";
            exif.offsetTimeOriginal = "+02:00";
            const auto draw = [seed = job.seed](int x, int y) { return sceneAt(x, y, seed); };
            if (job.kind == 0) exif.thumbnail = previewOf(kWidth, kHeight, draw);
            writeFile(job.path, encodeJpeg(kWidth, kHeight, draw, exif, 90));
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) threads.emplace_back(work);
    for (auto& thread : threads) thread.join();
    return sets;
}

const PhotoSets* gSets = nullptr;
const unsigned kCores = std::max(1u, std::thread::hardware_concurrency());

// The import as built, start to finish: every row with its reading.
std::size_t importAll(const std::vector<fs::path>& photos, unsigned threads) {
    platform::BlockingRunLoop loop;
    platform::InMemoryCatalogue english;
    photos::SurveySettings settings;
    settings.threads = threads;
    settings.reading.mode = core::DetectionMode::Paper;
    photos::PhotoSurvey survey(loop, english, "en_US", settings);
    survey.onProgress([&](const photos::SurveyProgress& p) {
        if (p.finished) loop.stop();
    });
    survey.start(photos);
    loop.run();
    std::size_t readings = 0;
    for (const auto& row : survey.rows()) readings += row.reading ? 1 : 0;
    return readings;
}

// A full-resolution decode, as a plain viewer makes it.
bool decodeFully(const fs::path& path) {
    if (path.extension() == ".heic") {
        heif_context* context = heif_context_alloc();
        heif_image_handle* handle = nullptr;
        heif_image* image = nullptr;
        bool ok = heif_context_read_from_file(context, path.c_str(), nullptr).code == heif_error_Ok &&
                  heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok &&
                  heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code ==
                      heif_error_Ok;
        if (image) heif_image_release(image);
        if (handle) heif_image_handle_release(handle);
        heif_context_free(context);
        return ok;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    std::vector<JSAMPLE> picture(static_cast<std::size_t>(info.output_width) * info.output_height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    benchmark::DoNotOptimize(picture.data());
    return true;
}

void decodeAll(const std::vector<fs::path>& photos, unsigned threads) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < photos.size();) {
            if (!decodeFully(photos[i])) std::abort();
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& thread : pool) thread.join();
}

const std::vector<fs::path>& setNamed(int set) {
    return set == 0 ? gSets->withPreview : set == 1 ? gSets->withoutPreview : gSets->heic;
}

std::vector<fs::path> sample(const std::vector<fs::path>& photos) {
    return {photos.begin(), photos.begin() + std::min<std::ptrdiff_t>(kFullDecodeSample, std::ssize(photos))};
}

// args: set (0 with preview, 1 without, 2 HEIC), threads
void BM_Import(benchmark::State& state) {
    const auto& photos = setNamed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (importAll(photos, static_cast<unsigned>(state.range(1))) != photos.size()) {
            state.SkipWithError("a photo gave no reading");
            return;
        }
    }
    state.counters["photos_per_s"] =
        benchmark::Counter(static_cast<double>(photos.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FullDecode(benchmark::State& state) {
    const auto photos = sample(setNamed(static_cast<int>(state.range(0))));
    for (auto _ : state) decodeAll(photos, static_cast<unsigned>(state.range(1)));
    state.counters["photos_per_s"] =
        benchmark::Counter(static_cast<double>(photos.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void sets(benchmark::internal::Benchmark* b) {
    b->ArgNames({"set", "threads"});
    for (int set = 0; set < 3; ++set) {
        b->Args({set, 1});
        b->Args({set, static_cast<long>(kCores)});
    }
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
}
BENCHMARK(BM_Import)->Apply(sets);
BENCHMARK(BM_FullDecode)->Apply(sets);

long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// An import of `count` photos (the folder's, over and over) in this process,
// which does nothing else: its peak resident memory.
int importPeak(const fs::path& folder, std::size_t count) {
    std::vector<fs::path> every;
    for (const auto& entry : fs::directory_iterator(folder)) every.push_back(entry.path());
    std::sort(every.begin(), every.end());
    if (every.empty()) return 1;
    std::vector<fs::path> photos;
    while (photos.size() < count) photos.push_back(every[photos.size() % every.size()]);
    const std::size_t readings = importAll(photos, kCores);
    std::printf("peak resident memory, import of %zu photos (%zu readings): %ld kB\n", count, readings,
                peakResidentKb());
    return 0;
}

// The same in a fresh process, so neither the generation's buffers nor the
// benchmarks' count.
void measurePeak(const char* self, const fs::path& folder, std::size_t count) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string countText = std::to_string(count);
        ::execl(self, self, "--import-peak", folder.c_str(), countText.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--import-peak") {
        return importPeak(argv[2], static_cast<std::size_t>(std::stoul(argv[3])));
    }
    benchmark::Initialize(&argc, argv);
    std::cerr << "making the photos…\n";
    static PhotoSets photos = makePhotos();
    gSets = &photos;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Each run prints its own peak; the two counts show whether it grows.
    for (const std::size_t count : {std::size_t{420}, std::size_t{2000}})
        measurePeak("/proc/self/exe", photos.root, count);
    if (!photos.keep) fs::remove_all(photos.root);
    return 0;
}
