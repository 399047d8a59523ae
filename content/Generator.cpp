// Generator: parallel recipe execution, atlas assembly and file output.
#include "content/Generator.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>

#include "content/PictureFiles.h"

namespace content {

// Each entry is a plain prefix with no regard for folder borders, so "a/b" accepts both
// "a/b/1.png" and "a/bc.png". A path shorter than the prefix does not match it.
bool wanted(const GenerateOptions& options, const std::string& path) {
    if (options.only.empty())
        return true;
    for (const std::string& prefix : options.only)
        if (path.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

// The calling thread is one of the workers, so n workers need only n - 1 new threads, and with one
// worker the tasks simply run in index order on the caller. A count of zero calls no task.
void runParallel(size_t count, int threads, const std::function<void(size_t)>& task) {
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto worker = [&] {
        for (;;) {
            // The atomic add hands each index to exactly one worker. Tasks are claimed in index
            // order but may finish in another.
            size_t i = next.fetch_add(1);
            if (i >= count)
                return;
            try {
                task(i);
            } catch (...) {
                // Several tasks can fail at nearly the same time; the lock lets just the first to
                // arrive here store its exception.
                std::lock_guard<std::mutex> lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                next = count; // stop handing out work
            }
        }
    };
    // Never more workers than tasks, and at least one even if threads is zero or negative: 8
    // threads with 3 tasks give 3.
    int n = std::max(1, std::min<int>(threads, static_cast<int>(count)));
    std::vector<std::thread> pool;
    for (int i = 1; i < n; ++i)
        pool.emplace_back(worker);
    worker();
    // The workers hold references to this function's locals, so all of them must end before it
    // returns or throws. After the joins, failure can be read without the lock.
    for (std::thread& t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

Generated generate(const Catalog& catalog, const GenerateOptions& options) {
    static const char* const kStems[] = {kAtlasBalls, kAtlasButtons, kAtlasAccessory, kAtlasGameplay,
                                         kAtlasThemeSelect};
    std::vector<std::string> stems;
    for (const char* s : kStems) {
        std::string stem = s;
        // Wanting either the plist or the page selects the whole atlas, and both files are then
        // delivered, since they have to agree on the frame positions.
        if (wanted(options, stem + ".plist") || wanted(options, stem + ".png"))
            stems.push_back(stem);
    }
    std::vector<const FrameRecipe*> frames;
    for (const FrameRecipe& f : catalog.frames())
        if (std::find(stems.begin(), stems.end(), f.atlas) != stems.end())
            frames.push_back(&f);
    std::vector<const FileRecipe*> files;
    for (const FileRecipe& f : catalog.files()) {
        // One recipe can make several files, so a single wanted path is enough to run it. The
        // unwanted ones are dropped when the outputs are gathered below.
        bool any = std::any_of(f.paths.begin(), f.paths.end(),
                               [&](const std::string& p) { return wanted(options, p); });
        if (any)
            files.push_back(&f);
    }

    // One task list: expensive files first so the long ones do not start last.
    std::vector<Image> frameImages(frames.size());
    // Every task writes only its own slot, which needs no lock and keeps the result order
    // independent of which task finishes first.
    std::vector<std::vector<OutFile>> fileOutputs(files.size());
    std::vector<size_t> fileOrder(files.size());
    std::iota(fileOrder.begin(), fileOrder.end(), size_t{0});
    // Only the indices are sorted, so fileOutputs stays in catalogue order. Costs 2, 9, 2 give the
    // order 1, 0, 2.
    std::stable_sort(fileOrder.begin(), fileOrder.end(),
                     [&](size_t a, size_t b) { return files[a]->cost > files[b]->cost; });
    // Indices below files.size() are files and the rest are frames: with 3 files, i = 4 is frame
    // 1.
    runParallel(files.size() + frames.size(), options.threads, [&](size_t i) {
        if (i < files.size()) {
            size_t k = fileOrder[i];
            fileOutputs[k] = files[k]->make();
        } else {
            const FrameRecipe* f = frames[i - files.size()];
            frameImages[i - files.size()] = f->draw();
            if (frameImages[i - files.size()].empty())
                throw std::runtime_error("frame " + f->name + " drew nothing");
        }
    });

    Generated out;
    out.atlases.resize(stems.size());
    std::vector<std::vector<OutFile>> atlasFiles(stems.size());
    // This needs a second run, because an atlas can be packed only when all its frames are drawn.
    // A frame names one atlas, so the tasks move different images.
    runParallel(stems.size(), options.threads, [&](size_t a) {
        std::vector<AtlasFrame> list;
        std::map<std::string, int> seen;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i]->atlas != stems[a])
                continue;
            // The old count is tested: 0 for the first frame of a name, 1 for a repeat. The map
            // belongs to one atlas, so two atlases may share a frame name.
            if (seen[frames[i]->name]++)
                throw std::runtime_error("frame " + frames[i]->name + " made twice");
            list.push_back(AtlasFrame{frames[i]->name, std::move(frameImages[i]), 0, 0});
        }
        out.atlases[a] = buildAtlas(stems[a], std::move(list));
        OutFile plist{stems[a] + ".plist", atlasPlist(out.atlases[a]), Image()};
        OutFile page{stems[a] + ".png", encodePng(out.atlases[a].page), Image()};
        atlasFiles[a].push_back(std::move(plist));
        atlasFiles[a].push_back(std::move(page));
    });
    for (auto& list : atlasFiles)
        for (OutFile& f : list)
            out.files.push_back(std::move(f));
    for (auto& list : fileOutputs)
        for (OutFile& f : list)
            if (wanted(options, f.path))
                out.files.push_back(std::move(f));
    return out;
}

void writeFiles(const Generated& generated, const std::string& root) {
    namespace fs = std::filesystem;
    for (const OutFile& f : generated.files) {
        fs::path path = fs::path(root) / f.path;
        fs::create_directories(path.parent_path());
        // Binary mode keeps newline translation from altering the encoded PNG bytes.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace content
