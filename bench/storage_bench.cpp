// What a save costs the player: both save records written atomically through Storage (temporary
// file, fsync, rename, folder fsync), beside the bare cost of writing the same bytes with a plain
// std::ofstream (no flush to disk) and with write + fsync (durable but not atomic).
//
// Each iteration makes one save of each kind, interleaved, so all of them see the same disk; the
// columns are the mean per save of both files: atomic_us (Storage), ofstream_us (overwriting the
// files in place), ofstream_new_us (writing them as new files) and fsync_us (write + fsync in place).
// On ext4 overwriting in place is not free even without fsync: truncating a file that has data
// starts its write-back at close (auto_da_alloc), hence the two ofstream columns. The files go to
// $PWH_BENCH_DIR, or a folder in the working directory (run it on the disk you care about: a tmpfs
// makes fsync free).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/storage.h"

namespace fs = std::filesystem;

namespace {

// A record of about `bytes` bytes shaped like our save files: {"Key0": 0, "Key1": 0, ...}.
std::string SaveRecordText(size_t bytes) {
  std::string text = "{";
  for (int i = 0; text.size() < bytes; ++i) {
    if (i > 0) text += ", ";
    text += "\"Key" + std::to_string(i) + "\": " + std::to_string(i % 7);
  }
  return text + "}";
}

void PlainWrite(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void SyncedWrite(const fs::path& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0) std::abort();
  ::close(fd);
}

template <class Fn>
double Microseconds(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void BM_SaveBothRecords(benchmark::State& state) {
  engine::SetLogSink(nullptr);
  const char* where = std::getenv("PWH_BENCH_DIR");
  const fs::path dir = fs::path(where && *where ? where : fs::current_path().string()) / "storage-bench-data";
  const std::string first = SaveRecordText(12 * 1024);
  const std::string second = SaveRecordText(35 * 1024);
  engine::Storage storage(dir);
  const std::string folder = storage.persistentDataPath();

  double atomic = 0;
  double plain = 0;
  double fresh = 0;
  double synced = 0;
  for (auto _ : state) {
    atomic += Microseconds([&] {
      if (!storage.WriteText(folder + "Purlwickhopper.json", first) ||
          !storage.WriteText(folder + "Purlwickhopper2.json", second)) {
        state.SkipWithError("the atomic save failed");
      }
    });
    plain += Microseconds([&] {
      PlainWrite(dir / "plain1.json", first);
      PlainWrite(dir / "plain2.json", second);
    });
    fs::remove(dir / "fresh1.json");
    fs::remove(dir / "fresh2.json");
    fresh += Microseconds([&] {
      PlainWrite(dir / "fresh1.json", first);
      PlainWrite(dir / "fresh2.json", second);
    });
    synced += Microseconds([&] {
      SyncedWrite(dir / "synced1.json", first);
      SyncedWrite(dir / "synced2.json", second);
    });
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["atomic_us"] = atomic / n;
  state.counters["ofstream_us"] = plain / n;
  state.counters["ofstream_new_us"] = fresh / n;
  state.counters["fsync_us"] = synced / n;
  state.counters["atomic/fsync"] = synced > 0 ? atomic / synced : 0;
  state.counters["bytes"] = static_cast<double>(first.size() + second.size());
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_SaveBothRecords)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

}  // namespace
