// The result server under load on loopback: 16 clients, each announcing and submitting
// one result after another, as many games would. Reports pairs per second and the 99th
// percentile of one pair's time. The server runs with --rate-limit 0 (all clients share
// one address). The same runs again with 500 slow connections open from other loopback
// addresses (each sending its request line a byte at a time, reopened when the server cuts
// it), as an attacker would hold them.
//
// Run: build/bench/bench_result_server_bench (from build/game)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/support/game_harness.h"
#include "tests/support/raw_client.h"
#include "tests/support/result_requests.h"
#include "tests/support/server_process.h"
#include "tests/support/temp_postgres.h"

namespace {

constexpr int kClients = 16;
constexpr int kPairsPerClient = 100;
// Rounds of 16 x 100 pairs per benchmark; AFR_BENCH_ROUNDS asks for more, for a longer steady
// state to profile or a steadier figure on a noisy machine.
const int kIterations =
    std::getenv("AFR_BENCH_ROUNDS") ? std::atoi(std::getenv("AFR_BENCH_ROUNDS")) : 5;

// 500 connections from 127.0.0.2 to 127.0.0.17 that send their request a byte at a time,
// kept open (reopened when cut) until the object goes.
class SlowCrowd {
 public:
  explicit SlowCrowd(int port) : slots_(500) {
    keeper_ = std::thread([this, port] {
      while (!stop_) {
        for (size_t i = 0; i < slots_.size() && !stop_; ++i) {
          auto& slot = slots_[i];
          if (!slot || slot->ClosedWithin(0)) {
            slot = std::make_unique<RawConnection>(port, "127.0.0." + std::to_string(2 + i % 16));
            slot->Send("GET /cgi/version.pl?prg=AsphaltFeudRiders&show&type=0 HTTP/1.1\r\n", 0.01);
          } else {
            slot->Send("X", 0.01);
          }
        }
        for (int i = 0; i < 10 && !stop_; ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
  }
  ~SlowCrowd() {
    stop_ = true;
    keeper_.join();
  }

 private:
  std::vector<std::unique_ptr<RawConnection>> slots_;
  std::atomic<bool> stop_{false};
  std::thread keeper_;
};

void RunPairs(benchmark::State& state, const std::string& db, bool slowCrowd = false) {
  ServerProcess server({"--db", db, "--rate-limit", "0"});
  if (!server.Started()) {
    state.SkipWithError(("the server did not start: " + server.Errors()).c_str());
    return;
  }
  std::unique_ptr<SlowCrowd> crowd;
  if (slowCrowd) {
    crowd = std::make_unique<SlowCrowd>(server.Port());
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  std::vector<double> pairMs;
  std::mutex merge;
  std::atomic<int> failures{0};
  int64_t pairs = 0;
  for (auto _ : state) {
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&, c] {
        ResultRequests requests(server.Base());
        std::vector<double> mine;
        for (int i = 0; i < kPairsPerClient; ++i) {
          const auto start = std::chrono::steady_clock::now();
          const std::string token = requests.Token();
          THttpResult stored = requests.Submit("BENCH" + std::to_string(c), i, token, "Loopback");
          const auto end = std::chrono::steady_clock::now();
          if (token.empty() || stored.Status != 200) ++failures;
          mine.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        std::lock_guard lock(merge);
        pairMs.insert(pairMs.end(), mine.begin(), mine.end());
      });
    }
    for (std::thread& t : clients) t.join();
    pairs += kClients * kPairsPerClient;
  }
  if (failures) state.SkipWithError((std::to_string(failures) + " pairs failed").c_str());
  std::sort(pairMs.begin(), pairMs.end());
  auto percentile = [&](double p) {
    return pairMs.empty()
               ? 0.0
               : pairMs[std::min(pairMs.size() - 1, static_cast<size_t>(p * pairMs.size()))];
  };
  state.counters["pairs_per_s"] =
      benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate);
  state.counters["p50_ms"] = percentile(0.50);
  state.counters["p99_ms"] = percentile(0.99);
  state.counters["server_MB"] = static_cast<double>(server.ResidentBytes()) / (1 << 20);
}

void BM_AnnounceAndSubmit_SQLite(benchmark::State& state) {
  TempFolder folder;
  RunPairs(state, (folder.path() / "bench.sqlite").string());
}
BENCHMARK(BM_AnnounceAndSubmit_SQLite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kIterations);

void BM_AnnounceAndSubmit_PostgreSQL(benchmark::State& state) {
  TempPostgres cluster(true);  // fsync on, as a real database runs
  if (!cluster.Problem().empty()) {
    state.SkipWithError(cluster.Problem().c_str());
    return;
  }
  RunPairs(state, cluster.Address());
}
BENCHMARK(BM_AnnounceAndSubmit_PostgreSQL)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kIterations);

void BM_AnnounceAndSubmit_SQLite_500Slow(benchmark::State& state) {
  TempFolder folder;
  RunPairs(state, (folder.path() / "bench.sqlite").string(), true);
}
BENCHMARK(BM_AnnounceAndSubmit_SQLite_500Slow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kIterations);

void BM_AnnounceAndSubmit_PostgreSQL_500Slow(benchmark::State& state) {
  TempPostgres cluster(true);
  if (!cluster.Problem().empty()) {
    state.SkipWithError(cluster.Problem().c_str());
    return;
  }
  RunPairs(state, cluster.Address(), true);
}
BENCHMARK(BM_AnnounceAndSubmit_PostgreSQL_500Slow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kIterations);

}  // namespace

BENCHMARK_MAIN();
